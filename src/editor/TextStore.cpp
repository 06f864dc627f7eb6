#include "editor/TextStore.h"

#include "codec/LineBreaks.h"
#include "codec/Windows1252.h"
#include "editor/TextBlock.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace editor {

// One piece of the text: bytes of the compact code, or UTF-16 once a character outside it came in.
// Compact bytes may point into a builder's block, which `block` then keeps alive.
struct TextChunk
{
    bool wide = false;
    QByteArray bytes;
    std::u16string units;
    std::vector<quint16> breaks; // offsets of the CRs, ascending
    std::shared_ptr<TextBlock> block;

    [[nodiscard]] qsizetype length() const { return wide ? qsizetype(units.size()) : bytes.size(); }
};

namespace {

constexpr qsizetype kLargestBlock = TextBlock::kLargest;
constexpr qsizetype kFirstBlock = qsizetype(64) * 1024;
// A text at least this large has its blocks prepared on another thread.
constexpr qsizetype kSuppliedText = qsizetype(8) * 1024 * 1024;
// What a builder may move from one block to the next (an open chunk) and add past the expected
// size without a block of its own (breaks made CR LF).
constexpr qsizetype kBlockSlack = 4 * TextStore::kChunkTarget;

} // namespace

namespace {

// The text in the compact code, or false when a character of it has none.
bool toCompact(QStringView text, QByteArray &out)
{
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
    const auto first = std::lower_bound(breaks.begin(), breaks.end(), quint16(offset));
    const auto last = std::lower_bound(first, breaks.end(), offset + removed,
                                       [](quint16 at, qsizetype value) { return at < value; });
    const qsizetype delta = text.size() - removed;
    for (auto it = last; it != breaks.end(); ++it)
        *it = quint16(*it + delta);
    std::vector<quint16> added;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r'))
            added.push_back(quint16(offset + i));
    }
    const qsizetype change = qsizetype(added.size()) - (last - first);
    const auto at = breaks.erase(first, last);
    breaks.insert(at, added.begin(), added.end());

    QByteArray compact;
    if (!chunk.wide && toCompact(text, compact)) {
        chunk.bytes.replace(offset, removed, compact);
        return change;
    }
    if (!chunk.wide)
        widen(chunk);
    chunk.units.replace(size_t(offset), size_t(removed), reinterpret_cast<const char16_t *>(text.utf16()),
                        size_t(text.size()));
    return change;
}

} // namespace

// --- Builder

namespace {

// Records the offsets of the CRs of compact bytes, counted from `base`, after the `count` in
// `breaks`; returns the new count.
qsizetype recordBreaks(const char *bytes, qsizetype length, qsizetype base, quint16 *breaks, qsizetype count)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr))); mask; mask &= mask - 1)
            breaks[count++] = quint16(base + i + __builtin_ctz(mask));
    }
#endif
    for (; i < length; ++i) {
        if (bytes[i] == '\r')
            breaks[count++] = quint16(base + i);
    }
    return count;
}

// The same for UTF-16 units, eight at a time.
void recordWideBreaks(const char16_t *units, qsizetype length, qsizetype base, std::vector<quint16> &breaks)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16('\r');
    for (; i + 8 <= length; i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
        // Two mask bits a unit: the even ones tell.
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, cr))) & 0x5555u; mask; mask &= mask - 1)
            breaks.push_back(quint16(base + i + __builtin_ctz(mask) / 2));
    }
#endif
    for (; i < length; ++i) {
        if (units[i] == u'\r')
            breaks.push_back(quint16(base + i));
    }
}

} // namespace

TextStore::Builder::Builder() = default;

quint16 *TextStore::Builder::openBreaks()
{
    // A chunk holds at most kChunkLimit units, so at most that many CRs.
    if (!m_openBreaks)
        m_openBreaks.reset(new quint16[size_t(kChunkLimit) + 1]);
    return m_openBreaks.get();
}

void TextStore::Builder::restart()
{
    // Blocks that no chunk uses any more are written again from their start.
    m_chunks.clear();
    m_wide.reset();
    m_openStart = -1;
    m_openBreakCount = 0;
    m_blockUsed = 0;
    m_size = 0;
}
TextStore::Builder::~Builder() = default;
TextStore::Builder::Builder(Builder &&other) noexcept = default;
TextStore::Builder &TextStore::Builder::operator=(Builder &&other) noexcept = default;

