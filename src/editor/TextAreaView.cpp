// Layout and painting of the editing area: only the slices on screen are laid out, and kept
// while they stay near it.

#include "editor/TextArea.h"

#include "editor/ColouredRows.h"
#include "editor/LineNumberMargin.h"
#include "editor/SortedPositions.h"
#include "editor/TextFormatter.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace editor {

namespace {

constexpr int kMargin = 4;

} // namespace

int TextArea::rowHeight() const
{
    return qCeil(QFontMetricsF(font()).height());
}

int TextArea::wrapWidth() const
{
    return qMax(1, viewport()->width() - 2 * kMargin);
}

int TextArea::visibleRows() const
{
    return qMax(1, (viewport()->height() - kMargin) / rowHeight());
}

void TextArea::setFormatter(TextFormatter *formatter)
{
    m_layouts.setFormatter(formatter);
    viewport()->update();
}

void TextArea::formatsChanged(qsizetype start, qsizetype end)
{
    m_layouts.forgetFormats(start, end);
    viewport()->update();
}

void TextArea::setHighlights(std::vector<Highlight> highlights)
{
    if (highlights.empty() && m_highlights.empty())
        return;
    m_highlights = std::move(highlights);
    viewport()->update();
}

void TextArea::drawHighlights(QPainter &painter, const QTextLayout &layout, const QPointF &origin, qsizetype start,
                              qsizetype end, const QRect &clip) const
{
    for (const Highlight &highlight : m_highlights) {
        const qsizetype from = qMax(highlight.start, start) - start;
        const qsizetype to = qMin(highlight.end, end) - start;
        if (from >= to)
            continue;
        for (int index = 0; index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            const qsizetype lineStart = line.textStart();
            const qsizetype lineEnd = lineStart + line.textLength();
            if (to <= lineStart || from >= lineEnd)
                continue;
            const qreal left = line.cursorToX(int(qMax(from, lineStart)));
            const qreal right = line.cursorToX(int(qMin(to, lineEnd)));
            const QRectF box(origin.x() + left, origin.y() + line.y(), right - left, rowHeight());
            if (box.intersects(clip))
                painter.fillRect(box, highlight.background);
        }
    }
}

std::optional<int> TextArea::rowTop(const Row &target, int limit) const
{
    Row row = m_layouts.rowOf(m_topPos);
    const auto key = [](const Row &r) { return std::make_tuple(r.line, r.slice, r.row); };
    if (key(target) < key(row))
        return std::nullopt;
    for (int index = 0; index <= limit; ++index) {
        if (key(row) == key(target))
            return kMargin + index * rowHeight();
        if (!m_layouts.nextRow(row))
            break;
    }
    return std::nullopt;
}

QRect TextArea::cursorRectAt(qsizetype pos) const
{
    pos = qBound<qsizetype>(0, pos, m_store.size());
    const Row row = m_layouts.rowOf(pos);
    const std::optional<int> top = rowTop(row, visibleRows() + 1);
    if (!top)
        return {};
    int offset = int(pos - m_layouts.sliceStart(row.line, row.slice));
    if (!m_preedit.isEmpty() && pos == m_caret)
        offset += m_preeditCursor;
    const qreal x = m_layouts.textLine(row)->cursorToX(offset);
    return QRect(kMargin + int(x), *top, 1, rowHeight());
}

qsizetype TextArea::positionAt(const QPoint &point) const
{
    Row row = m_layouts.rowOf(m_topPos);
    int y = kMargin;
    while (point.y() >= y + rowHeight()) {
        Row next = row;
        if (!m_layouts.nextRow(next))
            break;
        row = next;
        y += rowHeight();
    }
    const RowLine line = m_layouts.textLine(row);
    qsizetype pos = m_layouts.sliceStart(row.line, row.slice) + line->xToCursor(point.x() - kMargin);
    // A wrapped row ends before the row after it starts: the caret stays on the row clicked.
    const qsizetype end = m_layouts.rowEnd(row);
    const bool lastRowOfLine = m_layouts.isLastRowOfLine(row);
    if (!lastRowOfLine && pos >= end && end > m_layouts.rowStart(row))
        pos = end - 1;
    return qBound(m_layouts.rowStart(row), pos, lastRowOfLine ? end : qMax(m_layouts.rowStart(row), end));
}

