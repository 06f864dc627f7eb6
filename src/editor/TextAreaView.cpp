// Layout and painting of the editing area: only the slices on screen are laid out, and kept
// while they stay near it.

#include "editor/TextArea.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr int kMargin = 4;
// How far back from a slice's nominal end a blank is looked for, to end the slice there.
constexpr qsizetype kBlankSearch = 256;
// Layouts kept at most; far more than a screen needs.
constexpr size_t kLayoutsKept = 2000;

} // namespace

qsizetype TextArea::sliceCount(qsizetype line) const
{
    const qsizetype length = m_store.lineEnd(line) - m_store.lineStart(line);
    return qMax<qsizetype>(1, (length + kSliceLength - 1) / kSliceLength);
}

// Each slice boundary depends only on the text just before its nominal place, so any one is
// found without walking the line from its start.
qsizetype TextArea::sliceStart(qsizetype line, qsizetype slice) const
{
    const qsizetype lineStart = m_store.lineStart(line);
    if (slice == 0)
        return lineStart;
    const qsizetype nominal = lineStart + slice * kSliceLength;
    for (qsizetype pos = nominal; pos > nominal - kBlankSearch; --pos) {
        const QChar byte = m_store.charAt(pos - 1);
        if (byte == ' ' || byte == '\t')
            return pos;
    }
    return nominal;
}

qsizetype TextArea::sliceEnd(qsizetype line, qsizetype slice) const
{
    return slice + 1 < sliceCount(line) ? sliceStart(line, slice + 1) : m_store.lineEnd(line);
}

qsizetype TextArea::sliceOf(qsizetype line, qsizetype pos) const
{
    const qsizetype count = sliceCount(line);
    qsizetype slice = qMin(count - 1, (pos - m_store.lineStart(line)) / kSliceLength);
    if (slice + 1 < count && pos >= sliceStart(line, slice + 1))
        ++slice;
    return slice;
}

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

QTextLayout *TextArea::layoutOf(qsizetype line, qsizetype slice) const
{
    auto found = m_layouts.find({line, slice});
    if (found != m_layouts.end())
        return found->second.get();
    if (m_layouts.size() >= kLayoutsKept)
        m_layouts.clear(); // whatever is on screen is laid out again at once

    const qsizetype start = sliceStart(line, slice);
    auto layout = std::make_unique<QTextLayout>(text(start, sliceEnd(line, slice)), font());
    QTextOption option;
    option.setWrapMode(wordWrapMode());
    option.setTabStopDistance(80);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    if (!m_preedit.isEmpty() && m_store.lineOf(m_caret) == line && sliceOf(line, m_caret) == slice)
        layout->setPreeditArea(int(m_caret - start), m_preedit);
    const int width = wrapWidth();
    const int height = rowHeight();
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine textLine = layout->createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(width);
        textLine.setPosition(QPointF(0, row * height));
    }
    layout->endLayout();
    return m_layouts.emplace(std::make_pair(line, slice), std::move(layout)).first->second.get();
}

void TextArea::forgetLayouts(qsizetype line, qsizetype fromSlice)
{
    m_layouts.erase(m_layouts.lower_bound({line, fromSlice}), m_layouts.end());
}

void TextArea::forgetAllLayouts()
{
    m_layouts.clear();
}