void TextStore::Builder::expect(qsizetype units, bool spareCore)
{
    m_expected = units;
    m_supply.reset();
    if (units >= kSuppliedText && spareCore)
        m_supply = std::make_unique<TextBlockSupply>(units + kBlockSlack, kBlockSlack);
}

char *TextStore::Builder::compactRoom(qsizetype length)
{
    const qsizetype open = openCompactLength();
    if (m_block && m_blockUsed + length <= m_block->capacity)
        return m_block->data + m_blockUsed;
    std::shared_ptr<TextBlock> block = m_supply ? m_supply->next() : nullptr;
    if (!block || block->capacity < open + length) {
        // Sized for the rest of the text when its size is known, else growing.
        qsizetype size = open + length;
        if (m_expected > m_size)
            size = qMax(size, qMin(m_expected - m_size + kBlockSlack, kLargestBlock));
        else
            size = qMax(size, m_nextBlock = qBound(kFirstBlock, 2 * m_nextBlock, kLargestBlock));
        block = std::make_shared<TextBlock>(size, false);
    }
    if (open > 0)
        std::memcpy(block->data, m_block->data + m_openStart, size_t(open));
    m_block = std::move(block);
    m_openStart = open > 0 ? 0 : -1;
    m_blockUsed = open;
    return m_block->data + m_blockUsed;
}

void TextStore::Builder::closeCompact()
{
    const qsizetype length = openCompactLength();
    if (length > 0) {
        auto chunk = std::make_shared<TextChunk>();
        chunk->bytes = QByteArray::fromRawData(m_block->data + m_openStart, length);
        chunk->block = m_block;
        chunk->breaks.assign(m_openBreaks.get(), m_openBreaks.get() + m_openBreakCount);
        m_chunks.push_back(std::move(chunk));
    }
    m_openStart = -1;
    m_openBreakCount = 0;
}

void TextStore::Builder::closeWide()
{
    if (m_wide && m_wide->length() > 0)
        m_chunks.push_back(std::move(m_wide));
    m_wide.reset();
}

void TextStore::Builder::openWide(qsizetype length)
{
    closeCompact();
    closeWide();
    m_wide = std::make_shared<TextChunk>();
    m_wide->wide = true;
    // Room for the chunk and the last unit that may not be cut from it; small texts get what they need.
    m_wide->units.reserve(size_t(qMin(kChunkTarget, length) + 1));
}

bool TextStore::Builder::wideIsFull() const
{
    const char16_t last = m_wide->units.empty() ? 0 : m_wide->units.back();
    return m_wide->length() >= kChunkTarget && last != u'\r' && !QChar::isHighSurrogate(last);
}

qsizetype TextStore::Builder::compactTake(qsizetype remaining)
{
    // A full chunk is closed, unless it ends in a CR whose LF must join it.
    if (openCompactLength() >= kChunkTarget && m_block->data[m_blockUsed - 1] != '\r')
        closeCompact();
    return qMin(remaining, qMax<qsizetype>(1, kChunkTarget - openCompactLength()));
}

void TextStore::Builder::appendCompact(const char *bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length;) {
        if (m_wide) {
            // Into UTF-16 while the open chunk is: text in another script mixes with ASCII.
            if (wideIsFull()) {
                closeWide();
                continue;
            }
            qsizetype stop = qMin(length, i + qMax<qsizetype>(1, kChunkTarget - m_wide->length()));
            if (stop < length && bytes[stop - 1] == '\r')
                ++stop;
            for (; i < stop; ++i) {
                if (bytes[i] == '\r')
                    m_wide->breaks.push_back(quint16(m_wide->units.size()));
                m_wide->units.push_back(Windows1252::toUnicode(uchar(bytes[i])));
                ++m_size;
            }
            continue;
        }
        qsizetype take = compactTake(length - i);
        if (i + take < length && bytes[i + take - 1] == '\r')
            ++take;
        char *out = compactRoom(take);
        if (m_openStart < 0)
            m_openStart = m_blockUsed;
        std::memcpy(out, bytes + i, size_t(take));
        m_openBreakCount = recordBreaks(out, take, openCompactLength(), openBreaks(), m_openBreakCount);
        m_blockUsed += take;
        m_size += take;
        i += take;
    }
}

char *TextStore::Builder::room(qsizetype length)
{
    closeWide();
    return compactRoom(length);
}

