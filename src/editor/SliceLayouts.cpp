#include "editor/SliceLayouts.h"

#include "editor/ColouredRows.h"
#include "editor/SortedPositions.h"
#include "editor/TextFormatter.h"

namespace editor {

namespace {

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

SliceLayouts::SliceLayouts(const TextStore &store, const QString &preedit, const qsizetype &caret)
    : m_store(store), m_preedit(preedit), m_caret(caret)
{
}

SliceLayouts::~SliceLayouts() = default;

void SliceLayouts::setGeometry(const QFont &font, int width, int rowHeight)
{
    m_font = font;
    m_width = width;
    m_rowHeight = rowHeight;
    forgetAll();
}

void SliceLayouts::setFormatter(TextFormatter *formatter)
{
    m_formatter = formatter;
    for (auto &[key, laid] : m_layouts)
        laid.forgetFormats();
}

// The layouts hold whatever the formats: only the formats are asked for again.
void SliceLayouts::forgetFormats(qsizetype start, qsizetype end)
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
}

qsizetype SliceLayouts::sliceCount(qsizetype line) const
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
qsizetype SliceLayouts::sliceStart(qsizetype line, qsizetype slice) const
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
qsizetype SliceLayouts::nearBlank(qsizetype line, qsizetype offset) const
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
qsizetype SliceLayouts::nextSliceStart(qsizetype line, qsizetype slice, qsizetype from) const
{
    const qsizetype lineStart = m_store.lineStart(line);
    const qsizetype length = m_store.lineEnd(line) - lineStart;
    const qsizetype nominal = qMax((slice + 1) * kSliceLength, from + 1);
    if (nominal >= length)
        return length;
    const int width = m_width;
    for (qsizetype spare = kRowSpare;; spare *= 2) {
        const qsizetype end = qMin(length, nominal + spare);
        QTextLayout layout(m_store.text(lineStart + from, lineStart + end), m_font);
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

qsizetype SliceLayouts::sliceEnd(qsizetype line, qsizetype slice) const
{
    return isLastSlice(line, slice) ? m_store.lineEnd(line) : sliceStart(line, slice + 1);
}

// A nominal slice can be empty at the end of a line, when no row starts after its nominal start.
bool SliceLayouts::isLastSlice(qsizetype line, qsizetype slice) const
{
    return slice + 1 >= sliceCount(line) || sliceStart(line, slice + 1) >= m_store.lineEnd(line);
}

qsizetype SliceLayouts::lastSlice(qsizetype line) const
{
    qsizetype slice = sliceCount(line) - 1;
    while (slice > 0 && sliceStart(line, slice) >= m_store.lineEnd(line))
        --slice;
    return slice;
}

qsizetype SliceLayouts::sliceOf(qsizetype line, qsizetype pos) const
{
    const qsizetype lineEnd = m_store.lineEnd(line);
    qsizetype slice = qMin(sliceCount(line) - 1, (pos - m_store.lineStart(line)) / kSliceLength);
    while (slice > 0 && (sliceStart(line, slice) > pos || sliceStart(line, slice) >= lineEnd))
        --slice;
    return slice;
}

bool SliceLayouts::isLastRowOfLine(const Row &row) const
{
    return row.row + 1 == layoutOf(row.line, row.slice)->lineCount() && isLastSlice(row.line, row.slice);
}

// Called before the store changes text of `line` from `start` on: the slice starts that an edit
// there can move are dropped, to be found again when needed. Returns the first slice whose layout
// no longer holds; no start is looked for here, so an edit far into a long line costs nothing more.
qsizetype SliceLayouts::forgetSliceStarts(qsizetype line, qsizetype start)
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
void SliceLayouts::moveSliceStarts(qsizetype line, qsizetype lastOld, qsizetype moved)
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

QTextOption SliceLayouts::textOption() const
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(80);
    return option;
}

std::shared_ptr<QTextLayout> SliceLayouts::layoutOf(qsizetype line, qsizetype slice) const
{
    auto found = m_layouts.find({line, slice});
    if (found != m_layouts.end())
        return found->second.layout;
    if (m_layouts.size() >= kLayoutsKept)
        m_layouts.clear(); // whatever is on screen is laid out again at once; holders keep theirs

    const qsizetype start = sliceStart(line, slice);
    auto layout = std::make_shared<QTextLayout>(m_store.text(start, sliceEnd(line, slice)), m_font);
    layout->setTextOption(textOption());
    layout->setCacheEnabled(true);
    // No formats: they only colour the text, so the layout is the same without them and is made
    // as quickly, in one run of the font per script rather than one per format.
    const int preeditAt = preeditIn(line, slice);
    if (preeditAt >= 0)
        layout->setPreeditArea(preeditAt, m_preedit);
    const int width = m_width;
    const int height = m_rowHeight;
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

int SliceLayouts::preeditIn(qsizetype line, qsizetype slice) const
{
    if (m_preedit.isEmpty() || m_store.lineOf(m_caret) != line || sliceOf(line, m_caret) != slice)
        return -1;
    return int(m_caret - sliceStart(line, slice));
}

QList<QTextLayout::FormatRange> SliceLayouts::sliceFormats(qsizetype line, qsizetype slice) const
{
    if (!m_formatter)
        return {};
    (void)layoutOf(line, slice);
    SliceLayout &laid = m_layouts.at({line, slice});
    if (!laid.formats)
        laid.formats = formatsOf(sliceStart(line, slice), sliceEnd(line, slice), preeditIn(line, slice));
    return *laid.formats;
}

std::shared_ptr<const ColouredRows> SliceLayouts::colouredRows(qsizetype line, qsizetype slice) const
{
    const QList<QTextLayout::FormatRange> formats = sliceFormats(line, slice);
    if (formats.isEmpty())
        return nullptr;
    SliceLayout &laid = m_layouts.at({line, slice});
    if (!laid.coloured)
        laid.coloured = std::make_shared<const ColouredRows>(*laid.layout, formats);
    return laid.coloured;
}

QList<QTextLayout::FormatRange> SliceLayouts::formatsOf(qsizetype start, qsizetype end, int preeditAt) const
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

void SliceLayouts::forgetLayouts(qsizetype line, qsizetype fromSlice) const
{
    m_layouts.erase(m_layouts.lower_bound({line, fromSlice}), m_layouts.end());
}

void SliceLayouts::forgetAll()
{
    m_layouts.clear();
    m_sliceStarts.clear();
}

SliceLayouts::Row SliceLayouts::rowOf(qsizetype pos) const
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

SliceLayouts::RowLine SliceLayouts::textLine(const Row &row) const
{
    RowLine line{layoutOf(row.line, row.slice), {}};
    line.line = line.layout->lineAt(row.row);
    return line;
}

qsizetype SliceLayouts::rowStart(const Row &row) const
{
    return sliceStart(row.line, row.slice) + textLine(row)->textStart();
}

qsizetype SliceLayouts::rowEnd(const Row &row) const
{
    const RowLine line = textLine(row);
    return qMin(sliceStart(row.line, row.slice) + line->textStart() + line->textLength(),
                sliceEnd(row.line, row.slice));
}

bool SliceLayouts::nextRow(Row &row) const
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

bool SliceLayouts::previousRow(Row &row) const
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

} // namespace editor
