#pragma once
// The glyphs of a laid-out slice with the colour of each: drawn in colour without giving the layout
// any format, so that it is laid out and shaped as quickly as plain text, and the rows of a screen
// are drawn in one run per colour.

#include <QBrush>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QTextLayout>
#include <vector>

class QPainter;

namespace editor {

class ColouredRows
{
public:
    // `formats` (sorted, apart) set only a foreground; the text outside them takes the painter's pen.
    ColouredRows(const QTextLayout &layout, const QList<QTextLayout::FormatRange> &formats);

    // Glyphs gathered from the rows of several slices, drawn at once.
    class Batch
    {
    public:
        // Draws what was gathered, as QTextLayout::draw would with the formats set, and empties.
        void draw(QPainter &painter);

    private:
        friend class ColouredRows;
        struct Run
        {
            QBrush brush; // none: the painter's pen
            QRawFont font;
            QGlyphRun::GlyphRunFlags flags;
            std::vector<quint32> indexes;
            std::vector<QPointF> positions;
        };
        std::vector<Run> m_runs;
    };

    // Gathers the rows from `firstRow` down that meet `clip`, for the layout drawn at `origin`.
    void addTo(Batch &batch, const QPointF &origin, int firstRow, const QRect &clip) const;

private:
    // A stretch of a row in one colour.
    struct Stretch
    {
        int from;
        int to;
        int brush; // in m_brushes
    };
    struct Style
    {
        int brush;
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
    };
    // What a glyph run holds, asked for once.
    struct Glyphs
    {
        explicit Glyphs(const QGlyphRun &run)
            : font(run.rawFont()), flags(run.flags()), indexes(run.glyphIndexes()), positions(run.positions())
        {
        }
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    void addRow(const QString &text, const QTextLine &line, const std::vector<Stretch> &stretches);
    void addByStretch(const QTextLine &line, const std::vector<Stretch> &stretches);
    void add(int brush, const Glyphs &run, qsizetype from, qsizetype to);

    std::vector<QBrush> m_brushes; // the first, none: the painter's pen
    std::vector<Style> m_styles;
    struct Glyph
    {
        QPointF position;
        quint32 index;
        quint16 style;
    };
    std::vector<Glyph> m_glyphs; // row after row
    struct Row
    {
        size_t glyph; // its first
        qreal top;
    };
    std::vector<Row> m_rows; // one more: the end of the last
};

} // namespace editor
