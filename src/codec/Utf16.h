#pragma once
// UTF-16 as bytes, in either order: the unit of two bytes, and the two bytes of a unit.

#include <QByteArrayView>
#include <QString>

namespace Utf16 {

enum class ByteOrder { LittleEndian, BigEndian };

[[nodiscard]] constexpr char16_t unit(uchar first, uchar second, ByteOrder order)
{
    return order == ByteOrder::LittleEndian ? char16_t(first | (second << 8)) : char16_t((first << 8) | second);
}

// Writes the two bytes of `unit` to `out`.
inline void put(char16_t unit, char *out, ByteOrder order)
{
    const bool little = order == ByteOrder::LittleEndian;
    out[0] = char(little ? unit & 0xFF : unit >> 8);
    out[1] = char(little ? unit >> 8 : unit & 0xFF);
}

// The units of `bytes` exactly as they are, lone surrogates and NULs included; an odd last byte is
// no unit.
[[nodiscard]] inline QString decode(QByteArrayView bytes, ByteOrder order)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = unit(uchar(bytes[2 * i]), uchar(bytes[2 * i + 1]), order);
    return text;
}

} // namespace Utf16
