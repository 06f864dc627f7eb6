/*
 * Reads and edits text held as a list of shared chunks, with two trees and two totals that sum the
 * chunks' lengths and breaks. A position or a line number is first turned into a chunk and an
 * offset, and reading then goes on chunk by chunk. An edit removes its range, then inserts its
 * text, changing a chunk's contents only once writable() has made that chunk the store's own. An
 * edit that keeps the list of chunks must add its differences to both trees and both totals; one
 * that changes the list must end in reindex().
 */
#include "editor/TextStore.h"

#include "codec/Windows1252.h"
#include "editor/TextChunk.h"
#include "editor/TextStoreBuilder.h"

#include <algorithm>
#include <cstring>

namespace editor {

namespace {

// The text in Windows-1252, or false when a character of it has no byte there.
bool toWindows1252(QStringView text, QByteArray &out)
{
    // When this returns false, `out` already has its full size but is only partly filled, so the
    // caller must drop it.
    out.resize(text.size());
    char *data = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = Windows1252::toByte(text[i].unicode());
        if (byte < 0)
            return false;
        data[i] = char(byte);
    }
    return true;
}

// One byte stands for one unit, so the offsets in `breaks` hold unchanged after this. The chunk
// must still be in bytes: on a wide one `bytes` is empty and the units would be lost.
void widen(TextChunk &chunk)
{
    chunk.units.resize(size_t(chunk.bytes.size()));
    for (qsizetype i = 0; i < chunk.bytes.size(); ++i)
        chunk.units[size_t(i)] = Windows1252::toUnicode(uchar(chunk.bytes[i]));
    chunk.bytes = QByteArray();
    chunk.wide = true;
}

// Replaces [offset, offset + removed) of the chunk with `text`; returns the change in its breaks.
qsizetype editChunk(TextChunk &chunk, qsizetype offset, qsizetype removed, QStringView text)
{
    auto &breaks = chunk.breaks;
    // `breaks` is sorted, so first to last are exactly the CRs inside the removed range.
    const auto first = std::lower_bound(breaks.begin(), breaks.end(), quint16(offset));
    const auto last = std::lower_bound(first, breaks.end(), offset + removed,
                                       [](quint16 at, qsizetype value) { return at < value; });
    const qsizetype delta = text.size() - removed;
    // Later breaks move before the list itself changes: erasing invalidates `last`, and the added
    // offsets are final already and must not move. With breaks at 3 and 10, replacing [2, 5) by
    // one unit gives a delta of -2: the 10 becomes 8 and the 3 is dropped.
    for (auto it = last; it != breaks.end(); ++it)
        *it = quint16(*it + delta);
    std::vector<quint16> added;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r'))
            added.push_back(quint16(offset + i));
    }
    const qsizetype change = qsizetype(added.size()) - (last - first);
    const auto at = breaks.erase(first, last);
    // The new offsets go in where the old ones were, which keeps the list sorted for the binary
    // searches here and in lineOf().
    breaks.insert(at, added.begin(), added.end());

    QByteArray bytes;
    // A single character without a byte turns the whole chunk to UTF-16. An edit never turns a
    // wide chunk back to bytes, even when that character is deleted again.
    if (!chunk.wide && toWindows1252(text, bytes)) {
        chunk.bytes.replace(offset, removed, bytes);
        return change;
    }
    if (!chunk.wide)
        widen(chunk);
    chunk.units.replace(size_t(offset), size_t(removed), reinterpret_cast<const char16_t *>(text.utf16()),
                        size_t(text.size()));
    return change;
}

} // namespace

TextStore::TextStore()
{
    reindex();
}

TextStore::~TextStore() = default;
TextStore::TextStore(const TextStore &other) = default;
TextStore &TextStore::operator=(const TextStore &other) = default;
TextStore::TextStore(TextStore &&other) noexcept = default;
TextStore &TextStore::operator=(TextStore &&other) noexcept = default;

TextStore TextStore::fromText(QStringView text)
{
    TextStoreBuilder builder;
    // The size lets the builder allocate for the whole text at the start instead of growing block
    // by block.
    builder.reserveAhead(text.size());
    builder.append(text);
    return builder.take();
}

