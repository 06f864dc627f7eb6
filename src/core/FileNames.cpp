/*
 * Converts names between bytes and UTF-16 so that decode followed by encode gives the same bytes
 * back. A byte that fits no valid sequence travels as a lone low surrogate, and absolutePath
 * decodes the working folder in the same way, so its result can go to encode too.
 */
#include "core/FileNames.h"

#include "codec/Utf8.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace FileNames {

namespace {

// Added to the byte: 0xE9 becomes U+DCE9. ASCII is decoded before this is used, so kept units
// start at U+DC80.
constexpr char16_t kKeptByte = 0xDC00;

bool isKeptByte(char16_t unit)
{
    return unit >= kKeptByte + 0x80 && unit <= kKeptByte + 0xFF;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype at = 0; at < size;) {
        const uchar lead = data[at];
        if (lead < 0x80) {
            name += QChar(lead);
            ++at;
            continue;
        }
        Utf8::Sequence sequence;
        Utf8::Sequence::Step step = sequence.start(lead);
        qsizetype next = at + 1;
        while (step == Utf8::Sequence::Step::More && next < size)
            step = sequence.next(data[next++]);
        // A sequence cut by the end of the name is still at More here, so its lead is kept like an
        // invalid one.
        if (step == Utf8::Sequence::Step::Whole) {
            const char32_t character = sequence.character();
            name += QString::fromUcs4(&character, 1);
            at = next;
        } else {
            // Only the lead is kept as it is: what followed it is read afresh.
            name += QChar(char16_t(kKeptByte + lead));
            ++at;
        }
    }
    return name;
}

QByteArray encode(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype at = 0; at < name.size(); ++at) {
        const char16_t unit = name.at(at).unicode();
        char32_t character = unit;
        // Pairs are tested before kept bytes, because the low half of a real pair can fall in the
        // same range: U+1F480 is D83D DC80, and its DC80 must not become the byte 0x80.
        if (QChar::isHighSurrogate(unit) && at + 1 < name.size() && name.at(at + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(unit, name.at(++at).unicode());
        } else if (isKeptByte(unit)) {
            bytes += char(unit - kKeptByte);
            continue;
        } else if (QChar::isSurrogate(unit)) {
            character = QChar::ReplacementCharacter; // as Qt writes a lone surrogate
        }
        char out[4];
        bytes.append(out, Utf8::encode(character, out));
    }
    return bytes;
}

bool spelledByQt(const QString &name)
{
    return std::none_of(name.begin(), name.end(), [](QChar c) { return isKeptByte(c.unicode()); });
}

QString absolutePath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    QString folder;
    // With a null buffer getcwd allocates the result itself, so it must be released with free.
    if (char *working = ::getcwd(nullptr, 0)) {
        folder = decode(working);
        std::free(working);
    }
    return QDir::cleanPath(folder + QLatin1Char('/') + path);
}

} // namespace FileNames