void TextArea::setTop(qsizetype pos)
{
    m_topPos = m_layouts.rowStart(m_layouts.rowOf(qBound<qsizetype>(0, pos, m_store.size())));
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
}

// The view never scrolls past the point where the last row is at the bottom.
void TextArea::keepTopInRange()
{
    m_topPos = m_layouts.rowStart(m_layouts.rowOf(qBound<qsizetype>(0, m_topPos, m_store.size())));
    Row row = m_layouts.rowOf(m_topPos);
    int below = 0;
    const int rows = visibleRows();
    while (below < rows - 1 && m_layouts.nextRow(row))
        ++below;
    if (below == rows - 1)
        return;
    Row top = m_layouts.rowOf(m_topPos);
    while (below < rows - 1 && m_layouts.previousRow(top))
        ++below;
    m_topPos = m_layouts.rowStart(top);
}

qsizetype TextArea::scrollUnit(qsizetype pos) const
{
    // A line, and each further slice's worth of a long line, is one step of the scroll bar.
    return m_store.lineOf(pos) + pos / kSliceLength;
}

qsizetype TextArea::positionOfScrollUnit(qsizetype unit) const
{
    // The first position of the unit: the one after the last position of an earlier unit.
    const auto unitAt = [this](qsizetype pos) { return scrollUnit(pos); };
    return lastAtOrBefore(-1, m_store.size() - 1, unit - 1, unitAt) + 1;
}

// Whether every row of the document is on screen at once; walks a screen's rows at most, and
// only for a text short enough: a row shows at most a character a pixel (but for characters of
// no width, which no page fills a screen with), so a longer text is not laid out to find that out.
bool TextArea::documentFits() const
{
    const int rows = visibleRows();
    if (m_store.lineCount() > rows || m_store.size() > qsizetype(rows) * wrapWidth())
        return false;
    Row row;
    for (int count = 1; m_layouts.nextRow(row);) {
        if (++count > rows)
            return false;
    }
    return true;
}

void TextArea::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    m_syncingScrollBar = true;
    // A page that fits has nothing to scroll: no range, so no thumb over part of the track.
    bar->setRange(0, documentFits() ? 0 : int(scrollUnit(m_store.size())));
    bar->setPageStep(visibleRows());
    if (!bar->isSliderDown())
        bar->setValue(int(scrollUnit(m_topPos)));
    m_syncingScrollBar = false;
}

void TextArea::scrollContentsBy(int, int)
{
    if (m_syncingScrollBar)
        return;
    QScrollBar *bar = verticalScrollBar();
    const qsizetype target = positionOfScrollUnit(bar->value());
    m_topPos = m_layouts.rowStart(m_layouts.rowOf(target));
    keepTopInRange();
    if (!bar->isSliderDown())
        syncScrollBar();
    viewport()->update();
}

void TextArea::scrollRows(int rows)
{
    Row row = m_layouts.rowOf(m_topPos);
    for (; rows > 0 && m_layouts.nextRow(row); --rows) {
    }
    for (; rows < 0 && m_layouts.previousRow(row); ++rows) {
    }
    setTop(m_layouts.rowStart(row));
}

void TextArea::ensureVisible(qsizetype pos)
{
    const Row caretRow = m_layouts.rowOf(qBound<qsizetype>(0, pos, m_store.size()));
    const int rows = visibleRows();
    const Row top = m_layouts.rowOf(m_topPos);
    const auto key = [](const Row &r) { return std::make_tuple(r.line, r.slice, r.row); };
    if (key(caretRow) < key(top)) {
        setTop(m_layouts.rowStart(caretRow));
        return;
    }
    if (rowTop(caretRow, rows - 1))
        return;
    Row newTop = caretRow;
    for (int i = 0; i < rows - 1 && m_layouts.previousRow(newTop); ++i) {
    }
    setTop(m_layouts.rowStart(newTop));
}

void TextArea::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeMargin();
    m_layouts.setGeometry(font(), wrapWidth(), rowHeight());
    keepTopInRange();
    syncScrollBar();
}