qsizetype TextStore::Builder::written(qsizetype length)
{
    const char *at = m_block->data + m_blockUsed;
    for (qsizetype i = 0; i < length;) {
        qsizetype take = compactTake(length - i);
        if (i + take < length && at[i + take - 1] == '\r')
            ++take;
        if (m_openStart < 0)
            m_openStart = m_blockUsed;
        const qsizetype base = openCompactLength() - i;
        quint16 *const breaks = openBreaks();
        const qsizetype end = LineBreaks::plainRunEnd(at, i, i + take, true, [this, base, breaks](qsizetype cr) {
            breaks[m_openBreakCount++] = quint16(base + cr);
        });
        m_blockUsed += end - i;
        m_size += end - i;
        if (end < i + take)
            return end;
        i = end;
    }
    return length;
}

qsizetype TextStore::Builder::appendInPlace(const char *bytes, qsizetype length, std::shared_ptr<const void> owner)
{
    // Fewer bytes than this become a chunk only of the copied kind: a chunk of a line each would
    // cost more than it saves.
    constexpr qsizetype kShortest = 4096;
    const qsizetype looked = qMin(length, kShortest);
    if (LineBreaks::plainRunEnd(bytes, 0, looked, true) < looked)
        return 0;
    closeCompact();
    closeWide();
    auto block = std::make_shared<TextBlock>(bytes, length, std::move(owner));
    std::vector<quint16> breaks;
    for (qsizetype i = 0; i < length;) {
        qsizetype take = qMin(length - i, kChunkTarget);
        if (i + take < length && bytes[i + take - 1] == '\r')
            ++take;
        breaks.clear();
        const qsizetype end = LineBreaks::plainRunEnd(bytes, i, i + take, true, [&breaks, i](qsizetype cr) {
            breaks.push_back(quint16(cr - i));
        });
        if (end > i) {
            auto chunk = std::make_shared<TextChunk>();
            chunk->bytes = QByteArray::fromRawData(bytes + i, end - i);
            chunk->block = block;
            chunk->breaks = breaks;
            m_chunks.push_back(std::move(chunk));
            m_size += end - i;
        }
        if (end < i + take)
            return end;
        i = end;
    }
    return length;
}

void TextStore::Builder::appendUtf16(const char16_t *units, qsizetype length)
{
    for (qsizetype i = 0; i < length;) {
        if (m_wide) {
            if (wideIsFull()) {
                closeWide(); // the next chunk is compact again while its characters allow
                continue;
            }
            qsizetype stop = qMin(length, i + qMax<qsizetype>(1, kChunkTarget - m_wide->length()));
            // Neither a break nor a surrogate pair is cut between two chunks.
            if (stop < length && (units[stop - 1] == u'\r' || QChar::isHighSurrogate(units[stop - 1])))
                ++stop;
            recordWideBreaks(units + i, stop - i, m_wide->length(), m_wide->breaks);
            m_wide->units.append(units + i, units + stop);
            m_size += stop - i;
            i = stop;
            continue;
        }
        // Compact while the characters have a byte.
        qsizetype take = compactTake(length - i);
        if (i + take < length && units[i + take - 1] == u'\r')
            ++take;
        char *out = compactRoom(take);
        if (m_openStart < 0)
            m_openStart = m_blockUsed;
        const qsizetype open = openCompactLength();
        qsizetype k = 0;
        for (; k < take; ++k) {
            const int byte = Windows1252::toByte(units[i + k]);
            if (byte < 0)
                break;
            if (byte == '\r')
                openBreaks()[m_openBreakCount++] = quint16(open + k);
            out[k] = char(byte);
        }
        m_blockUsed += k;
        m_size += k;
        i += k;
        if (k == take)
            continue;
        // A character the compact code lacks. A short compact chunk before it becomes UTF-16 with
        // it, so that one such character does not leave a sliver of a chunk; a longer one ends there.
        const qsizetype have = openCompactLength();
        if (have > 0 && have <= kChunkTarget / 8) {
            const char *held = m_block->data + m_openStart;
            std::vector<quint16> breaks(m_openBreaks.get(), m_openBreaks.get() + m_openBreakCount);
            m_blockUsed = m_openStart; // the block's space is used again
            m_openStart = -1;
            m_openBreakCount = 0;
            openWide(have + length - i);
            for (qsizetype n = 0; n < have; ++n)
                m_wide->units.push_back(Windows1252::toUnicode(uchar(held[n])));
            m_wide->breaks = std::move(breaks);
        } else {
            openWide(length - i);
        }
    }
}

