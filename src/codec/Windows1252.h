#pragma once
// The document's character set: Windows-1252, mapped byte for byte both ways, and the gate that keeps
// every other character out of the document.

#include <QByteArray>
#include <QString>

#include <array>

namespace Windows1252 {

// The characters of the bytes 0x80..0x9F; the rest of the code page is Latin-1. The five bytes the
// code page leaves unassigned stand for the C1 controls of the same value, so every byte survives a
// round trip.
inline constexpr std::array<char16_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte's character: one load a byte, where a test of the row would cost a branch, in the
// loops that turn a whole text's bytes into characters.
inline constexpr std::array<char16_t, 256> kCharacters = [] {
    std::array<char16_t, 256> characters = {};
    for (int byte = 0; byte < 256; ++byte)
        characters[size_t(byte)] = byte >= 0x80 && byte <= 0x9F ? kHighRow[size_t(byte - 0x80)] : char16_t(byte);
    return characters;
}();

// The character that a byte stands for.
[[nodiscard]] constexpr char16_t toUnicode(unsigned char byte)
{
    return kCharacters[byte];
}

// The byte for a character of the high row (see kHighRow), or -1.
[[nodiscard]] int highRowByte(char32_t character);

// The byte for a character, or -1 when Windows-1252 cannot hold it.
[[nodiscard]] inline int toByte(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return int(character);
    return highRowByte(character);
}

[[nodiscard]] QString decode(QByteArrayView bytes);

// A character that toByte rejects (none, for text that passed the gate) is written as the gate writes
// it, a decimal character reference, so nothing is lost or turned into '?'.
[[nodiscard]] QByteArray encode(const QString &text);

// Writes each character Windows-1252 cannot hold as a decimal character reference ("&#128512;"),
// so nothing is lost and what is shown is what will be saved. Returns the text unchanged otherwise.
[[nodiscard]] QString gate(const QString &text);

} // namespace Windows1252