void TextArea::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitMarginWidth();
        m_layouts.setGeometry(font(), wrapWidth(), rowHeight());
        keepTopInRange();
        syncScrollBar();
    }
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        viewport()->update();
}

void TextArea::paintEvent(QPaintEvent *event)
{
    // The numbers follow whatever the text shows; the caret's blink alone leaves them be.
    if (lineNumbersShown() && event->rect() == viewport()->rect())
        m_margin->update();
    QPainter painter(viewport());
    // Rows above the top one share its layout; the top margin hides them.
    const QRect clip = event->rect() & QRect(0, kMargin, viewport()->width(), viewport()->height());
    painter.setClipRect(clip);
    // The selection is kept while the area has no focus, but shown only while it has.
    const bool showSelection = hasSelection() && hasFocus() && isActiveWindow();
    const bool showCaret = hasFocus() && m_caretShown;
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Active, QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::Active, QPalette::HighlightedText));
    painter.setPen(palette().color(QPalette::Text));

    Row row = m_layouts.rowOf(m_topPos);
    int y = kMargin;
    const int height = rowHeight();
    const Row caretRow = m_layouts.rowOf(m_caret);
    // Coloured slices are drawn together, in one run per colour, before anything else is drawn.
    ColouredRows::Batch coloured;
    std::vector<QLineF> waves; // drawn over the text, after it
    while (y < viewport()->height()) {
        // Held while other slices are laid out below (the drop caret's): the cache may empty meanwhile.
        const std::shared_ptr<const QTextLayout> layout = m_layouts.layoutOf(row.line, row.slice);
        const qsizetype start = m_layouts.sliceStart(row.line, row.slice);
        const qsizetype end = m_layouts.sliceEnd(row.line, row.slice);
        QList<QTextLayout::FormatRange> selections;
        if (showSelection && selectionStart() < end && selectionEnd() > start) {
            const qsizetype from = qMax(selectionStart(), start);
            selections.append({int(from - start), int(qMin(selectionEnd(), end) - from), selected});
        }
        const QPointF origin(kMargin, y - row.row * height);
        if (!m_highlights.empty())
            drawHighlights(painter, *layout, origin, start, end, clip);
        const std::shared_ptr<const ColouredRows> rows = m_layouts.colouredRows(row.line, row.slice);
        if (!rows) {
            coloured.draw(painter);
            layout->draw(&painter, origin, selections, clip);
        } else if (selections.isEmpty()) {
            rows->addTo(coloured, origin, row.row, clip);
        } else {
            // The selection over the colours: the layout draws it, and the rest of its text in no ink.
            rows->addTo(coloured, origin, row.row, clip);
            coloured.draw(painter);
            const QPen pen = painter.pen();
            painter.setPen(Qt::transparent);
            layout->draw(&painter, origin, selections, clip);
            painter.setPen(pen);
        }
        if (!m_underlines.empty())
            addUnderlines(waves, *layout, origin, start, end);
        if (showCaret && caretRow.line == row.line && caretRow.slice == row.slice) {
            coloured.draw(painter);
            layout->drawCursor(&painter, origin, int(m_caret - start) + m_preeditCursor, 1);
        }
        if (m_dropCaret >= 0) {
            const Row dropRow = m_layouts.rowOf(m_dropCaret);
            if (dropRow.line == row.line && dropRow.slice == row.slice) {
                coloured.draw(painter);
                layout->drawCursor(&painter, origin, int(m_dropCaret - start), 1);
            }
        }
        y += (layout->lineCount() - row.row) * height;
        row.row = layout->lineCount() - 1;
        if (!m_layouts.nextRow(row))
            break;
    }
    coloured.draw(painter);
    drawWaves(painter, waves);
    if (m_topPos != m_paintedTop || viewport()->size() != m_paintedSize) {
        m_paintedTop = m_topPos;
        m_paintedSize = viewport()->size();
        emit viewMoved();
    }
}

void TextArea::restartCaretBlink()
{
    m_caretShown = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0)
        m_blink.start(flash / 2, this);
    else
        m_blink.stop();
    viewport()->update();
}

} // namespace editor
