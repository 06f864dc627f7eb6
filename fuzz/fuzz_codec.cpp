// The gate and the Windows-1252 codec on any text: what passes the gate encodes without loss and
// without a '?' of its own, and its character references stand for exactly the characters kept out.

#include "FileFormat.h"
#include "FuzzCheck.h"

#include "core/TextEncoder.h"
#include "core/TextEncoding.h"
#include "core/TextReading.h"
#include "codec/Windows1252.h"

#include <cstdint>

namespace {

// Any UTF-16, lone surrogates included, from the input's byte pairs.
QString utf16From(const uint8_t *data, size_t size)
{
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

// Reads each "&#N;" back as the character it names (a lone surrogate stays one code unit).
QString ungated(const QString &text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char(';'), i);
        if (text.mid(i, 2) == QLatin1String("&#") && end > i + 2) {
            bool number = false;
            const uint code = text.mid(i + 2, end - i - 2).toUInt(&number);
            FUZZ_CHECK(number);
            if (code > 0xFFFF)
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            else
                out += QChar(char16_t(code));
            i = end + 1;
        } else {
            out += text.at(i++);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Every byte string is a Windows-1252 text that encodes back to itself.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    FUZZ_CHECK(Windows1252::encode(Windows1252::decode(bytes)) == bytes);

    const QString input = utf16From(data, size);
    const QString gated = Windows1252::gate(input);
    for (const QChar ch : gated)
        FUZZ_CHECK(Windows1252::toByte(ch.unicode()) >= 0);
    FUZZ_CHECK(Windows1252::gate(gated) == gated);

    const QByteArray encoded = Windows1252::encode(gated);
    FUZZ_CHECK(encoded.count('?') == input.count(QLatin1Char('?')));
    FUZZ_CHECK(Windows1252::decode(encoded) == gated);

    bool allEncodable = true;
    for (const QChar ch : input)
        allEncodable = allEncodable && Windows1252::toByte(ch.unicode()) >= 0;
    if (allEncodable)
        FUZZ_CHECK(gated == input);
    // Without a '&' of the input's own, every reference is the gate's and names what it replaced.
    if (!input.contains(QLatin1Char('&')))
        FUZZ_CHECK(ungated(gated) == input);

    // Every encoding: what a document in it holds (breaks CR LF, up to a U+0000) comes back from its
    // bytes exactly, both in the encoding and found on its own.
    for (const TextEncoding::Encoding encoding : TextEncoding::kAll) {
        QString text = TextEncoding::admit(encoding, input);
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0)
            text.truncate(nul);
        bool loneSurrogate = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            else if (text.at(i).isSurrogate())
                loneSurrogate = true;
        }
        const QByteArray bytes = TextEncoding::encode(encoding, text);
        const std::optional<TextEncoding::Decoded> forced = TextEncoding::decode(bytes, encoding);
        FUZZ_CHECK(forced);
        // UTF-8 writes a lone surrogate as a reference, the one character it changes; and a UTF-8
        // text without a mark that starts with U+FEFF reads back as one that has the mark.
        const bool utf8 = encoding == TextEncoding::Encoding::Utf8 || encoding == TextEncoding::Encoding::Utf8Bom;
        const bool exact = !(utf8 && loneSurrogate)
                           && !(encoding == TextEncoding::Encoding::Utf8 && text.startsWith(QChar(0xFEFF)));
        if (exact)
            FUZZ_CHECK(forced->text == text);
        // Found on its own, it may be taken for another encoding (Windows-1252 bytes that happen to
        // be UTF-8, a text that starts as a byte order mark does): then too not a byte is lost, and
        // taken for its own it is the same text.
        const std::optional<TextEncoding::Decoded> found = TextEncoding::decode(bytes);
        FUZZ_CHECK(found);
        FUZZ_CHECK(TextEncoding::encode(found->encoding, found->text) == bytes);
        if (found->encoding == encoding)
            FUZZ_CHECK(found->text == forced->text);
    }

    // Any bytes are read as something, and written back in that encoding they are the same bytes,
    // with breaks made CR LF and the text cut at a NUL character.
    const std::optional<TextEncoding::Decoded> read = TextEncoding::decode(bytes);
    FUZZ_CHECK(read);
    const QByteArray written = TextEncoding::encode(read->encoding, read->text);
    const std::optional<TextEncoding::Decoded> again = TextEncoding::decode(written, read->encoding);
    FUZZ_CHECK(again && again->text == read->text);
    if (read->encoding != TextEncoding::Encoding::Utf16LE && read->encoding != TextEncoding::Encoding::Utf16BE)
        FUZZ_CHECK(written == normalisedFile(bytes, "\r\n"));
    return 0;
}
