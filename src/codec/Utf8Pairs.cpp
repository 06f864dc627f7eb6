#include "codec/Utf8Pairs.h"

#include <array>
#include <cstdint>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define ORVEL_UTF8_PAIRS 1
#endif

namespace Utf8Pairs {

#if defined(ORVEL_UTF8_PAIRS)

namespace {

// For each set of kept lanes of eight (bit k: lane k is kept), the byte shuffle that moves the kept
// 16-bit lanes to the front in order, and how many they are.
struct Gather
{
    alignas(16) std::array<std::array<uint8_t, 16>, 256> units{};
    alignas(16) std::array<std::array<uint8_t, 16>, 256> bytes{};
    std::array<uint8_t, 256> count{};
};

constexpr Gather makeGather()
{
    Gather gather;
    for (unsigned keep = 0; keep < 256; ++keep) {
        unsigned n = 0;
        for (unsigned lane = 0; lane < 8; ++lane) {
            if (keep & (1u << lane)) {
                gather.units[keep][2 * n] = uint8_t(2 * lane);
                gather.units[keep][2 * n + 1] = uint8_t(2 * lane + 1);
                gather.bytes[keep][n] = uint8_t(lane);
                ++n;
            }
        }
        for (unsigned rest = n; rest < 8; ++rest) { // past the kept ones: zero
            gather.units[keep][2 * rest] = gather.units[keep][2 * rest + 1] = 0x80;
            gather.bytes[keep][rest] = 0x80;
        }
        for (unsigned rest = 8; rest < 16; ++rest)
            gather.bytes[keep][rest] = 0x80;
        gather.count[keep] = uint8_t(n);
    }
    return gather;
}

constexpr Gather kGather = makeGather();

// One step over the eight bytes at `p` (sixteen readable): the eight 16-bit characters whose lanes
// are kept (a lead byte's lane holds its sequence's character, a continuation's lane is dropped),
// the kept lanes, and how many bytes the step takes (eight, or nine when the eighth byte is a lead
// whose continuation is the ninth); 0 where a byte is anything else.
struct Step
{
    __m128i units;
    unsigned keep;
    int length;
    bool pairs;
};

__attribute__((target("ssse3"))) inline Step step(const uchar *p)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    // Signed comparisons: the bytes from 0x80 on are negative.
    const __m128i ascii = _mm_cmpgt_epi8(x, _mm_set1_epi8(0x1F));
    const __m128i continuation = _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0x80)));
    // 0xC2..0xDF: 0xC0..0xDF without 0xC0 and 0xC1, which would be overlong.
    const __m128i lead = _mm_andnot_si128(
        _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(char(0xFE))), _mm_set1_epi8(char(0xC0))),
        _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0xC0))));
    const unsigned leads = unsigned(_mm_movemask_epi8(lead));
    const unsigned continuations = unsigned(_mm_movemask_epi8(continuation));
    const unsigned known = unsigned(_mm_movemask_epi8(ascii)) | leads | continuations;
    const unsigned window = (leads & 0x80) ? 0x1FF : 0xFF;
    // Every byte known, and the continuations exactly the bytes after the leads.
    if ((known & window) != window || (continuations & window) != ((leads << 1) & window))
        return {_mm_setzero_si128(), 0, 0, false};
    const __m128i zero = _mm_setzero_si128();
    const __m128i here = _mm_unpacklo_epi8(x, zero);
    const __m128i next = _mm_unpacklo_epi8(_mm_srli_si128(x, 1), zero);
    const __m128i pair = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(here, _mm_set1_epi16(0x1F)), 6),
                                      _mm_and_si128(next, _mm_set1_epi16(0x3F)));
    const __m128i isLead = _mm_unpacklo_epi8(lead, lead);
    // A continuation's lane, dropped, holds 0, so that checks of every lane pass it.
    const __m128i isContinuation = _mm_unpacklo_epi8(continuation, continuation);
    const __m128i units = _mm_andnot_si128(
        isContinuation, _mm_or_si128(_mm_and_si128(isLead, pair), _mm_andnot_si128(isLead, here)));
    return {units, ~continuations & 0xFF, (leads & 0x80) ? 9 : 8, (leads & 0xFF) != 0};
}

bool hasSsse3()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3");
}

// Steps on while they decode, into UTF-16 units or, while every character is its own byte, bytes.
template <typename Out>
__attribute__((target("ssse3"))) qsizetype bySteps(const uchar *bytes, qsizetype at, qsizetype length, Out *&out,
                                                   bool &pairs)
{
    // Locals: stores through `out` could otherwise be taken to change `out` itself.
    Out *to = out;
    bool sawPairs = false;
    while (at + 16 <= length) {
        const Step s = step(bytes + at);
        if (s.length == 0)
            break;
        if constexpr (std::is_same_v<Out, char16_t>) {
            const __m128i gathered = _mm_shuffle_epi8(
                s.units, _mm_load_si128(reinterpret_cast<const __m128i *>(kGather.units[s.keep].data())));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to), gathered);
        } else {
            // Every character below U+0080 or in U+00A0..U+00FF: its own byte.
            const __m128i latin = _mm_or_si128(_mm_cmplt_epi16(s.units, _mm_set1_epi16(0x80)),
                                               _mm_and_si128(_mm_cmpgt_epi16(s.units, _mm_set1_epi16(0x9F)),
                                                             _mm_cmplt_epi16(s.units, _mm_set1_epi16(0x100))));
            if (unsigned(_mm_movemask_epi8(latin)) != 0xFFFF)
                break;
            const __m128i packed = _mm_packus_epi16(s.units, s.units);
            const __m128i gathered = _mm_shuffle_epi8(
                packed, _mm_load_si128(reinterpret_cast<const __m128i *>(kGather.bytes[s.keep].data())));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(to), gathered);
        }
        to += kGather.count[s.keep];
        at += s.length;
        sawPairs |= s.pairs;
    }
    out = to;
    pairs = pairs || sawPairs;
    return at;
}

} // namespace

// Plain functions: nothing of the steps' instruction set may run before the processor is known.
bool available()
{
    static const bool supported = hasSsse3();
    return supported;
}

qsizetype toUnits(const uchar *bytes, qsizetype at, qsizetype length, char16_t *&out, bool &pairs)
{
    return available() ? bySteps(bytes, at, length, out, pairs) : at;
}

qsizetype toLatin1(const uchar *bytes, qsizetype at, qsizetype length, char *&out, bool &pairs)
{
    return available() ? bySteps(bytes, at, length, out, pairs) : at;
}

#else

bool available()
{
    return false;
}

qsizetype toUnits(const uchar *, qsizetype at, qsizetype, char16_t *&, bool &)
{
    return at;
}

qsizetype toLatin1(const uchar *, qsizetype at, qsizetype, char *&, bool &)
{
    return at;
}

#endif

} // namespace Utf8Pairs
