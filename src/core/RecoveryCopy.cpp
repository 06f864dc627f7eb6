#include "core/RecoveryCopy.h"

#include "core/TextEncoder.h"

#include "codec/Utf16.h"
#include "codec/Windows1252.h"
#include "core/FileNames.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCryptographicHash>

namespace {

// Copies of the first format hold Windows-1252 text and no encoding field, those of the second no
// file identity; they are still read.
const QByteArray kMagicWindows1252 = QByteArrayLiteral("OrvelHTML-recovery/1");
const QByteArray kMagicEncoding = QByteArrayLiteral("OrvelHTML-recovery/2");
const QByteArray kMagic = QByteArrayLiteral("OrvelHTML-recovery/3");

// "size:modified:inode", each a decimal number, or "-" for none.
QByteArray identityField(const std::optional<RecoveryCopy::FileIdentity> &identity)
{
    if (!identity)
        return QByteArrayLiteral("-");
    return QByteArray::number(identity->size) + ':' + QByteArray::number(identity->modifiedNs) + ':'
           + QByteArray::number(identity->inode);
}

// Nothing in `identity` when the field says none; false when it is not one of ours.
bool parseIdentity(const QByteArray &field, std::optional<RecoveryCopy::FileIdentity> &identity)
{
    identity.reset();
    if (field == "-")
        return true;
    const QByteArrayList parts = field.split(':');
    if (parts.size() != 3)
        return false;
    bool sized = false, dated = false, numbered = false;
    const RecoveryCopy::FileIdentity parsed{parts.at(0).toLongLong(&sized), parts.at(1).toLongLong(&dated),
                                            parts.at(2).toULongLong(&numbered)};
    if (!sized || !dated || !numbered || parsed.size < 0)
        return false;
    identity = parsed;
    return true;
}

} // namespace

namespace RecoveryCopy {

// Integrity, not secrecy: a torn or damaged copy must not pass for the user's text.
QByteArray digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

QByteArray header(qsizetype size, const QByteArray &digest, const QString &fileName, TextEncoding::Encoding encoding,
                  const std::optional<FileIdentity> &fileIdentity, LineBreaks::Style lineBreaks)
{
    // Percent-encoded so that any path survives the 8-bit file, spaces and line breaks included.
    const QByteArray name = FileNames::encode(fileName).toPercentEncoding();
    return kMagic + ' ' + QByteArray::number(size) + ' ' + digest + ' ' + name + ' '
           + TextEncoding::key(encoding) + ' ' + identityField(fileIdentity) + ' '
           + LineBreaks::key(lineBreaks) + "\r\n";
}

QByteArray compose(const Content &content)
{
    const QByteArray body = TextEncoding::encode(content.encoding, content.text);
    return header(body.size(), digest(body), content.fileName, content.encoding, content.fileIdentity,
                  content.lineBreaks)
           + body;
}

// Exactly the characters written by compose: no break or NUL rule applied.
QString bodyText(TextEncoding::Encoding encoding, QByteArrayView body)
{
    using TextEncoding::Encoding;
    body = body.sliced(qMin(body.size(), TextEncoding::byteOrderMark(encoding).size()));
    switch (encoding) {
    case Encoding::Windows1252: return Windows1252::decode(body);
    case Encoding::Utf8:
    case Encoding::Utf8Bom: return QString::fromUtf8(body);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
    case Encoding::Utf16LENoMark:
    case Encoding::Utf16BENoMark:
        return Utf16::decode(body, TextEncoding::isLittleEndian(encoding) ? Utf16::ByteOrder::LittleEndian
                                                                 : Utf16::ByteOrder::BigEndian);
    }
    return {};
}

std::optional<Header> parseHeader(QByteArrayView bytes)
{
    const qsizetype end = bytes.first(qMin(bytes.size(), kHeaderLimit)).indexOf(QByteArrayView("\r\n"));
    if (end < 0)
        return std::nullopt;
    const QByteArrayList fields = bytes.first(end).toByteArray().split(' ');
    const bool first = fields.size() == 4 && fields.at(0) == kMagicWindows1252;
    const bool second = fields.size() == 5 && fields.at(0) == kMagicEncoding;
    // The third format's copies written before the line-break style was kept have six fields.
    if (!first && !second && ((fields.size() != 6 && fields.size() != 7) || fields.at(0) != kMagic))
        return std::nullopt;
    const std::optional<LineBreaks::Style> lineBreaks =
        fields.size() == 7 ? LineBreaks::styleFromKey(fields.at(6)) : LineBreaks::Style::CrLf;
    if (!lineBreaks)
        return std::nullopt;
    std::optional<FileIdentity> fileIdentity;
    if (!first && !second && !parseIdentity(fields.at(5), fileIdentity))
        return std::nullopt;
    const std::optional<TextEncoding::Encoding> encoding =
        first ? TextEncoding::Encoding::Windows1252 : TextEncoding::fromKey(fields.at(4));
    if (!encoding)
        return std::nullopt;
    bool numeric = false;
    const qlonglong size = fields.at(1).toLongLong(&numeric);
    if (!numeric || size < 0)
        return std::nullopt;
    return Header{end + 2, qsizetype(size), fields.at(2),
                  FileNames::decode(QByteArray::fromPercentEncoding(fields.at(3))), *encoding, fileIdentity,
                  *lineBreaks};
}

std::optional<Content> parse(QByteArrayView bytes)
{
    const std::optional<Header> head = parseHeader(bytes);
    if (!head)
        return std::nullopt;
    const QByteArrayView body = bytes.sliced(head->length);
    if (head->size != body.size() || digest(body) != head->digest)
        return std::nullopt;
    return Content{bodyText(head->encoding, body), head->fileName, head->encoding, head->fileIdentity, head->lineBreaks};
}

} // namespace RecoveryCopy
