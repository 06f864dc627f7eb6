#include "core/Utf8Decoder.h"

#include "codec/Utf8Pairs.h"
#include "codec/Windows1252.h"

#include <type_traits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace TextEncoding {

namespace {

// How many bytes from `i` are ASCII other than controls, up to sixteen; writes those sixteen to
// `out` (as bytes or as units), which must have room for them.
template <typename Out>
int printableAscii(const uchar *bytes, qsizetype i, qsizetype length, Out *out)
{
#if defined(__SSE2__)
    if (i + 16 <= length) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        if constexpr (std::is_same_v<Out, char>) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), block);
        } else {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, _mm_setzero_si128()));
        }
        // Signed: 0x80 and more are negative, so one comparison finds them and the controls.
        const unsigned stops = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(block, _mm_set1_epi8(0x20))));
        return stops ? __builtin_ctz(stops) : 16;
    }
#endif
    int n = 0;
    for (; i + n < length && n < 16 && bytes[i + n] >= 0x20 && bytes[i + n] < 0x80; ++n)
        out[n] = Out(bytes[i + n]);
    return n;
}

} // namespace

Utf8Decoder::Utf8Decoder(TextSink &sink, qsizetype limit) : Decoder(sink, limit, true) {}

// The common text of a page straight into the writer, as Windows-1252 bytes or, once the writer's run
// is UTF-16, as units: ASCII, CR LF and whole two- and three-byte sequences. Stops where the
// general path must take over (a NUL, a lone CR or LF, any other sequence, and in a run of bytes a
// character Windows-1252 lacks); returns where.
template <typename Out>
qsizetype Utf8Decoder::decodeCommon(const uchar *bytes, qsizetype i, qsizetype length, Out *out)
{
    Out *const start = out;
    while (i < length) {
        const int plain = printableAscii(bytes, i, length, out);
        out += plain;
        i += plain;
        if (plain == 16 || i == length)
            continue;
        const uchar byte = bytes[i];
        if (byte == '\r' && i + 1 < length && bytes[i + 1] == '\n') {
            *out++ = Out('\r');
            *out++ = Out('\n');
            i += 2;
        } else if (byte < 0x20 && byte != 0 && byte != '\r' && byte != '\n') {
            *out++ = Out(byte);
            ++i;
        } else if (char16_t unit = 0; byte >= 0x80) {
            // Two-byte sequences one after the other: the words of a script, or Latin-1's
            // letters (U+00A0 and up, each its own byte); eight bytes a step with the ASCII between
            // them where the processor can, then one at a time.
            const qsizetype from = i;
            if constexpr (std::is_same_v<Out, char16_t>)
                i = Utf8Pairs::toUnits(bytes, i, length, out, m_multiByte);
            else
                i = Utf8Pairs::toLatin1(bytes, i, length, out, m_multiByte);
            if (i > from)
                continue;
            for (; i + 1 < length && Utf8::isPair(bytes, i); i += 2) {
                const char16_t pair = Utf8::pairCharacter(bytes, i);
                if constexpr (std::is_same_v<Out, char>) {
                    if (pair < 0xA0 || pair > 0xFF) // not its own byte
                        break;
                }
                *out++ = Out(pair);
            }
            if (i > from) {
                m_multiByte = true;
                continue;
            }
            const int count = Utf8::shortSequence(bytes, i, length, unit);
            if (count == 0)
                break;
            if constexpr (std::is_same_v<Out, char>) {
                const int code = unit >= 0xA0 && unit <= 0xFF ? unit : Windows1252::toByte(unit);
                if (code < 0)
                    break;
                *out++ = char(code);
            } else {
                *out++ = unit;
            }
            m_multiByte = true;
            i += count;
        } else {
            break;
        }
    }
    m_out.commit(out - start);
    return i;
}

void Utf8Decoder::decode(const char *data, qsizetype length, qsizetype fileOffset)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data);
    qsizetype i = 0;
    while (i < length && !m_invalid) {
        if (!m_sequence.pending()) {
            const qsizetype room = qMin(length - i, kReadPiece);
            const bool wide = m_out.wideWithRoom(room);
            qsizetype j = wide ? decodeCommon(bytes, i, i + room, m_out.wideSpace(room))
                               : decodeCommon(bytes, i, i + room, m_out.byteSpace(room));
            if (j == i && !wide && bytes[i] >= 0x80) // a character Windows-1252 lacks
                j = decodeCommon(bytes, i, i + room, m_out.wideSpace(room));
            if (j > i) {
                i = j;
                continue;
            }
            const uchar byte = bytes[i];
            if (byte == 0) {
                end(fileOffset + i);
                return;
            }
            if (byte < 0x80) {
                m_out.unit(byte);
                ++i;
                continue;
            }
            // A whole two- or three-byte sequence in the piece: what the common path left is rare.
            if (char16_t unit = 0; const int count = Utf8::shortSequence(bytes, i, length, unit)) {
                m_multiByte = true;
                m_out.unit(unit);
                i += count;
                continue;
            }
            if (m_sequence.start(byte) == Utf8::Sequence::Step::Invalid) {
                m_invalid = true;
                return;
            }
            ++i;
            continue;
        }
        switch (m_sequence.next(bytes[i++])) {
        case Utf8::Sequence::Step::Invalid: m_invalid = true; return;
        case Utf8::Sequence::Step::More: break;
        case Utf8::Sequence::Step::Whole:
            m_multiByte = true;
            if (const char32_t character = m_sequence.character(); character >= 0x10000) {
                m_out.unit(QChar::highSurrogate(character));
                m_out.unit(QChar::lowSurrogate(character));
            } else {
                m_out.unit(char16_t(character));
            }
            break;
        }
    }
}

} // namespace TextEncoding