TextStore TextStore::fromWindows1252(const QByteArray &bytes)
{
    TextStoreBuilder builder;
    builder.reserveAhead(bytes.size());
    builder.appendWindows1252(bytes.constData(), bytes.size());
    return builder.take();
}

// The header only declares TextChunk, so forEachRun(), a template there, reads chunks through this
// and the next two functions. Null means that the chunk is in UTF-16.
const char *TextStore::windows1252Of(const TextChunk &chunk)
{
    return chunk.wide ? nullptr : chunk.bytes.constData();
}

const char16_t *TextStore::unitsOf(const TextChunk &chunk)
{
    return chunk.units.data();
}

qsizetype TextStore::lengthOf(const TextChunk &chunk)
{
    return chunk.length();
}

// The trees are indexed by chunk number, so adding or dropping a chunk makes their entries wrong
// until this has run. It costs one step or more for each chunk, which edits inside a chunk avoid
// by adding to the trees.
void TextStore::reindex()
{
    std::vector<qsizetype> lengths;
    std::vector<qsizetype> breaks;
    lengths.reserve(m_chunks.size());
    breaks.reserve(m_chunks.size());
    m_size = 0;
    m_breakCount = 0;
    for (const auto &chunk : m_chunks) {
        lengths.push_back(chunk->length());
        breaks.push_back(qsizetype(chunk->breaks.size()));
        m_size += lengths.back();
        m_breakCount += breaks.back();
    }
    m_lengths.build(lengths);
    m_breaks.build(breaks);
}

TextChunk &TextStore::writable(qsizetype chunk)
{
    auto &held = m_chunks[size_t(chunk)];
    // Shared with a snapshot: that copy keeps the old chunk, this store gets a new one.
    if (held.use_count() > 1)
        held = std::make_shared<TextChunk>(*held);
    // Bytes in a loading block get memory of their own, which editing may grow; the block goes
    // once no chunk points into it.
    if (held->block) {
        // The constructor with a length copies the bytes. It must run before the block is
        // released, because until then `bytes` only points into it. A chunk just copied from a
        // snapshot still shares the block and passes through here too.
        held->bytes = QByteArray(held->bytes.constData(), held->bytes.size());
        held->block.reset();
    }
    return *held;
}

// A position on the edge between two chunks belongs to the later one. With chunks of 10 and 5
// units, position 10 is offset 0 of chunk 1, while position 15, the end, is offset 5 of chunk 1.
// An empty store gives chunk 0 although there is none, so callers must rule that out before they
// use it.
TextStore::Place TextStore::place(qsizetype pos) const
{
    Q_ASSERT(pos >= 0 && pos <= m_size);
    if (m_chunks.empty())
        return {0, 0, 0};
    if (pos >= m_size) {
        const qsizetype last = qsizetype(m_chunks.size()) - 1;
        const qsizetype length = m_chunks.back()->length();
        return {last, length, m_size - length};
    }
    const qsizetype chunk = m_lengths.countUpTo(pos);
    const qsizetype start = m_lengths.prefix(chunk);
    return {chunk, pos - start, start};
}

QChar TextStore::charAt(qsizetype pos) const
{
    Q_ASSERT(pos >= 0 && pos < m_size);
    const Place at = place(pos);
    const TextChunk &chunk = *m_chunks[size_t(at.chunk)];
    return chunk.wide ? QChar(chunk.units[size_t(at.offset)]) : QChar(Windows1252::toUnicode(uchar(chunk.bytes[at.offset])));
}

