/*
 * Converts text between Unicode and single bytes through the header's table, and rewrites what the
 * table lacks as decimal references. Decoding is one lookup a byte. Encoding asks toByte about
 * each character and, at the first one refused, starts over on the gated text. The gate's output
 * holds nothing toByte refuses, so that second pass runs to its end.
 */
#include "codec/Windows1252.h"

namespace Windows1252 {

int highRowByte(char32_t character)
{
    // The high row's other characters lie in U+0152..U+02DC and U+2013..U+2122.
    if (character > 0x9F && (character < 0x152 || (character > 0x2DC && character < 0x2013) || character > 0x2122))
        return -1;
    // The index gives the byte: U+20AC is entry 0, so 0x80.
    for (std::size_t i = 0; i < kHighRow.size(); ++i) {
        if (kHighRow[i] == character)
            return int(0x80 + i);
    }
    return -1;
}

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(toUnicode(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray encode(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar ch : text) {
        const int byte = toByte(ch.unicode());
        // Whatever slipped past the gate is written as the gate would have written it, never as '?'.
        if (byte < 0)
            return encode(gate(text));
        *out++ = static_cast<char>(byte);
    }
    return bytes;
}

QString gate(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && toByte(text.at(i).unicode()) >= 0)
        ++i;
    if (i == text.size())
        return text;

    QString result = text.left(i);
    while (i < text.size()) {
        char32_t code = text.at(i).unicode();
        qsizetype width = 1;
        // A surrogate pair makes one reference: D83D DE00 gives "&#128512;". A lone surrogate is
        // written by its own value.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        if (toByte(code) >= 0)
            result += text.at(i);
        else
            result += QStringLiteral("&#%1;").arg(quint32(code));
        i += width;
    }
    return result;
}

} // namespace Windows1252
