#pragma once
// The document's characters, one byte each (Windows-1252), in a gap buffer, with the positions of
// its line breaks kept in a second gap array so that both lookups stay fast on any size.
// Every line break is the pair CR LF; callers never split a pair.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <vector>

// One contiguous run of the store's own memory: exactly one of bytes/utf16 is set.
struct TextRun
{
    qsizetype position;
    qsizetype length;
    const char *bytes;
    const char16_t *utf16;
};

class TextStore
{
public:
    TextStore();

    // Takes the whole text at once (CR LF breaks) and indexes its lines in one pass.
    void load(QByteArray bytes);

    [[nodiscard]] qsizetype size() const { return m_text.size() - gapLength(); }
    [[nodiscard]] char at(qsizetype pos) const
    {
        return pos < m_gapStart ? m_text.at(pos) : m_text.at(pos + gapLength());
    }
    [[nodiscard]] QByteArray bytes(qsizetype start, qsizetype end) const;

    // Hands the bytes of [start, end) to `sink` in at most two contiguous pieces, without copying.
    template <typename Sink> void forEachPiece(qsizetype start, qsizetype end, Sink &&sink) const
    {
        const char *data = m_text.constData();
        if (start < m_gapStart)
            sink(QByteArrayView(data + start, qMin(end, m_gapStart) - start));
        if (end > m_gapStart) {
            const qsizetype from = qMax(start, m_gapStart);
            sink(QByteArrayView(data + from + gapLength(), end - from));
        }
    }

    // Visits [start, end) in order as runs; the sink returns bool (false stops the walk). Every run
    // of this store is a one-byte run.
    template <typename Sink> void forEachRun(qsizetype start, qsizetype end, Sink &&sink) const
    {
        const char *data = m_text.constData();
        if (start < m_gapStart && start < end) {
            const qsizetype stop = qMin(end, m_gapStart);
            if (!sink(TextRun{start, stop - start, data + start, nullptr}))
                return;
        }
        if (end > m_gapStart) {
            const qsizetype from = qMax(start, m_gapStart);
            if (from < end)
                sink(TextRun{from, end - from, data + from + gapLength(), nullptr});
        }
    }

    // The whole text as at most two pieces, valid until the next change.
    [[nodiscard]] QList<QByteArrayView> pieces() const
    {
        QList<QByteArrayView> result;
        forEachPiece(0, size(), [&result](QByteArrayView piece) { result.append(piece); });
        return result;
    }
    [[nodiscard]] bool equals(QByteArrayView other) const;

    // Replaces [start, end) with `bytes` (CR LF breaks only).
    void replace(qsizetype start, qsizetype end, QByteArrayView bytes);

    [[nodiscard]] qsizetype lineCount() const { return breakCount() + 1; }
    [[nodiscard]] qsizetype lineStart(qsizetype line) const { return line == 0 ? 0 : breakAt(line - 1) + 2; }
    // Where the line's text ends, before its CR LF.
    [[nodiscard]] qsizetype lineEnd(qsizetype line) const
    {
        return line + 1 < lineCount() ? breakAt(line) : size();
    }
    // The line that holds `pos` (a position at a CR belongs to the line the CR ends).
    [[nodiscard]] qsizetype lineOf(qsizetype pos) const;

private:
    [[nodiscard]] qsizetype gapLength() const { return m_gapEnd - m_gapStart; }
    void moveGap(qsizetype pos);
    void reserveGap(qsizetype length);

    [[nodiscard]] qsizetype breakCount() const
    {
        return qsizetype(m_breaks.size()) - (m_breakGapEnd - m_breakGapStart);
    }
    // Breaks before the gap hold their position, those after it their distance from the end of the
    // text, so an edit at the gap leaves every other entry valid.
    [[nodiscard]] qsizetype breakAt(qsizetype index) const
    {
        return index < m_breakGapStart ? m_breaks[size_t(index)]
                                       : size() - m_breaks[size_t(index - m_breakGapStart + m_breakGapEnd)];
    }
    // The index of the first break at or after `pos`.
    [[nodiscard]] qsizetype firstBreakFrom(qsizetype pos) const;
    void moveBreakGap(qsizetype index);
    void insertBreak(qsizetype pos);

    QByteArray m_text;
    qsizetype m_gapStart = 0;
    qsizetype m_gapEnd = 0;
    std::vector<qsizetype> m_breaks;
    qsizetype m_breakGapStart = 0;
    qsizetype m_breakGapEnd = 0;
};
