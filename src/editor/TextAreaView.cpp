// Layout and painting of the editing area: only the slices on screen are laid out, and kept
// while they stay near it.

#include "editor/TextArea.h"

#include "editor/ColouredRows.h"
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
// Text laid out past a slice's nominal end to find the row that starts there; doubled while no
// whole row is found in it.
constexpr qsizetype kRowSpare = 512;
// Layouts kept at most; far more than a screen needs.
constexpr size_t kLayoutsKept = 2000;
// Slices past those found from a line's start beyond which a far run begins (a quarter of a
// second of layout on a slow machine), and the multiple of slices where a far run begins.
constexpr qsizetype kFarJump = 256;
constexpr qsizetype kFarAlign = 16;
// How far back from an offset a blank is looked for, to begin a far run there.
constexpr qsizetype kBlankSearch = 256;

} // namespace

qsizetype TextArea::sliceCount(qsizetype line) const
{
    const qsizetype length = m_store.lineEnd(line) - m_store.lineStart(line);
    return qMax<qsizetype>(1, (length + kSliceLength - 1) / kSliceLength);
}

// Slice k of a line starts at the first row, in a layout of the whole line, that starts at or
// after k * kSliceLength; so every row of a slice is a row of the whole line. The starts are
// found in order from the line's start, each from a layout of the slice before, and kept.
// A jump far past them (more than kFarJump slices) does not lay out all the text before: a far
// run of starts begins a little before the place, from a layout begun at a blank, and goes on as
// the others do. Rows converge within a few of any blank, so its rows are those of the whole line
// but for the rare text where they do not; the run from the line's start takes over when it
// reaches the far run.
qsizetype TextArea::sliceStart(qsizetype line, qsizetype slice) const
{
    const qsizetype lineStart = m_store.lineStart(line);
    if (slice == 0)
        return lineStart;
    SliceStarts &starts = m_sliceStarts[line];
    std::vector<qsizetype> &exact = starts.fromStart;
    if (slice < qsizetype(exact.size()))
        return lineStart + exact[size_t(slice)];
    if (slice - qsizetype(exact.size()) < kFarJump) {
        while (qsizetype(exact.size()) <= slice) {
            exact.push_back(nextSliceStart(line, qsizetype(exact.size()) - 1, exact.back()));
            if (qsizetype(exact.size()) - 1 == starts.farFirst) { // the far run is met
                if (exact.back() == starts.far.front())
                    exact.insert(exact.end(), starts.far.begin() + 1, starts.far.end());
                else
                    forgetLayouts(line, starts.farFirst - 1);
                starts.farFirst = -1;
                starts.far.clear();
            }
        }
        return lineStart + exact[size_t(slice)];
    }
    const qsizetype farEnd = starts.farFirst + qsizetype(starts.far.size());
    if (starts.farFirst >= 0 && slice >= starts.farFirst && slice - farEnd < kFarJump) {
        while (qsizetype(starts.far.size()) <= slice - starts.farFirst)
            starts.far.push_back(nextSliceStart(line, starts.farFirst + qsizetype(starts.far.size()) - 1, starts.far.back()));
        return lineStart + starts.far[size_t(slice - starts.farFirst)];
    }
    // A new far run, at a place that depends on the text only, so that it is found again alike.
    if (starts.farFirst >= 0)
        forgetLayouts(line, qsizetype(exact.size()) - 1);
    starts.farFirst = (slice - 2) / kFarAlign * kFarAlign;
    // Its first start is found as any other, from a layout begun at a blank a slice before.
    const qsizetype from = nearBlank(line, (starts.farFirst - 1) * kSliceLength);
    starts.far.assign(1, nextSliceStart(line, starts.farFirst - 1, from));
    return sliceStart(line, slice);
}

// Just after the last blank within a short way back from `offset` into the line, or `offset`.
qsizetype TextArea::nearBlank(qsizetype line, qsizetype offset) const
{
    const qsizetype lineStart = m_store.lineStart(line);
    for (qsizetype pos = offset; pos > offset - kBlankSearch; --pos) {
        const QChar byte = m_store.charAt(lineStart + pos - 1);
        if (byte == ' ' || byte == '\t')
            return pos;
    }
    return offset;
}

