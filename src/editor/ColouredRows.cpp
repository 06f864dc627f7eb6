#include "editor/ColouredRows.h"

#include <QPainter>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdint>

namespace editor {

ColouredRows::ColouredRows(const QTextLayout &layout, const QList<QTextLayout::FormatRange> &formats)
{
    auto range = formats.begin();
    std::vector<Stretch> stretches;
    // The ranges share a few formats: each brush is taken once.
    QVarLengthArray<QTextCharFormat, 16> seen;
    m_brushes.reserve(8);
    m_brushes.emplace_back(); // the painter's pen
    const auto brushOf = [&](const QTextCharFormat &format) {
        const auto found = std::find(seen.begin(), seen.end(), format);
        if (found != seen.end())
            return int(found - seen.begin()) + 1;
        seen.push_back(format);
        m_brushes.push_back(format.foreground());
        return int(seen.size());
    };
    m_glyphs.reserve(size_t(layout.text().size())); // about a glyph per character
    m_rows.reserve(size_t(layout.lineCount()) + 1);
    for (int row = 0; row < layout.lineCount(); ++row) {
        const QTextLine line = layout.lineAt(row);
        m_rows.push_back({m_glyphs.size(), line.y()});
        const int lineEnd = line.textStart() + line.textLength();
        while (range != formats.end() && range->start + range->length <= line.textStart())
            ++range;
        stretches.clear();
        int at = line.textStart();
        for (auto in = range; in != formats.end() && in->start < lineEnd; ++in) {
            if (in->start > at)
                stretches.push_back({at, in->start, 0});
            at = qMax(at, in->start);
            const int end = qMin(lineEnd, in->start + in->length);
            if (end > at)
                stretches.push_back({at, end, brushOf(in->format)});
            at = qMax(at, end);
        }
        if (lineEnd > at)
            stretches.push_back({at, lineEnd, 0});
        addRow(layout.text(), line, stretches);
    }
    const qreal bottom = layout.lineCount() > 0 ? m_rows.back().top + layout.lineAt(layout.lineCount() - 1).height() : 0;
    m_rows.push_back({m_glyphs.size(), bottom});
}

namespace {

// Whether a character may take other than one glyph of its own (besides a tab, which takes none).
bool mayShareGlyph(QChar c)
{
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
        return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
        return true;
    default:
        return c.isSurrogate() || (c.unicode() < 0x20 && c != QLatin1Char('\t'));
    }
}

} // namespace

// The row's glyphs are asked for once, and each goes to the stretch it was shaped from: asking for
// them stretch by stretch costs several times more. Left to right, with one glyph per character
// (no ligature, no mark), the glyphs follow the characters one for one; otherwise a glyph belongs
// where its place on the row falls. Where a row runs right to left places do not follow the text,
// and the glyphs are asked for stretch by stretch.
void ColouredRows::addRow(const QString &text, const QTextLine &line, const std::vector<Stretch> &stretches)
{
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (std::any_of(runs.begin(), runs.end(), [](const QGlyphRun &run) { return run.isRightToLeft(); }))
        return addByStretch(line, stretches);
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : runs)
        glyphs += run.positions().size();
    // The stretch of each glyph, in order.
    std::vector<size_t> owners;
    owners.reserve(size_t(glyphs));
    const int rowEnd = line.textStart() + line.textLength();
    size_t stretch = 0;
    bool oneEach = true;
    for (int at = line.textStart(); at < rowEnd && oneEach; ++at) {
        while (at >= stretches[stretch].to)
            ++stretch;
        oneEach = !mayShareGlyph(text.at(at));
        if (text.at(at) != QLatin1Char('\t'))
            owners.push_back(stretch);
    }
    // A row that wraps has no glyphs for the blanks it ends with.
    qsizetype blanks = 0;
    while (blanks < qsizetype(owners.size()) && text.at(rowEnd - 1 - blanks) == QLatin1Char(' '))
        ++blanks;
    if (oneEach && qsizetype(owners.size()) - blanks == glyphs)
        owners.resize(size_t(glyphs));
    if (!oneEach || qsizetype(owners.size()) != glyphs) {
        owners.clear();
        std::vector<qreal> lefts;
        for (const Stretch &each : stretches)
            lefts.push_back(line.cursorToX(each.from));
        for (const QGlyphRun &run : runs) {
            // A half pixel of slack: the glyph's place and the caret's are rounded apart.
            for (const QPointF &place : run.positions()) {
                const auto after = std::upper_bound(lefts.begin(), lefts.end(), place.x() + 0.5);
                owners.push_back(size_t(qMax<qsizetype>(0, after - lefts.begin() - 1)));
            }
        }
    }
    auto owner = owners.begin();
    for (const QGlyphRun &glyphRun : runs) {
        const Glyphs run(glyphRun);
        const qsizetype count = run.positions.size();
        for (qsizetype glyph = 0; glyph < count;) {
            qsizetype end = glyph + 1;
            while (end < count && owner[end] == owner[glyph])
                ++end;
            add(stretches[owner[glyph]].brush, run, glyph, end);
            glyph = end;
        }
        owner += count;
    }
}

