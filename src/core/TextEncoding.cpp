/*
 * Ties each encoding to its display name, stored key and byte order mark, and fits incoming text
 * to a document's encoding. The switches have no default, so a compiler can warn when a new
 * enumerator is left out; the empty returns after them serve values outside the enumeration.
 */
#include "core/TextEncoding.h"

#include "codec/LineBreaks.h"
#include "codec/Windows1252.h"

namespace TextEncoding {

QString name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252: return QStringLiteral("Windows-1252");
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf8Bom: return QStringLiteral("UTF-8 com BOM");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    case Encoding::Utf16LENoMark: return QStringLiteral("UTF-16 LE sem BOM");
    case Encoding::Utf16BENoMark: return QStringLiteral("UTF-16 BE sem BOM");
    }
    return {};
}

// Each mark is U+FEFF in the encoding's own bytes, hence FF FE in little-endian order and FE FF in
// big-endian.
QByteArray byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252:
    case Encoding::Utf8:
    case Encoding::Utf16LENoMark:
    case Encoding::Utf16BENoMark: return {};
    case Encoding::Utf8Bom: return QByteArrayLiteral("\xEF\xBB\xBF");
    case Encoding::Utf16LE: return QByteArrayLiteral("\xFF\xFE");
    case Encoding::Utf16BE: return QByteArrayLiteral("\xFE\xFF");
    }
    return {};
}

// Changing a key would leave files that recorded the old one unrecognised by fromKey.
QByteArray key(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252: return QByteArrayLiteral("windows-1252");
    case Encoding::Utf8: return QByteArrayLiteral("utf-8");
    case Encoding::Utf8Bom: return QByteArrayLiteral("utf-8-bom");
    case Encoding::Utf16LE: return QByteArrayLiteral("utf-16le");
    case Encoding::Utf16BE: return QByteArrayLiteral("utf-16be");
    case Encoding::Utf16LENoMark: return QByteArrayLiteral("utf-16le-no-bom");
    case Encoding::Utf16BENoMark: return QByteArrayLiteral("utf-16be-no-bom");
    }
    return {};
}

std::optional<Encoding> fromKey(QByteArrayView text)
{
    // Searches key() backwards, so an encoding missing from kAll is never found. The match is
    // exact: "UTF-8" in capitals gives nothing.
    for (const Encoding encoding : kAll) {
        if (key(encoding) == text)
            return encoding;
    }
    return std::nullopt;
}

QString admit(Encoding encoding, QStringView text)
{
    // Only Windows-1252 needs its characters replaced; for the others just the breaks change.
    if (encoding == Encoding::Windows1252)
        return LineBreaks::toCrLf(Windows1252::gate(text.toString()));
    return LineBreaks::toCrLf(text);
}

} // namespace TextEncoding