// The start of slice `slice + 1` as an offset into the line, from a layout of slice `slice`
// (starting at `from`) with text to spare after its nominal end.
qsizetype TextArea::nextSliceStart(qsizetype line, qsizetype slice, qsizetype from) const
{
    const qsizetype lineStart = m_store.lineStart(line);
    const qsizetype length = m_store.lineEnd(line) - lineStart;
    const qsizetype nominal = qMax((slice + 1) * kSliceLength, from + 1);
    if (nominal >= length)
        return length;
    const int width = wrapWidth();
    for (qsizetype spare = kRowSpare;; spare *= 2) {
        const qsizetype end = qMin(length, nominal + spare);
        QTextLayout layout(text(lineStart + from, lineStart + end), font());
        layout.setTextOption(textOption());
        layout.beginLayout();
        qsizetype found = -1;
        bool followed = false; // a row comes after the one found: its start is final
        for (;;) {
            QTextLine row = layout.createLine();
            if (!row.isValid())
                break;
            row.setLineWidth(width);
            if (found >= 0) {
                followed = true;
                break;
            }
            if (from + row.textStart() >= nominal)
                found = from + row.textStart();
        }
        layout.endLayout();
        if (end == length)
            return found >= 0 ? found : length;
        if (followed)
            return found;
    }
}

qsizetype TextArea::sliceEnd(qsizetype line, qsizetype slice) const
{
    return isLastSlice(line, slice) ? m_store.lineEnd(line) : sliceStart(line, slice + 1);
}

// A nominal slice can be empty at the end of a line, when no row starts after its nominal start.
bool TextArea::isLastSlice(qsizetype line, qsizetype slice) const
{
    return slice + 1 >= sliceCount(line) || sliceStart(line, slice + 1) >= m_store.lineEnd(line);
}

qsizetype TextArea::lastSlice(qsizetype line) const
{
    qsizetype slice = sliceCount(line) - 1;
    while (slice > 0 && sliceStart(line, slice) >= m_store.lineEnd(line))
        --slice;
    return slice;
}

qsizetype TextArea::sliceOf(qsizetype line, qsizetype pos) const
{
    const qsizetype lineEnd = m_store.lineEnd(line);
    qsizetype slice = qMin(sliceCount(line) - 1, (pos - m_store.lineStart(line)) / kSliceLength);
    while (slice > 0 && (sliceStart(line, slice) > pos || sliceStart(line, slice) >= lineEnd))
        --slice;
    return slice;
}

bool TextArea::isLastRowOfLine(const Row &row) const
{
    return row.row + 1 == layoutOf(row.line, row.slice)->lineCount() && isLastSlice(row.line, row.slice);
}

// Called before the store changes text of `line` from `start` on: the slice starts that an edit
// there can move are dropped, to be found again when needed. Returns the first slice whose layout
// no longer holds; no start is looked for here, so an edit far into a long line costs nothing more.
qsizetype TextArea::forgetSliceStarts(qsizetype line, qsizetype start)
{
    const auto found = m_sliceStarts.find(line);
    if (found == m_sliceStarts.end())
        return 0;
    SliceStarts &starts = found->second;
    const qsizetype offset = start - m_store.lineStart(line);
    // A row's end depends on the text of the row after it, and no row is a slice long.
    const auto keep = [offset](std::vector<qsizetype> &run) {
        // The first start stays: it holds whatever comes after it.
        const qsizetype kept = qMax<qsizetype>(1, lastAtOrBefore(run, offset - kSliceLength) + 1);
        run.erase(run.begin() + kept, run.end());
    };
    const bool inFar = starts.farFirst >= 0 && offset >= starts.far.front();
    const qsizetype edited = inFar ? starts.farFirst + lastAtOrBefore(starts.far, offset)
                                   : lastAtOrBefore(starts.fromStart, offset);
    keep(starts.fromStart);
    if (starts.farFirst >= 0 && offset - kSliceLength < starts.far.front()) {
        starts.farFirst = -1;
        starts.far.clear();
    } else if (starts.farFirst >= 0) {
        keep(starts.far);
    }
    // A slice's layout ends where the next slice starts.
    if (starts.farFirst >= 0 && edited >= starts.farFirst)
        return qMin(edited, starts.farFirst + qsizetype(starts.far.size()) - 1);
    return qMax<qsizetype>(0, qMin(edited, qsizetype(starts.fromStart.size()) - 1));
}