TextArea::Row TextArea::rowOf(qsizetype pos) const
{
    Row row;
    row.line = m_store.lineOf(pos);
    row.slice = sliceOf(row.line, pos);
    const QTextLayout *layout = layoutOf(row.line, row.slice);
    const int offset = int(pos - sliceStart(row.line, row.slice));
    int low = 0;
    int high = layout->lineCount() - 1;
    while (low < high) { // the last row that starts at or before the offset
        const int mid = (low + high + 1) / 2;
        if (layout->lineAt(mid).textStart() <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    row.row = low;
    return row;
}

QTextLine TextArea::textLine(const Row &row) const
{
    return layoutOf(row.line, row.slice)->lineAt(row.row);
}

qsizetype TextArea::rowStart(const Row &row) const
{
    return sliceStart(row.line, row.slice) + textLine(row).textStart();
}

qsizetype TextArea::rowEnd(const Row &row) const
{
    const QTextLine line = textLine(row);
    return qMin(sliceStart(row.line, row.slice) + line.textStart() + line.textLength(),
                sliceEnd(row.line, row.slice));
}

bool TextArea::nextRow(Row &row) const
{
    if (row.row + 1 < layoutOf(row.line, row.slice)->lineCount()) {
        ++row.row;
    } else if (row.slice + 1 < sliceCount(row.line)) {
        ++row.slice;
        row.row = 0;
    } else if (row.line + 1 < m_store.lineCount()) {
        ++row.line;
        row.slice = 0;
        row.row = 0;
    } else {
        return false;
    }
    return true;
}

bool TextArea::previousRow(Row &row) const
{
    if (row.row > 0) {
        --row.row;
    } else if (row.slice > 0) {
        --row.slice;
        row.row = layoutOf(row.line, row.slice)->lineCount() - 1;
    } else if (row.line > 0) {
        --row.line;
        row.slice = sliceCount(row.line) - 1;
        row.row = layoutOf(row.line, row.slice)->lineCount() - 1;
    } else {
        return false;
    }
    return true;
}

std::optional<int> TextArea::rowTop(const Row &target, int limit) const
{
    Row row = rowOf(m_topPos);
    const auto key = [](const Row &r) { return std::make_tuple(r.line, r.slice, r.row); };
    if (key(target) < key(row))
        return std::nullopt;
    for (int index = 0; index <= limit; ++index) {
        if (key(row) == key(target))
            return kMargin + index * rowHeight();
        if (!nextRow(row))
            break;
    }
    return std::nullopt;
}

QRect TextArea::cursorRectAt(qsizetype pos) const
{
    pos = qBound<qsizetype>(0, pos, m_store.size());
    const Row row = rowOf(pos);
    const std::optional<int> top = rowTop(row, visibleRows() + 1);
    if (!top)
        return {};
    int offset = int(pos - sliceStart(row.line, row.slice));
    if (!m_preedit.isEmpty() && pos == m_caret)
        offset += m_preeditCursor;
    const qreal x = textLine(row).cursorToX(offset);
    return QRect(kMargin + int(x), *top, 1, rowHeight());
}

qsizetype TextArea::positionAt(const QPoint &point) const
{
    Row row = rowOf(m_topPos);
    int y = kMargin;
    while (point.y() >= y + rowHeight()) {
        Row next = row;
        if (!nextRow(next))
            break;
        row = next;
        y += rowHeight();
    }
    const QTextLine line = textLine(row);
    qsizetype pos = sliceStart(row.line, row.slice) + line.xToCursor(point.x() - kMargin);
    // A wrapped row ends before the row after it starts: the caret stays on the row clicked.
    const qsizetype end = rowEnd(row);
    const bool lastRowOfLine = row.slice + 1 == sliceCount(row.line)
                               && row.row + 1 == layoutOf(row.line, row.slice)->lineCount();
    if (!lastRowOfLine && pos >= end && end > rowStart(row))
        pos = end - 1;
    return qBound(rowStart(row), pos, lastRowOfLine ? end : qMax(rowStart(row), end));
}

void TextArea::setTop(qsizetype pos)
{
    m_topPos = rowStart(rowOf(qBound<qsizetype>(0, pos, m_store.size())));
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
}

// The view never scrolls past the point where the last row is at the bottom.
void TextArea::keepTopInRange()
{
    m_topPos = rowStart(rowOf(qBound<qsizetype>(0, m_topPos, m_store.size())));
    Row row = rowOf(m_topPos);
    int below = 0;
    const int rows = visibleRows();
    while (below < rows - 1 && nextRow(row))
        ++below;
    if (below == rows - 1)
        return;
    Row top = rowOf(m_topPos);
    while (below < rows - 1 && previousRow(top))
        ++below;
    m_topPos = rowStart(top);
}

qsizetype TextArea::scrollUnit(qsizetype pos) const
{
    // A line, and each further slice's worth of a long line, is one step of the scroll bar.
    return m_store.lineOf(pos) + pos / kSliceLength;
}

qsizetype TextArea::positionOfScrollUnit(qsizetype unit) const
{
    qsizetype low = 0;
    qsizetype high = m_store.size();
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (scrollUnit(mid) < unit)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void TextArea::syncScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    m_syncingScrollBar = true;
    bar->setRange(0, int(scrollUnit(m_store.size())));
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
    m_topPos = rowStart(rowOf(target));
    keepTopInRange();
    if (!bar->isSliderDown())
        syncScrollBar();
    viewport()->update();
}

void TextArea::scrollRows(int rows)
{
    Row row = rowOf(m_topPos);
    for (; rows > 0 && nextRow(row); --rows) {
    }
    for (; rows < 0 && previousRow(row); ++rows) {
    }
    setTop(rowStart(row));
}

void TextArea::ensureVisible(qsizetype pos)
{
    const Row caretRow = rowOf(qBound<qsizetype>(0, pos, m_store.size()));
    const int rows = visibleRows();
    const Row top = rowOf(m_topPos);
    const auto key = [](const Row &r) { return std::make_tuple(r.line, r.slice, r.row); };
    if (key(caretRow) < key(top)) {
        setTop(rowStart(caretRow));
        return;
    }
    if (rowTop(caretRow, rows - 1))
        return;
    Row newTop = caretRow;
    for (int i = 0; i < rows - 1 && previousRow(newTop); ++i) {
    }
    setTop(rowStart(newTop));
}

void TextArea::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    forgetAllLayouts();
    keepTopInRange();
    syncScrollBar();
}

void TextArea::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        forgetAllLayouts();
        keepTopInRange();
        syncScrollBar();
    }
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::PaletteChange)
        viewport()->update();
}

void TextArea::paintEvent(QPaintEvent *event)
{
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

    Row row = rowOf(m_topPos);
    int y = kMargin;
    const int height = rowHeight();
    const Row caretRow = rowOf(m_caret);
    while (y < viewport()->height()) {
        QTextLayout *layout = layoutOf(row.line, row.slice);
        const qsizetype start = sliceStart(row.line, row.slice);
        const qsizetype end = sliceEnd(row.line, row.slice);
        QList<QTextLayout::FormatRange> selections;
        if (showSelection && selectionStart() < end && selectionEnd() > start) {
            const qsizetype from = qMax(selectionStart(), start);
            selections.append({int(from - start), int(qMin(selectionEnd(), end) - from), selected});
        }
        const QPointF origin(kMargin, y - row.row * height);
        layout->draw(&painter, origin, selections, clip);
        if (showCaret && caretRow.line == row.line && caretRow.slice == row.slice)
            layout->drawCursor(&painter, origin, int(m_caret - start) + m_preeditCursor, 1);
        if (m_dropCaret >= 0) {
            const Row dropRow = rowOf(m_dropCaret);
            if (dropRow.line == row.line && dropRow.slice == row.slice)
                layout->drawCursor(&painter, origin, int(m_dropCaret - start), 1);
        }
        y += (layout->lineCount() - row.row) * height;
        row.row = layout->lineCount() - 1;
        if (!nextRow(row))
            break;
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