void ColouredRows::addByStretch(const QTextLine &line, const std::vector<Stretch> &stretches)
{
    for (const Stretch &stretch : stretches) {
        for (const QGlyphRun &glyphRun : line.glyphRuns(stretch.from, stretch.to - stretch.from)) {
            const Glyphs run(glyphRun);
            add(stretch.brush, run, 0, run.positions.size());
        }
    }
}

// Glyphs [from, to) of `run`, in brush `brush`.
void ColouredRows::add(int brush, const Glyphs &run, qsizetype from, qsizetype to)
{
    auto style = std::find_if(m_styles.begin(), m_styles.end(), [&](const Style &each) {
        return each.flags == run.flags && each.brush == brush && each.font == run.font;
    });
    if (style == m_styles.end())
        style = m_styles.insert(m_styles.end(), {brush, run.font, run.flags});
    const auto styleIndex = quint16(style - m_styles.begin());
    for (qsizetype glyph = from; glyph < to; ++glyph)
        m_glyphs.push_back({run.positions[glyph], run.indexes[glyph], styleIndex});
}

void ColouredRows::addTo(Batch &batch, const QPointF &origin, int firstRow, const QRect &clip) const
{
    const int rows = int(m_rows.size()) - 1;
    int first = qMax(0, firstRow);
    while (first < rows && origin.y() + m_rows[size_t(first) + 1].top <= clip.top())
        ++first;
    int end = first;
    while (end < rows && origin.y() + m_rows[size_t(end)].top < clip.bottom() + 1)
        ++end;
    if (first >= end)
        return;
    // The batch's run of each style, found when first needed.
    std::vector<size_t> runs(m_styles.size(), SIZE_MAX);
    const size_t last = m_rows[size_t(end)].glyph;
    for (size_t glyph = m_rows[size_t(first)].glyph; glyph < last;) {
        const quint16 styleIndex = m_glyphs[glyph].style;
        size_t &run = runs[styleIndex];
        if (run == SIZE_MAX) {
            const Style &style = m_styles[styleIndex];
            const auto found = std::find_if(batch.m_runs.begin(), batch.m_runs.end(), [&](const Batch::Run &each) {
                return each.flags == style.flags && each.brush == m_brushes[size_t(style.brush)] && each.font == style.font;
            });
            run = size_t(found - batch.m_runs.begin());
            if (found == batch.m_runs.end())
                batch.m_runs.push_back({m_brushes[size_t(style.brush)], style.font, style.flags, {}, {}});
        }
        Batch::Run &into = batch.m_runs[run];
        for (; glyph < last && m_glyphs[glyph].style == styleIndex; ++glyph) {
            into.indexes.push_back(m_glyphs[glyph].index);
            into.positions.push_back(m_glyphs[glyph].position + origin);
        }
    }
}

void ColouredRows::Batch::draw(QPainter &painter)
{
    const QPen text = painter.pen();
    QGlyphRun glyphs;
    for (Run &run : m_runs) {
        if (run.indexes.empty())
            continue;
        painter.setPen(run.brush.style() == Qt::NoBrush ? text : QPen(run.brush, 0));
        glyphs.setRawFont(run.font);
        glyphs.setFlags(run.flags);
        glyphs.setRawData(run.indexes.data(), run.positions.data(), int(run.indexes.size()));
        painter.drawGlyphRun(QPointF(), glyphs);
        // Kept, with their room, for the next slices.
        run.indexes.clear();
        run.positions.clear();
    }
    painter.setPen(text);
}

} // namespace editor
