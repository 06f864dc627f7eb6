#pragma once
// The document's characters as a list of chunks of at most 64 K UTF-16 units, each held one byte a
// character in Windows-1252 while every character in it fits, as UTF-16 otherwise.
//
// Why chunks: an edit copies or moves at most one chunk, wherever it falls (a gap buffer moves up to
// the whole text on the first edit far from the last one). Chunks are shared and never changed while
// shared, so a copy of the store is a copy of the chunk list: a snapshot that another thread may read
// while the window goes on editing. Chunk lengths and break counts are summed in two Fenwick trees
// (FenwickTree.h), so a position or a line is found in O(log n) and an edit inside a chunk updates
// them in O(log n); a chunk keeps the offsets of its own breaks. Text in Windows-1252's repertoire, nearly every page, stays
// at one byte a character; loading and saving move those bytes straight in and out, and a chunk may
// point into memory that holds a file's bytes as they are (see TextStoreBuilder::appendInPlace).
//
// Positions are UTF-16 code units; a line break is the pair CR LF, which callers never split.

#include "editor/FenwickTree.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>

#include <memory>
#include <string>
#include <vector>

namespace editor {

struct TextChunk;
class TextStoreBuilder;

// One contiguous run of the store's own memory, one byte a character in Windows-1252 or UTF-16:
// exactly one of windows1252/utf16 is set.
struct TextRun
{
    qsizetype position;
    qsizetype length;
    const char *windows1252;
    const char16_t *utf16;
};

class TextStore
{
public:
    // A chunk never grows past this many units (its break offsets are 16 bits).
    static constexpr qsizetype kChunkLimit = 65535;
    // What loading and splitting aim for, leaving room to type before a chunk must split.
    static constexpr qsizetype kChunkTarget = 32 * 1024;

    TextStore();
    ~TextStore();
    // A snapshot: shares every chunk, which neither copy then changes in place.
    TextStore(const TextStore &other);
    TextStore &operator=(const TextStore &other);
    TextStore(TextStore &&other) noexcept;
    TextStore &operator=(TextStore &&other) noexcept;

    [[nodiscard]] static TextStore fromText(QStringView text);
    // From Windows-1252 bytes (breaks already CR LF).
    [[nodiscard]] static TextStore fromWindows1252(const QByteArray &bytes);

    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] QChar charAt(qsizetype pos) const;
    [[nodiscard]] QString text(qsizetype start, qsizetype end) const;
    [[nodiscard]] QString text() const { return text(0, size()); }
    [[nodiscard]] bool sameText(const TextStore &other) const;
    // True when every character has a byte in Windows-1252, so that the whole text is held in it.
    [[nodiscard]] bool fitsWindows1252() const;

    // Visits [start, end) in order as runs; the sink returns bool (false stops the walk).
    template <typename Sink> void forEachRun(qsizetype start, qsizetype end, Sink &&sink) const;

    // Replaces [start, end) with `text` (breaks CR LF only).
    void replace(qsizetype start, qsizetype end, QStringView text);

    [[nodiscard]] qsizetype lineCount() const;
    [[nodiscard]] qsizetype lineStart(qsizetype line) const { return line == 0 ? 0 : breakAt(line - 1) + 2; }
    // Where the line's text ends, before its CR LF.
    [[nodiscard]] qsizetype lineEnd(qsizetype line) const
    {
        return line + 1 < lineCount() ? breakAt(line) : size();
    }
    // The line that holds `pos` (a position at a CR belongs to the line the CR ends).
    [[nodiscard]] qsizetype lineOf(qsizetype pos) const;

private:
    friend class TextStoreBuilder;

    struct Place
    {
        qsizetype chunk;
        qsizetype offset;
        qsizetype chunkStart;
    };

    // The chunk that holds `pos` and the offset in it; the end of the text is the end of the last.
    [[nodiscard]] Place place(qsizetype pos) const;
    [[nodiscard]] qsizetype breakAt(qsizetype index) const;
    [[nodiscard]] TextChunk &writable(qsizetype chunk);
    void reindex();
    void removeRange(qsizetype start, qsizetype end);
    void insertText(qsizetype pos, QStringView text);
    [[nodiscard]] static const char *windows1252Of(const TextChunk &chunk);
    [[nodiscard]] static const char16_t *unitsOf(const TextChunk &chunk);
    [[nodiscard]] static qsizetype lengthOf(const TextChunk &chunk);

    std::vector<std::shared_ptr<TextChunk>> m_chunks;
    FenwickTree m_lengths; // of the chunks' lengths
    FenwickTree m_breaks;  // of their break counts
    qsizetype m_size = 0;
    qsizetype m_breakCount = 0;
};

template <typename Sink> void TextStore::forEachRun(qsizetype start, qsizetype end, Sink &&sink) const
{
    if (start >= end)
        return;
    Place at = place(start);
    qsizetype pos = start;
    for (qsizetype chunk = at.chunk; pos < end && chunk < qsizetype(m_chunks.size()); ++chunk) {
        const TextChunk &piece = *m_chunks[size_t(chunk)];
        const qsizetype offset = chunk == at.chunk ? at.offset : 0;
        const qsizetype length = qMin(lengthOf(piece) - offset, end - pos);
        if (length > 0) {
            const char *bytes = windows1252Of(piece);
            const TextRun run{pos, length, bytes ? bytes + offset : nullptr,
                              bytes ? nullptr : unitsOf(piece) + offset};
            if (!sink(run))
                return;
        }
        pos += length;
    }
}

} // namespace editor
