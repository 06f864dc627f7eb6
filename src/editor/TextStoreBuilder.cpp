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

// Records the offsets of the CRs of Windows-1252 bytes, counted from `base`, after the `count` in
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
void recordUtf16Breaks(const char16_t *units, qsizetype length, qsizetype base, std::vector<quint16> &breaks)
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
    m_utf16.reset();
    m_openStart = -1;
    m_openBreakCount = 0;
    m_blockUsed = 0;
    m_size = 0;
}
TextStoreBuilder::~TextStoreBuilder() = default;
TextStoreBuilder::TextStoreBuilder(TextStoreBuilder &&other) noexcept = default;
TextStoreBuilder &TextStoreBuilder::operator=(TextStoreBuilder &&other) noexcept = default;

void TextStoreBuilder::reserveAhead(qsizetype units, bool spareCore)
{
    m_expected = units;
    m_supply.reset();
    if (units >= kSuppliedText && spareCore)
        m_supply = std::make_unique<TextBlockSupply>(units + kBlockSlack, kBlockSlack);
}

char *TextStoreBuilder::windows1252Room(qsizetype length)
{
    const qsizetype open = openWindows1252Length();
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

void TextStoreBuilder::closeWindows1252()
{
    const qsizetype length = openWindows1252Length();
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

void TextStoreBuilder::closeUtf16()
{
    if (m_utf16 && m_utf16->length() > 0)
        m_chunks.push_back(std::move(m_utf16));
    m_utf16.reset();
}

void TextStoreBuilder::openUtf16(qsizetype length)
{
    closeWindows1252();
    closeUtf16();
    m_utf16 = std::make_shared<TextChunk>();
    m_utf16->wide = true;
    // Room for the chunk and the last unit that may not be cut from it; small texts get what they need.
    m_utf16->units.reserve(size_t(qMin(kChunkTarget, length) + 1));
}

bool TextStoreBuilder::utf16IsFull() const
{
    const char16_t last = m_utf16->units.empty() ? 0 : m_utf16->units.back();
    return m_utf16->length() >= kChunkTarget && last != u'\r' && !QChar::isHighSurrogate(last);
}

qsizetype TextStoreBuilder::windows1252Take(qsizetype remaining)
{
    // A full chunk is closed, unless it ends in a CR whose LF must join it.
    if (openWindows1252Length() >= kChunkTarget && m_block->data[m_blockUsed - 1] != '\r')
        closeWindows1252();
    return qMin(remaining, qMax<qsizetype>(1, kChunkTarget - openWindows1252Length()));
}

void TextStoreBuilder::appendWindows1252(const char *bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length;) {
        if (m_utf16) {
            // Into UTF-16 while the open chunk is: text in another script mixes with ASCII.
            if (utf16IsFull()) {
                closeUtf16();
                continue;
            }
            qsizetype stop = qMin(length, i + qMax<qsizetype>(1, kChunkTarget - m_utf16->length()));
            if (stop < length && bytes[stop - 1] == '\r')
                ++stop;
            for (; i < stop; ++i) {
                if (bytes[i] == '\r')
                    m_utf16->breaks.push_back(quint16(m_utf16->units.size()));
                m_utf16->units.push_back(Windows1252::toUnicode(uchar(bytes[i])));
                ++m_size;
            }
            continue;
        }
        qsizetype take = windows1252Take(length - i);
        if (i + take < length && bytes[i + take - 1] == '\r')
            ++take;
        char *out = windows1252Room(take);
        if (m_openStart < 0)
            m_openStart = m_blockUsed;
        std::memcpy(out, bytes + i, size_t(take));
        m_openBreakCount = recordBreaks(out, take, openWindows1252Length(), openBreaks(), m_openBreakCount);
        m_blockUsed += take;
        m_size += take;
        i += take;
    }
}

char *TextStoreBuilder::readingRoom(qsizetype length)
{
    closeUtf16();
    return windows1252Room(length);
}

qsizetype TextStoreBuilder::takeFromRoom(qsizetype length)
{
    const char *at = m_block->data + m_blockUsed;
    for (qsizetype i = 0; i < length;) {
        qsizetype take = windows1252Take(length - i);
        if (i + take < length && at[i + take - 1] == '\r')
            ++take;
        if (m_openStart < 0)
            m_openStart = m_blockUsed;
        const qsizetype base = openWindows1252Length() - i;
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
    closeWindows1252();
    closeUtf16();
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
        if (m_utf16) {
            if (utf16IsFull()) {
                closeUtf16(); // the next chunk is Windows-1252 again while its characters allow
                continue;
            }
            qsizetype stop = qMin(length, i + qMax<qsizetype>(1, kChunkTarget - m_utf16->length()));
            // Neither a break nor a surrogate pair is cut between two chunks.
            if (stop < length && (units[stop - 1] == u'\r' || QChar::isHighSurrogate(units[stop - 1])))
                ++stop;
            recordUtf16Breaks(units + i, stop - i, m_utf16->length(), m_utf16->breaks);
            m_utf16->units.append(units + i, units + stop);
            m_size += stop - i;
            i = stop;
            continue;
        }
        // Windows-1252 while the characters have a byte.
        qsizetype take = windows1252Take(length - i);
        if (i + take < length && units[i + take - 1] == u'\r')
            ++take;
        char *out = windows1252Room(take);
        if (m_openStart < 0)
            m_openStart = m_blockUsed;
        const qsizetype open = openWindows1252Length();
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
        // A character Windows-1252 lacks. A short Windows-1252 chunk before it becomes UTF-16 with
        // it, so that one such character does not leave a sliver of a chunk; a longer one ends there.
        const qsizetype have = openWindows1252Length();
        if (have > 0 && have <= kChunkTarget / 8) {
            const char *held = m_block->data + m_openStart;
            std::vector<quint16> breaks(m_openBreaks.get(), m_openBreaks.get() + m_openBreakCount);
            m_blockUsed = m_openStart; // the block's space is used again
            m_openStart = -1;
            m_openBreakCount = 0;
            openUtf16(have + length - i);
            for (qsizetype n = 0; n < have; ++n)
                m_utf16->units.push_back(Windows1252::toUnicode(uchar(held[n])));
            m_utf16->breaks = std::move(breaks);
        } else {
            openUtf16(length - i);
        }
    }
}

void TextStoreBuilder::append(TextStoreBuilder &&other)
{
    closeWindows1252();
    closeUtf16();
    other.closeWindows1252();
    other.closeUtf16();
    m_chunks.insert(m_chunks.end(), std::make_move_iterator(other.m_chunks.begin()),
                    std::make_move_iterator(other.m_chunks.end()));
    m_size += other.m_size;
    other.m_chunks.clear();
    other.m_size = 0;
}

TextStore TextStoreBuilder::take()
{
    closeWindows1252();
    closeUtf16();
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
