#include "editor/TextStoreBuilder.h"

#include "codec/LineBreaks.h"
#include "codec/Windows1252.h"
#include "editor/TextBlock.h"
#include "editor/TextChunk.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace editor {

namespace {

constexpr qsizetype kChunkLimit = TextStore::kChunkLimit;
constexpr qsizetype kChunkTarget = TextStore::kChunkTarget;
constexpr qsizetype kLargestBlock = TextBlock::kLargest;
// A text of unknown size starts with a block this large, and each next block is twice the last.
constexpr qsizetype kFirstBlock = qsizetype(64) * 1024;
// A text at least this large has its blocks prepared on another thread.
constexpr qsizetype kSuppliedText = qsizetype(8) * 1024 * 1024;
// What a builder may move from one block to the next (an open chunk) and add past the expected
// size without a block of its own (breaks made CR LF).
constexpr qsizetype kBlockSlack = 4 * kChunkTarget;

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

TextStoreBuilder::TextStoreBuilder() = default;

quint16 *TextStoreBuilder::openBreaks()
{
    // A chunk holds at most kChunkLimit units, so at most that many CRs.
    if (!m_openBreaks)
        m_openBreaks.reset(new quint16[size_t(kChunkLimit) + 1]);
    return m_openBreaks.get();
}

void TextStoreBuilder::restart()
{
    // Blocks that no chunk uses any more are written again from their start.
    m_chunks.clear();
    m_wide.reset();
    m_openStart = -1;
    m_openBreakCount = 0;
    m_blockUsed = 0;
    m_size = 0;
}
TextStoreBuilder::~TextStoreBuilder() = default;
TextStoreBuilder::TextStoreBuilder(TextStoreBuilder &&other) noexcept = default;
TextStoreBuilder &TextStoreBuilder::operator=(TextStoreBuilder &&other) noexcept = default;

void TextStoreBuilder::expect(qsizetype units, bool spareCore)
{
    m_expected = units;
    m_supply.reset();
    if (units >= kSuppliedText && spareCore)
        m_supply = std::make_unique<TextBlockSupply>(units + kBlockSlack, kBlockSlack);
}

char *TextStoreBuilder::compactRoom(qsizetype length)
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

void TextStoreBuilder::closeCompact()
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

void TextStoreBuilder::closeWide()
{
    if (m_wide && m_wide->length() > 0)
        m_chunks.push_back(std::move(m_wide));
    m_wide.reset();
}

void TextStoreBuilder::openWide(qsizetype length)
{
    closeCompact();
    closeWide();
    m_wide = std::make_shared<TextChunk>();
    m_wide->wide = true;
    // Room for the chunk and the last unit that may not be cut from it; small texts get what they need.
    m_wide->units.reserve(size_t(qMin(kChunkTarget, length) + 1));
}

bool TextStoreBuilder::wideIsFull() const
{
    const char16_t last = m_wide->units.empty() ? 0 : m_wide->units.back();
    return m_wide->length() >= kChunkTarget && last != u'\r' && !QChar::isHighSurrogate(last);
}

qsizetype TextStoreBuilder::compactTake(qsizetype remaining)
{
    // A full chunk is closed, unless it ends in a CR whose LF must join it.
    if (openCompactLength() >= kChunkTarget && m_block->data[m_blockUsed - 1] != '\r')
        closeCompact();
    return qMin(remaining, qMax<qsizetype>(1, kChunkTarget - openCompactLength()));
}

void TextStoreBuilder::appendCompact(const char *bytes, qsizetype length)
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

char *TextStoreBuilder::room(qsizetype length)
{
    closeWide();
    return compactRoom(length);
}

qsizetype TextStoreBuilder::written(qsizetype length)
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

qsizetype TextStoreBuilder::appendInPlace(const char *bytes, qsizetype length, std::shared_ptr<const void> owner)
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

void TextStoreBuilder::appendUtf16(const char16_t *units, qsizetype length)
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

void TextStoreBuilder::append(TextStoreBuilder &&other)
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

TextStore TextStoreBuilder::take()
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

} // namespace editor