QString TextStore::text(qsizetype start, qsizetype end) const
{
    Q_ASSERT(start >= 0 && start <= end && end <= m_size);
    // The string starts with undefined contents; the runs together cover exactly end - start
    // units, so each one gets written.
    QString result(end - start, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    forEachRun(start, end, [&out](const TextRun &run) {
        if (run.windows1252) {
            for (qsizetype i = 0; i < run.length; ++i)
                *out++ = Windows1252::toUnicode(uchar(run.windows1252[i]));
        } else {
            std::memcpy(out, run.utf16, size_t(run.length) * sizeof(char16_t));
            out += run.length;
        }
        return true;
    });
    return result;
}

// Equal texts may be cut into chunks at different places and held in different forms, so the runs
// of both are walked side by side.
bool TextStore::sameText(const TextStore &other) const
{
    if (other.size() != size())
        return false;
    std::vector<TextRun> theirs;
    other.forEachRun(0, other.size(), [&theirs](const TextRun &run) {
        theirs.push_back(run);
        return true;
    });
    size_t index = 0;
    qsizetype used = 0; // of theirs[index]
    bool same = true;
    forEachRun(0, size(), [&](const TextRun &run) {
        qsizetype done = 0;
        while (same && done < run.length) {
            const TextRun &their = theirs[index];
            // Compares up to the nearer end of the two runs. Runs of 10 and 5 against 6 and 9 are
            // compared in steps of 6, 4 and 5. As the sizes are equal, `index` stays in range
            // while there is something left to compare.
            const qsizetype count = qMin(run.length - done, their.length - used);
            if (run.windows1252 && their.windows1252) {
                same = std::memcmp(run.windows1252 + done, their.windows1252 + used, size_t(count)) == 0;
            } else {
                for (qsizetype i = 0; same && i < count; ++i) {
                    const char16_t mine = run.windows1252 ? Windows1252::toUnicode(uchar(run.windows1252[done + i])) : run.utf16[done + i];
                    const char16_t its = their.windows1252 ? Windows1252::toUnicode(uchar(their.windows1252[used + i]))
                                                     : their.utf16[used + i];
                    same = mine == its;
                }
            }
            done += count;
            used += count;
            if (used == their.length) {
                ++index;
                used = 0;
            }
        }
        return same;
    });
    return same;
}

bool TextStore::fitsWindows1252() const
{
    return std::none_of(m_chunks.begin(), m_chunks.end(), [](const auto &chunk) { return chunk->wide; });
}

qsizetype TextStore::lineCount() const
{
    // Breaks separate lines, so an empty text still has one line.
    return m_breakCount + 1;
}

qsizetype TextStore::breakAt(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_breakCount);
    // The tree of break counts finds the chunk, and the rest is the index in it. With 2 and 3
    // breaks in two chunks, break 3 is number 1 of chunk 1. The result is the position of the CR.
    const qsizetype chunk = m_breaks.countUpTo(index);
    const qsizetype within = index - m_breaks.prefix(chunk);
    return m_lengths.prefix(chunk) + m_chunks[size_t(chunk)]->breaks[size_t(within)];
}

qsizetype TextStore::lineOf(qsizetype pos) const
{
    Q_ASSERT(pos >= 0 && pos <= m_size);
    // The breaks that end before `pos`: a position at a CR, or between it and its LF, is still on the
    // line the CR ends.
    const qsizetype limit = pos - 1;
    // A break takes two units, so none can end before position 0 or 1. This also keeps an empty
    // store from reaching the chunk access below.
    if (limit <= 0)
        return 0;
    const Place at = place(limit);
    const auto &breaks = m_chunks[size_t(at.chunk)]->breaks;
    // A CR at c ends its line before `pos` only if c + 2 <= pos, which is c < limit. In "ab", CR,
    // LF, "c" the CR is at 2: position 3 has limit 2 and counts no break, position 4 has limit 3
    // and counts one.
    const auto inChunk = std::lower_bound(breaks.begin(), breaks.end(), quint16(at.offset)) - breaks.begin();
    return m_breaks.prefix(at.chunk) + inChunk;
}

void TextStore::replace(qsizetype start, qsizetype end, QStringView text)
{
    Q_ASSERT(start >= 0 && start <= end && end <= m_size);
    // A break is never cut in two, nor left as a CR without its LF.
    Q_ASSERT(start == 0 || start == m_size || charAt(start) != QLatin1Char('\n') || charAt(start - 1) != QLatin1Char('\r'));
    Q_ASSERT(end == 0 || end == m_size || charAt(end) != QLatin1Char('\n') || charAt(end - 1) != QLatin1Char('\r'));
    if (start == end && text.isEmpty())
        return;
    // Removing leaves everything before `start` alone, so `start` is still the right place to
    // insert. If the whole text went, the list of chunks is now empty and insertText() builds a
    // new one.
    removeRange(start, end);
    insertText(start, text);
}

