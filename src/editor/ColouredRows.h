#pragma once
// The glyphs of a laid-out slice grouped by colour: drawn in colour without giving the layout any
// format, so that it is laid out and shaped as quickly as plain text, and drawn in a few runs.

#include <QBrush>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QTextLayout>
#include <vector>

class QPainter;

class ColouredRows
{
public:
    // `formats` (sorted, apart) set only a foreground; the text outside them takes the painter's pen.
    ColouredRows(const QTextLayout &layout, const QList<QTextLayout::FormatRange> &formats);

    // Draws the rows from `firstRow` down that meet `clip`, as QTextLayout::draw would draw them
    // with the formats set.
    void draw(QPainter &painter, const QPointF &origin, int firstRow, const QRect &clip) const;

private:
    // A stretch of a row in one colour (none: the painter's pen).
    struct Stretch
    {
        int from;
        int to;
        QBrush brush;
    };
    // The glyphs of one colour and font, row after row; rowStarts[r] is where row r's begin.
    struct Group
    {
        QBrush brush;
        QRawFont font;
        QGlyphRun::GlyphRunFlags flags;
        std::vector<quint32> indexes;
        std::vector<QPointF> positions;
        std::vector<size_t> rowStarts;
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
    void add(const QBrush &brush, const Glyphs &run, qsizetype from, qsizetype to);

    std::vector<Group> m_groups;
    std::vector<qreal> m_rowTops; // one more than the rows: the bottom of the last
    int m_row = 0;                // the row being added
};
