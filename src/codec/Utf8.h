#pragma once
// UTF-8's rules, written once: which bytes start a sequence and which may follow, the character of a
// whole sequence, and the bytes of a character. A valid sequence is never overlong, never a
// surrogate and never past U+10FFFF.

#include <QtGlobal>

namespace Utf8 {

[[nodiscard]] constexpr bool isContinuation(uchar byte)
{
    return (byte & 0xC0) == 0x80;
}

// How many bytes the sequence that `lead` starts has (1 for ASCII), or 0 for a byte that starts none.
[[nodiscard]] constexpr int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The range of the byte after `lead`: narrower than a continuation's after 0xE0 and 0xF0 (overlong
// forms), 0xED (surrogates) and 0xF4 (past U+10FFFF).
[[nodiscard]] constexpr uchar secondLow(uchar lead)
{
    return lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
}
[[nodiscard]] constexpr uchar secondHigh(uchar lead)
{
    return lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
}

// The bits a lead byte gives its character.
[[nodiscard]] constexpr char32_t leadBits(uchar lead, int length)
{
    return length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
}

// Whether bytes[at] and bytes[at + 1] are a whole two-byte sequence (the bytes must be there).
[[nodiscard]] constexpr bool isPair(const uchar *bytes, qsizetype at)
{
    return bytes[at] >= 0xC2 && bytes[at] <= 0xDF && isContinuation(bytes[at + 1]);
}
[[nodiscard]] constexpr char16_t pairCharacter(const uchar *bytes, qsizetype at)
{
    return char16_t(((bytes[at] & 0x1F) << 6) | (bytes[at + 1] & 0x3F));
}

// The character of the whole two- or three-byte sequence at bytes[at] (before `length`) and its
// length, or 0 for anything else: ASCII, a four-byte or cut sequence, a byte not valid there.
[[nodiscard]] constexpr int shortSequence(const uchar *bytes, qsizetype at, qsizetype length, char16_t &character)
{
    const uchar lead = bytes[at];
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < length && isContinuation(bytes[at + 1])) {
        character = pairCharacter(bytes, at);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && at + 2 < length && isContinuation(bytes[at + 2])
        && bytes[at + 1] >= secondLow(lead) && bytes[at + 1] <= secondHigh(lead)) {
        character = char16_t(((lead & 0x0F) << 12) | ((bytes[at + 1] & 0x3F) << 6) | (bytes[at + 2] & 0x3F));
        return 3;
    }
    return 0;
}

// A sequence taken one byte at a time, so that it may be cut across the ends of pieces.
class Sequence
{
public:
    enum class Step { Invalid, More, Whole };

    // Starts a sequence at `lead`, a byte of 0x80 or more; Invalid for one that starts none.
    Step start(uchar lead)
    {
        m_length = sequenceLength(lead);
        if (m_length < 2)
            return reset(Step::Invalid);
        m_lead = lead;
        m_have = 1;
        m_character = leadBits(lead, m_length);
        return Step::More;
    }

    // The next byte of the sequence started; at Whole, character() is its character.
    Step next(uchar byte)
    {
        const bool second = m_have == 1;
        if (second ? byte < secondLow(m_lead) || byte > secondHigh(m_lead) : !isContinuation(byte))
            return reset(Step::Invalid);
        m_character = (m_character << 6) | (byte & 0x3F);
        if (++m_have < m_length)
            return Step::More;
        m_have = 0;
        return Step::Whole;
    }

    // Whether a sequence is started and not yet whole.
    [[nodiscard]] bool pending() const { return m_have > 0; }
    [[nodiscard]] char32_t character() const { return m_character; }

private:
    Step reset(Step step)
    {
        m_have = 0;
        return step;
    }

    int m_length = 0;
    int m_have = 0;
    uchar m_lead = 0;
    char32_t m_character = 0;
};

// Writes the bytes of `character` (not a surrogate) to `out`, which has room for four; returns how many.
inline int encode(char32_t character, char *out)
{
    if (character < 0x80) {
        out[0] = char(character);
        return 1;
    }
    if (character < 0x800) {
        out[0] = char(0xC0 | (character >> 6));
        out[1] = char(0x80 | (character & 0x3F));
        return 2;
    }
    if (character < 0x10000) {
        out[0] = char(0xE0 | (character >> 12));
        out[1] = char(0x80 | ((character >> 6) & 0x3F));
        out[2] = char(0x80 | (character & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (character >> 18));
    out[1] = char(0x80 | ((character >> 12) & 0x3F));
    out[2] = char(0x80 | ((character >> 6) & 0x3F));
    out[3] = char(0x80 | (character & 0x3F));
    return 4;
}

} // namespace Utf8