void TextStore::removeRange(qsizetype start, qsizetype end)
{
    if (start == end)
        return;
    const Place first = place(start);
    const Place last = place(end);
    // The second condition is a range that ends exactly at its chunk's end, which place() reports
    // as offset 0 of the next. With chunks of 10 and 5, removing [7, 10) then edits chunk 0 alone
    // and does not copy chunk 1.
    if (first.chunk == last.chunk || (last.offset == 0 && last.chunk == first.chunk + 1)) {
        const qsizetype breaks = editChunk(writable(first.chunk), first.offset, end - start, {});
        m_lengths.add(first.chunk, start - end);
        m_breaks.add(first.chunk, breaks);
        m_size -= end - start;
        m_breakCount += breaks;
        // No chunk in the list is ever empty, so an empty list and an empty text are the same
        // thing.
        if (m_chunks[size_t(first.chunk)]->length() == 0) {
            m_chunks.erase(m_chunks.begin() + first.chunk);
            reindex();
        }
        return;
    }
    TextChunk &head = writable(first.chunk);
    const qsizetype headRemoved = head.length() - first.offset;
    const qsizetype headBreaks = editChunk(head, first.offset, headRemoved, {});
    TextChunk &tail = writable(last.chunk);
    const qsizetype tailBreaks = editChunk(tail, 0, last.offset, {});
    if (last.chunk == first.chunk + 1 && head.length() > 0 && tail.length() > 0) {
        // Two neighbours that both keep some text: the sums change, the list of chunks does not.
        m_lengths.add(first.chunk, -headRemoved);
        m_breaks.add(first.chunk, headBreaks);
        m_lengths.add(last.chunk, -last.offset);
        m_breaks.add(last.chunk, tailBreaks);
        m_size -= end - start;
        m_breakCount += headBreaks + tailBreaks;
        return;
    }
    // Head and tail are cut by now, so only the chunks between them go whole. With three chunks of
    // 10, removing [4, 23) leaves 4 units of the first and 7 of the last. Either end may have
    // become empty, which the next erase clears up.
    m_chunks.erase(m_chunks.begin() + first.chunk + 1, m_chunks.begin() + last.chunk);
    m_chunks.erase(std::remove_if(m_chunks.begin(), m_chunks.end(),
                                  [](const auto &chunk) { return chunk->length() == 0; }),
                   m_chunks.end());
    reindex();
}

void TextStore::insertText(qsizetype pos, QStringView text)
{
    if (text.isEmpty())
        return;
    if (m_chunks.empty()) {
        *this = fromText(text);
        return;
    }
    // At a chunk's edge the text goes to the end of the chunk before, where typing goes on.
    Place at = place(pos > 0 ? pos - 1 : 0);
    // The place was looked up one unit early, so the offset steps past that unit. With chunks of
    // 10 and 5, position 10 becomes offset 10 of chunk 0, not offset 0 of chunk 1.
    if (pos > 0)
        ++at.offset;
    const TextChunk &chunk = *m_chunks[size_t(at.chunk)];
    // The limit keeps break offsets within 16 bits.
    if (chunk.length() + text.size() <= kChunkLimit) {
        const qsizetype breaks = editChunk(writable(at.chunk), at.offset, 0, text);
        m_lengths.add(at.chunk, text.size());
        m_breaks.add(at.chunk, breaks);
        m_size += text.size();
        m_breakCount += breaks;
        return;
    }
    // Too long for one chunk: the chunk and the text are cut into new chunks.
    TextStoreBuilder builder;
    // For example, 60000 units and 10000 more, all with a byte in Windows-1252 and no CR at a cut,
    // become chunks of 32768, 32768 and 4464.
    builder.reserveAhead(chunk.length() + text.size());
    const auto appendPart = [&builder, &chunk](qsizetype from, qsizetype to) {
        if (chunk.wide)
            builder.appendUtf16(chunk.units.data() + from, to - from);
        else
            builder.appendWindows1252(chunk.bytes.constData() + from, to - from);
    };
    appendPart(0, at.offset);
    builder.append(text);
    appendPart(at.offset, chunk.length());
    TextStore pieces = builder.take();
    // This may free the chunk that `chunk` refers to, so it must come after the last appendPart().
    // The builder copied what it was given, so the pieces do not depend on the old chunk.
    m_chunks.erase(m_chunks.begin() + at.chunk);
    m_chunks.insert(m_chunks.begin() + at.chunk, pieces.m_chunks.begin(), pieces.m_chunks.end());
    reindex();
}

} // namespace editor
