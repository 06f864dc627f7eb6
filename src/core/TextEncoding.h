#pragma once
// The encodings a document is read and written in, and their names. Reading is TextReading.h
// (detection EncodingDetection.h), writing TextEncoder.h.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace TextEncoding {

// UTF-16 comes with its byte order mark (Utf16LE, Utf16BE) or without one, as some files come.
enum class Encoding { Windows1252, Utf8, Utf8Bom, Utf16LE, Utf16BE, Utf16LENoMark, Utf16BENoMark };

// How many bytes one read of a file takes, and the most a decoded run holds.
inline constexpr qsizetype kReadPiece = qsizetype(1) * 1024 * 1024;
// A Windows-1252 or UTF-8 file at least this large is read in parts at once, on as many threads.
inline constexpr qsizetype kPartedText = qsizetype(4) * 1024 * 1024;

inline constexpr std::array<Encoding, 7> kAll = {Encoding::Windows1252,   Encoding::Utf8,   Encoding::Utf8Bom,
                                                 Encoding::Utf16LE,       Encoding::Utf16BE, Encoding::Utf16LENoMark,
                                                 Encoding::Utf16BENoMark};

// Whether `encoding` is UTF-16 in either order, with a mark or without; and whether it is the
// little-endian order.
[[nodiscard]] constexpr bool isUtf16(Encoding encoding)
{
    return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE || encoding == Encoding::Utf16LENoMark
           || encoding == Encoding::Utf16BENoMark;
}
[[nodiscard]] constexpr bool isLittleEndian(Encoding encoding)
{
    return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16LENoMark;
}

// As the status bar and the menus show it: "Windows-1252", "UTF-8", "UTF-8 com BOM", "UTF-16 LE",
// "UTF-16 LE sem BOM", ...
[[nodiscard]] QString name(Encoding encoding);
// The byte order mark written at the start of a file (none for Windows-1252, UTF-8 and UTF-16 without one).
[[nodiscard]] QByteArray byteOrderMark(Encoding encoding);
// A short stable key for files that record an encoding ("windows-1252", "utf-8", "utf-8-bom", ...).
[[nodiscard]] QByteArray key(Encoding encoding);
[[nodiscard]] std::optional<Encoding> fromKey(QByteArrayView key);

// What comes in through the gate of a document in `encoding`: every break CR LF; in Windows-1252
// each character the code page lacks written as a decimal character reference ("&#128512;").
[[nodiscard]] QString admit(Encoding encoding, QStringView text);

} // namespace TextEncoding