void TextStore::Builder::append(Builder &&other)
{
    closeCompact();
    closeWide();
    other.closeCompact();
    other.closeWide();
    m_chunks.insert(m_chunks.end(), std::make_move_iterator(other.m_chunks.begin()),
                    std::make_move_iterator(other.m_chunks.end()));
    m_size += other.m_size;
    other.m_chunks.clear();
    other.m_size = 0;
}

TextStore TextStore::Builder::take()
{
    closeCompact();
    closeWide();
    TextStore store;
    store.m_chunks = std::move(m_chunks);
    store.reindex();
    m_chunks.clear();
    m_block.reset();
    m_supply.reset();
    m_blockUsed = 0;
    m_size = 0;
    m_expected = 0;
    return store;
}

// --- TextStore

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
    Builder builder;
    builder.expect(text.size());
    builder.append(text);
    return builder.take();
}

TextStore TextStore::fromCompact(const QByteArray &bytes)
{
    Builder builder;
    builder.expect(bytes.size());
    builder.appendCompact(bytes.constData(), bytes.size());
    return builder.take();
}

const char *TextStore::bytesOf(const TextChunk &chunk)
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
        held->bytes = QByteArray(held->bytes.constData(), held->bytes.size());
        held->block.reset();
    }
    return *held;
}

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
    QString result(end - start, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    forEachRun(start, end, [&out](const TextRun &run) {
        if (run.bytes) {
            for (qsizetype i = 0; i < run.length; ++i)
                *out++ = Windows1252::toUnicode(uchar(run.bytes[i]));
        } else {
            std::memcpy(out, run.utf16, size_t(run.length) * sizeof(char16_t));
            out += run.length;
        }
        return true;
    });
    return result;
}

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
            const qsizetype count = qMin(run.length - done, their.length - used);
            if (run.bytes && their.bytes) {
                same = std::memcmp(run.bytes + done, their.bytes + used, size_t(count)) == 0;
            } else {
                for (qsizetype i = 0; same && i < count; ++i) {
                    const char16_t mine = run.bytes ? Windows1252::toUnicode(uchar(run.bytes[done + i])) : run.utf16[done + i];
                    const char16_t its = their.bytes ? Windows1252::toUnicode(uchar(their.bytes[used + i]))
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

bool TextStore::isCompact() const
{
    return std::none_of(m_chunks.begin(), m_chunks.end(), [](const auto &chunk) { return chunk->wide; });
}

qsizetype TextStore::lineCount() const
{
    return m_breakCount + 1;
}

qsizetype TextStore::breakAt(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_breakCount);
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
    if (limit <= 0)
        return 0;
    const Place at = place(limit);
    const auto &breaks = m_chunks[size_t(at.chunk)]->breaks;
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
    removeRange(start, end);
    insertText(start, text);
}

void TextStore::removeRange(qsizetype start, qsizetype end)
{
    if (start == end)
        return;
    const Place first = place(start);
    const Place last = place(end);
    if (first.chunk == last.chunk || (last.offset == 0 && last.chunk == first.chunk + 1)) {
        const qsizetype breaks = editChunk(writable(first.chunk), first.offset, end - start, {});
        m_lengths.add(first.chunk, start - end);
        m_breaks.add(first.chunk, breaks);
        m_size -= end - start;
        m_breakCount += breaks;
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
    if (pos > 0)
        ++at.offset;
    const TextChunk &chunk = *m_chunks[size_t(at.chunk)];
    if (chunk.length() + text.size() <= kChunkLimit) {
        const qsizetype breaks = editChunk(writable(at.chunk), at.offset, 0, text);
        m_lengths.add(at.chunk, text.size());
        m_breaks.add(at.chunk, breaks);
        m_size += text.size();
        m_breakCount += breaks;
        return;
    }
    // Too long for one chunk: the chunk and the text are cut into new chunks.
    Builder builder;
    builder.expect(chunk.length() + text.size());
    const auto appendPart = [&builder, &chunk](qsizetype from, qsizetype to) {
        if (chunk.wide)
            builder.appendUtf16(chunk.units.data() + from, to - from);
        else
            builder.appendCompact(chunk.bytes.constData() + from, to - from);
    };
    appendPart(0, at.offset);
    builder.append(text);
    appendPart(at.offset, chunk.length());
    TextStore pieces = builder.take();
    m_chunks.erase(m_chunks.begin() + at.chunk);
    m_chunks.insert(m_chunks.begin() + at.chunk, pieces.m_chunks.begin(), pieces.m_chunks.end());
    reindex();
}

} // namespace editor
