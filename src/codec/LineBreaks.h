#pragma once
// The one rule for line breaks: every CR LF, lone CR and lone LF becomes the document's CR LF (so LF
// CR is two breaks), for text that comes in whole or in pieces.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace LineBreaks {

// What the rule makes of one unit: the unit itself, a CR LF, or nothing (the LF of a CR LF that was
// written at its CR). `afterCr` tells whether the unit before was a CR, and is set for the next.
enum class BreakStep { Keep, CrLf, Drop };

template <typename Unit>
constexpr BreakStep stepOf(Unit unit, bool &afterCr)
{
    if (unit == Unit('\n') && afterCr) {
        afterCr = false;
        return BreakStep::Drop;
    }
    afterCr = unit == Unit('\r');
    return unit == Unit('\r') || unit == Unit('\n') ? BreakStep::CrLf : BreakStep::Keep;
}

// Writes `count` units from `in` to `out` with their breaks made CR LF and returns the end of what was
// written; `out` needs room for twice the input. `afterCr` carries a CR at the end of one piece
// over to the next, whose LF then belongs to it.
template <typename Unit>
Unit *toCrLf(const Unit *in, qsizetype count, Unit *out, bool &afterCr)
{
    for (qsizetype i = 0; i < count; ++i) {
        switch (stepOf(in[i], afterCr)) {
        case BreakStep::Keep: *out++ = in[i]; break;
        case BreakStep::CrLf:
            *out++ = Unit('\r');
            *out++ = Unit('\n');
            break;
        case BreakStep::Drop: break;
        }
    }
    return out;
}

// A mask that is non-zero when a byte of `word` equals `value` (it may also mark a byte just above
// one that does: callers look at the marked word's bytes one by one).
inline std::uint64_t bytesEqual(std::uint64_t word, unsigned char value)
{
    const std::uint64_t ones = 0x0101010101010101ULL;
    const std::uint64_t x = word ^ (ones * value);
    return (x - ones) & ~x & (ones * 0x80);
}

// Calls `found(index)` for each CR and LF byte of data[0, count), in order, sixteen or eight bytes
// at a time where there is none; false as soon as `found` returns false.
template <typename Found>
bool forEachBreakByte(const char *data, qsizetype count, Found &&found)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= count; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        for (; mask; mask &= mask - 1) {
            if (!found(i + __builtin_ctz(mask)))
                return false;
        }
    }
#endif
    for (; i + 8 <= count; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        if (!(bytesEqual(word, '\r') | bytesEqual(word, '\n')))
            continue;
        for (qsizetype k = i; k < i + 8; ++k) {
            if ((data[k] == '\r' || data[k] == '\n') && !found(k))
                return false;
        }
    }
    for (; i < count; ++i) {
        if ((data[i] == '\r' || data[i] == '\n') && !found(i))
            return false;
    }
    return true;
}

// The end of the run from `from` that a decoder may take as it is: no NUL, every CR followed by its
// LF and every LF following its CR within the run, and, unless `highBytes`, no byte of 0x80 and
// more. Calls `onCr(index)` for each CR of the run, in order. Sixty-four bytes at a time.
template <typename OnCr>
[[nodiscard]] qsizetype plainRunEnd(const char *data, qsizetype from, qsizetype count, bool highBytes, OnCr &&onCr)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // The last byte of the block before was a CR: it is told once the next block shows its LF.
    std::uint64_t carry = 0;
    for (; i + 64 <= count; i += 64) {
        std::uint64_t nuls = 0, crs = 0, lfs = 0, highs = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 16 * part));
            const int shift = 16 * part;
            nuls |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)))) << shift;
            crs |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)))) << shift;
            lfs |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))) << shift;
            highs |= std::uint64_t(unsigned(_mm_movemask_epi8(bytes))) << shift;
        }
        const std::uint64_t lfsDue = (crs << 1) | carry;
        const std::uint64_t bad = nuls | (highBytes ? 0 : highs);
        std::uint64_t told = crs & ~(std::uint64_t(1) << 63);
        qsizetype end = -1;
        if (const std::uint64_t stops = bad | (lfs ^ lfsDue)) {
            const int first = __builtin_ctzll(stops);
            // A missing LF ends the run before its CR; anything else ends it where it stands.
            end = i + first - ((lfsDue >> first) & 1 && !((lfs >> first) & 1));
            told = end > i ? crs & (~std::uint64_t(0) >> (64 - (end - i))) : 0;
        }
        if (carry && end != i - 1)
            onCr(i - 1);
        for (; told; told &= told - 1)
            onCr(i + __builtin_ctzll(told));
        if (end >= 0)
            return end;
        carry = crs >> 63;
    }
    if (carry)
        --i; // the CR that ended the last block: it and its LF are looked at below
#endif
    for (; i < count; ++i) {
        const unsigned char byte = static_cast<unsigned char>(data[i]);
        if (byte == 0 || (!highBytes && byte >= 0x80) || byte == '\n')
            return i;
        if (byte == '\r') {
            if (i + 1 >= count || data[i + 1] != '\n')
                return i;
            onCr(i);
            ++i;
        }
    }
    return count;
}

[[nodiscard]] inline qsizetype plainRunEnd(const char *data, qsizetype from, qsizetype count, bool highBytes)
{
    return plainRunEnd(data, from, count, highBytes, [](qsizetype) {});
}

[[nodiscard]] inline QString toCrLf(QStringView text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text.toString();
    QString result(2 * text.size(), Qt::Uninitialized);
    bool afterCr = false;
    char16_t *begin = reinterpret_cast<char16_t *>(result.data());
    const char16_t *end = toCrLf(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), begin, afterCr);
    result.truncate(end - begin);
    return result;
}

} // namespace LineBreaks
