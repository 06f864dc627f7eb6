#pragma once
// The layouts of a store's lines as the editing area shows them: each line cut into slices of about
// kSliceLength characters that end where a row ends, each slice laid out only when it is asked for
// and kept while the cache has room, and the rows (visual lines) those slices hold. What is on
// screen, the caret and the scroll bar are the area's; this knows only text, font and width.

#include "editor/TextStore.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace editor {

class ColouredRows;
class TextFormatter;

class SliceLayouts
{
public:
    // Nominal length of a slice of a line that is laid out as one piece (a slice ends at a row's
    // end, so it is a row longer at most): a key typed in a long line lays out a few slices again.
    static constexpr qsizetype kSliceLength = 1024;

    // A visual row: the row-th row of the slice-th slice of a line.
    struct Row
    {
        qsizetype line = 0;
        qsizetype slice = 0;
        int row = 0;
    };
    // A row's QTextLine with the layout it lives in, kept alive for as long as the row is held.
    struct RowLine
    {
        std::shared_ptr<const QTextLayout> layout;
        const QTextLine *operator->() const { return &line; }
        QTextLine line;
    };

    // `preedit` is the text being composed, shown at `caret`: both are read as they stand whenever
    // a slice is laid out, and must outlive this.
    SliceLayouts(const TextStore &store, const QString &preedit, const qsizetype &caret);
    ~SliceLayouts();
    SliceLayouts(const SliceLayouts &) = delete;
    SliceLayouts &operator=(const SliceLayouts &) = delete;

    // Rows `width` pixels wide and `rowHeight` high in `font`; a change forgets every layout.
    void setGeometry(const QFont &font, int width, int rowHeight);
    // Who tells the formats of the text drawn (null: none); not owned.
    void setFormatter(TextFormatter *formatter);
    [[nodiscard]] TextFormatter *formatter() const { return m_formatter; }
    // The formats of [start, end) changed: they are asked for again, the layouts stay.
    void forgetFormats(qsizetype start, qsizetype end);

    [[nodiscard]] qsizetype sliceCount(qsizetype line) const;
    [[nodiscard]] qsizetype sliceStart(qsizetype line, qsizetype slice) const;
    [[nodiscard]] qsizetype sliceEnd(qsizetype line, qsizetype slice) const;
    [[nodiscard]] qsizetype sliceOf(qsizetype line, qsizetype pos) const;
    [[nodiscard]] bool isLastSlice(qsizetype line, qsizetype slice) const;
    [[nodiscard]] qsizetype lastSlice(qsizetype line) const;

    // Before the store changes text of `line` from `start` on: the slice starts an edit there can
    // move are dropped; returns the first slice whose layout no longer holds.
    qsizetype forgetSliceStarts(qsizetype line, qsizetype start);
    // After an edit from `line` to `lastOld` that moved the lines after it by `moved`.
    void moveSliceStarts(qsizetype line, qsizetype lastOld, qsizetype moved);
    void forgetLayouts(qsizetype line, qsizetype fromSlice) const;
    void forgetAll();

    // Shared, so that a layout in use outlives the cache emptying while more are laid out.
    [[nodiscard]] std::shared_ptr<QTextLayout> layoutOf(qsizetype line, qsizetype slice) const;
    // A slice's glyphs in the formatter's formats, when it has any, kept with its layout.
    [[nodiscard]] std::shared_ptr<const ColouredRows> colouredRows(qsizetype line, qsizetype slice) const;

    [[nodiscard]] Row rowOf(qsizetype pos) const;
    [[nodiscard]] RowLine textLine(const Row &row) const;
    [[nodiscard]] qsizetype rowStart(const Row &row) const;
    [[nodiscard]] qsizetype rowEnd(const Row &row) const;
    [[nodiscard]] bool isLastRowOfLine(const Row &row) const;
    // Steps to the row after or before; false at the document's end or start.
    bool nextRow(Row &row) const;
    bool previousRow(Row &row) const;

private:
    [[nodiscard]] qsizetype nextSliceStart(qsizetype line, qsizetype slice, qsizetype from) const;
    [[nodiscard]] qsizetype nearBlank(qsizetype line, qsizetype offset) const;
    [[nodiscard]] QTextOption textOption() const;
    // The formatter's formats of a slice; `preeditAt` is where composed text sits in it, or -1.
    [[nodiscard]] QList<QTextLayout::FormatRange> formatsOf(qsizetype start, qsizetype end, int preeditAt) const;
    // The formats a laid-out slice is drawn with (none without a formatter), kept with its layout.
    [[nodiscard]] QList<QTextLayout::FormatRange> sliceFormats(qsizetype line, qsizetype slice) const;
    // Where the text being composed sits in a slice, or -1 when it is not there.
    [[nodiscard]] int preeditIn(qsizetype line, qsizetype slice) const;

    const TextStore &m_store;
    const QString &m_preedit;
    const qsizetype &m_caret;
    QFont m_font;
    int m_width = 1;
    int m_rowHeight = 1;
    TextFormatter *m_formatter = nullptr;
    // A slice's layout, the same whatever the formats, and the formats it is drawn with, asked for
    // when it is first drawn and dropped alone when only they change.
    struct SliceLayout
    {
        std::shared_ptr<QTextLayout> layout;
        std::optional<QList<QTextLayout::FormatRange>> formats;
        std::shared_ptr<const ColouredRows> coloured; // its glyphs in those formats
        void forgetFormats()
        {
            formats.reset();
            coloured.reset();
        }
    };
    mutable std::map<std::pair<qsizetype, qsizetype>, SliceLayout> m_layouts;
    // Where the slices of a long line start (offsets into the line), as found so far: in order from
    // the line's start, and after a jump far into the line, a run from a place near it.
    struct SliceStarts
    {
        std::vector<qsizetype> fromStart{0};
        qsizetype farFirst = -1; // the slice the far run begins at; -1 when there is none
        std::vector<qsizetype> far;
    };
    mutable std::map<qsizetype, SliceStarts> m_sliceStarts;
};

} // namespace editor