// An edit from `line` to `lastOld` added or took away breaks, so the lines after `lastOld` move by
// `moved`: their starts go with them; those of the lines the edit joined or split are dropped.
void TextArea::moveSliceStarts(qsizetype line, qsizetype lastOld, qsizetype moved)
{
    std::map<qsizetype, SliceStarts> kept;
    for (auto &[index, chain] : m_sliceStarts) {
        if (index <= line)
            kept.emplace(index, std::move(chain));
        else if (index > lastOld)
            kept.emplace(index + moved, std::move(chain));
    }
    m_sliceStarts = std::move(kept);
}

QTextOption TextArea::textOption() const
{
    QTextOption option;
    option.setWrapMode(wordWrapMode());
    option.setTabStopDistance(80);
    return option;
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

std::shared_ptr<QTextLayout> TextArea::layoutOf(qsizetype line, qsizetype slice) const
{
    auto found = m_layouts.find({line, slice});
    if (found != m_layouts.end())
        return found->second.layout;
    if (m_layouts.size() >= kLayoutsKept)
        m_layouts.clear(); // whatever is on screen is laid out again at once; holders keep theirs

    const qsizetype start = sliceStart(line, slice);
    auto layout = std::make_shared<QTextLayout>(text(start, sliceEnd(line, slice)), font());
    layout->setTextOption(textOption());
    layout->setCacheEnabled(true);
    // No formats: they only colour the text, so the layout is the same without them and is made
    // as quickly, in one run of the font per script rather than one per format.
    const int preeditAt = preeditIn(line, slice);
    if (preeditAt >= 0)
        layout->setPreeditArea(preeditAt, m_preedit);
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
    m_layouts.emplace(std::make_pair(line, slice), SliceLayout{layout, std::nullopt, nullptr});
    return layout;
}

int TextArea::preeditIn(qsizetype line, qsizetype slice) const
{
    if (m_preedit.isEmpty() || m_store.lineOf(m_caret) != line || sliceOf(line, m_caret) != slice)
        return -1;
    return int(m_caret - sliceStart(line, slice));
}

QList<QTextLayout::FormatRange> TextArea::sliceFormats(qsizetype line, qsizetype slice) const
{
    if (!m_formatter)
        return {};
    (void)layoutOf(line, slice);
    SliceLayout &laid = m_layouts.at({line, slice});
    if (!laid.formats)
        laid.formats = formatsOf(sliceStart(line, slice), sliceEnd(line, slice), preeditIn(line, slice));
    return *laid.formats;
}

std::shared_ptr<const ColouredRows> TextArea::colouredRows(qsizetype line, qsizetype slice) const
{
    const QList<QTextLayout::FormatRange> formats = sliceFormats(line, slice);
    if (formats.isEmpty())
        return nullptr;
    SliceLayout &laid = m_layouts.at({line, slice});
    if (!laid.coloured)
        laid.coloured = std::make_shared<const ColouredRows>(*laid.layout, formats);
    return laid.coloured;
}

QList<QTextLayout::FormatRange> TextArea::formatsOf(qsizetype start, qsizetype end, int preeditAt) const
{
    QList<QTextLayout::FormatRange> formats = m_formatter->formats(start, end);
    if (preeditAt < 0)
        return formats;
    // The text being composed sits inside the layout's text: what follows it moves along.
    const int shift = int(m_preedit.size());
    for (QTextLayout::FormatRange &range : formats) {
        if (range.start >= preeditAt)
            range.start += shift;
        else if (range.start + range.length > preeditAt)
            range.length += shift;
    }
    return formats;
}

void TextArea::setFormatter(TextFormatter *formatter)
{
    m_formatter = formatter;
    for (auto &[key, laid] : m_layouts)
        laid.forgetFormats();
    viewport()->update();
}

// The layouts hold whatever the formats: only the formats are asked for again.
void TextArea::formatsChanged(qsizetype start, qsizetype end)
{
    start = qBound<qsizetype>(0, start, m_store.size());
    const qsizetype firstLine = m_store.lineOf(start);
    auto laid = m_layouts.lower_bound({firstLine, sliceOf(firstLine, start)});
    auto last = m_layouts.end();
    if (end < m_store.size()) {
        const qsizetype lastLine = m_store.lineOf(end);
        last = m_layouts.upper_bound({lastLine, sliceOf(lastLine, end)});
    }
    for (; laid != last; ++laid)
        laid->second.forgetFormats();
    viewport()->update();
}

void TextArea::forgetLayouts(qsizetype line, qsizetype fromSlice) const
{
    m_layouts.erase(m_layouts.lower_bound({line, fromSlice}), m_layouts.end());
}

void TextArea::forgetAllLayouts()
{
    m_layouts.clear();
    m_sliceStarts.clear();
}

TextArea::Row TextArea::rowOf(qsizetype pos) const
{
    Row row;
    row.line = m_store.lineOf(pos);
    row.slice = sliceOf(row.line, pos);
    const std::shared_ptr<const QTextLayout> layout = layoutOf(row.line, row.slice);
    const int offset = int(pos - sliceStart(row.line, row.slice));
    row.row = int(lastAtOrBefore(0, layout->lineCount() - 1, offset,
                                 [&layout](qsizetype i) { return layout->lineAt(int(i)).textStart(); }));
    return row;
}

TextArea::RowLine TextArea::textLine(const Row &row) const
{
    RowLine line{layoutOf(row.line, row.slice), {}};
    line.line = line.layout->lineAt(row.row);
    return line;
}

qsizetype TextArea::rowStart(const Row &row) const
{
    return sliceStart(row.line, row.slice) + textLine(row)->textStart();
}

qsizetype TextArea::rowEnd(const Row &row) const
{
    const RowLine line = textLine(row);
    return qMin(sliceStart(row.line, row.slice) + line->textStart() + line->textLength(),
                sliceEnd(row.line, row.slice));
}

bool TextArea::nextRow(Row &row) const
{
    if (row.row + 1 < layoutOf(row.line, row.slice)->lineCount()) {
        ++row.row;
    } else if (!isLastSlice(row.line, row.slice)) {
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
        row.slice = lastSlice(row.line);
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
    const qreal x = textLine(row)->cursorToX(offset);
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
    const RowLine line = textLine(row);
    qsizetype pos = sliceStart(row.line, row.slice) + line->xToCursor(point.x() - kMargin);
    // A wrapped row ends before the row after it starts: the caret stays on the row clicked.
    const qsizetype end = rowEnd(row);
    const bool lastRowOfLine = isLastRowOfLine(row);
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
    // The first position of the unit: the one after the last position of an earlier unit.
    const auto unitAt = [this](qsizetype pos) { return scrollUnit(pos); };
    return lastAtOrBefore(-1, m_store.size() - 1, unit - 1, unitAt) + 1;
}

// Whether every row of the document is on screen at once; walks a screen's rows at most.
bool TextArea::documentFits() const
{
    const int rows = visibleRows();
    if (m_store.lineCount() > rows)
        return false;
    Row row;
    for (int count = 1; nextRow(row);) {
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
    // Coloured slices are drawn together, in one run per colour, before anything else is drawn.
    ColouredRows::Batch coloured;
    while (y < viewport()->height()) {
        // Held while other slices are laid out below (the drop caret's): the cache may empty meanwhile.
        const std::shared_ptr<const QTextLayout> layout = layoutOf(row.line, row.slice);
        const qsizetype start = sliceStart(row.line, row.slice);
        const qsizetype end = sliceEnd(row.line, row.slice);
        QList<QTextLayout::FormatRange> selections;
        if (showSelection && selectionStart() < end && selectionEnd() > start) {
            const qsizetype from = qMax(selectionStart(), start);
            selections.append({int(from - start), int(qMin(selectionEnd(), end) - from), selected});
        }
        const QPointF origin(kMargin, y - row.row * height);
        const std::shared_ptr<const ColouredRows> rows = colouredRows(row.line, row.slice);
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
        if (showCaret && caretRow.line == row.line && caretRow.slice == row.slice) {
            coloured.draw(painter);
            layout->drawCursor(&painter, origin, int(m_caret - start) + m_preeditCursor, 1);
        }
        if (m_dropCaret >= 0) {
            const Row dropRow = rowOf(m_dropCaret);
            if (dropRow.line == row.line && dropRow.slice == row.slice) {
                coloured.draw(painter);
                layout->drawCursor(&painter, origin, int(m_dropCaret - start), 1);
            }
        }
        y += (layout->lineCount() - row.row) * height;
        row.row = layout->lineCount() - 1;
        if (!nextRow(row))
            break;
    }
    coloured.draw(painter);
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
