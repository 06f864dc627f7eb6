// Ranges of the editing area marked with a wavy line: kept in step with edits and drawn under the
// rows they cover. What they mean (a misspelt word, say) is the owner's business.

#include "editor/TextArea.h"

#include <QPainter>
#include <QPolygonF>
#include <QTextLayout>
#include <algorithm>

namespace editor {

namespace {

// The wave's half height and length of a rise, in pixels.
constexpr qreal kWaveHeight = 1.5;
constexpr qreal kWaveStep = 2.0;

} // namespace

void TextArea::setUnderlines(std::vector<std::pair<qsizetype, qsizetype>> ranges, const QColor &colour)
{
    if (ranges == m_underlines && colour == m_underlineColour)
        return;
    m_underlines = std::move(ranges);
    m_underlineColour = colour;
    viewport()->update();
}

void TextArea::moveUnderlines(qsizetype position, qsizetype removed, qsizetype added)
{
    if (m_underlines.empty())
        return;
    const qsizetype end = position + removed;
    const qsizetype delta = added - removed;
    std::vector<std::pair<qsizetype, qsizetype>> kept;
    kept.reserve(m_underlines.size());
    for (const auto &[from, to] : m_underlines) {
        if (to <= position)
            kept.emplace_back(from, to);
        else if (from >= end)
            kept.emplace_back(from + delta, to + delta);
    }
    m_underlines = std::move(kept);
}

std::pair<qsizetype, qsizetype> TextArea::visibleRange() const
{
    Row row = m_layouts.rowOf(m_topPos);
    const int rows = visibleRows();
    for (int shown = 1; shown <= rows && m_layouts.nextRow(row);)
        ++shown;
    return {m_topPos, m_layouts.rowEnd(row)};
}

void TextArea::addUnderlines(std::vector<QLineF> &waves, const QTextLayout &layout, const QPointF &origin,
                             qsizetype start, qsizetype end) const
{
    auto range = std::lower_bound(m_underlines.begin(), m_underlines.end(), start,
                                  [](const std::pair<qsizetype, qsizetype> &r, qsizetype pos) { return r.second <= pos; });
    // Text being composed at the caret pushes what follows it along the slice.
    const qsizetype shift = m_preedit.isEmpty() || m_caret < start || m_caret > end ? 0 : m_preedit.size();
    const auto inLayout = [&](qsizetype pos) { return int(pos - start + (pos > m_caret ? shift : 0)); };
    for (; range != m_underlines.end() && range->first < end; ++range) {
        const int from = inLayout(qMax(range->first, start));
        const int to = inLayout(qMin(range->second, end));
        for (int index = 0; index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            const int lineFrom = qMax(from, line.textStart());
            const int lineTo = qMin(to, line.textStart() + line.textLength());
            if (lineFrom >= lineTo)
                continue;
            const qreal y = origin.y() + line.y() + line.ascent() + line.descent() - kWaveHeight - 0.5;
            waves.emplace_back(origin.x() + line.cursorToX(lineFrom), y, origin.x() + line.cursorToX(lineTo), y);
        }
    }
}

void TextArea::drawWaves(QPainter &painter, const std::vector<QLineF> &waves) const
{
    if (waves.empty())
        return;
    // Plain lines, without antialiasing: the waves are drawn on every paint of the rows they are on.
    QPolygonF wave;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_underlineColour, 1));
    for (const QLineF &line : waves) {
        const qreal left = qMin(line.x1(), line.x2());
        const qreal right = qMax(line.x1(), line.x2());
        wave.clear();
        wave << QPointF(left, line.y1());
        bool up = true;
        for (qreal x = left + kWaveStep; x < right + kWaveStep; x += kWaveStep, up = !up)
            wave << QPointF(qMin(x, right), line.y1() + (up ? -kWaveHeight : kWaveHeight));
        painter.drawPolyline(wave);
    }
    painter.restore();
}

} // namespace editor
