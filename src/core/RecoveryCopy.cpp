#include "core/RecoveryCopy.h"

#include "core/Windows1252.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCryptographicHash>
#include <QFile>

namespace {

const QByteArray kMagic = QByteArrayLiteral("OrvelHTML-recovery/1");

// Integrity, not secrecy: a torn or damaged copy must not pass for the user's text.
QByteArray digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace

namespace RecoveryCopy {

QString compose(const Content &content)
{
    const QString text = Windows1252::gate(content.text);
    const QByteArray body = Windows1252::encode(text);
    // Percent-encoded so that any path survives the 8-bit file, spaces and line breaks included.
    const QByteArray name = QFile::encodeName(content.fileName).toPercentEncoding();
    const QByteArray header = kMagic + ' ' + QByteArray::number(body.size()) + ' ' + digest(body)
                              + ' ' + name + "\r\n";
    return QString::fromLatin1(header) + text;
}

std::optional<Content> parse(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf(QByteArrayView("\r\n"));
    if (end < 0)
        return std::nullopt;
    const QByteArrayList fields = bytes.first(end).toByteArray().split(' ');
    if (fields.size() != 4 || fields.at(0) != kMagic)
        return std::nullopt;
    bool numeric = false;
    const qlonglong size = fields.at(1).toLongLong(&numeric);
    const QByteArrayView rest = bytes.sliced(end + 2);
    if (!numeric || size != rest.size())
        return std::nullopt;
    const QByteArray body = rest.toByteArray();
    if (digest(body) != fields.at(2))
        return std::nullopt;
    return Content{Windows1252::decode(body), QFile::decodeName(QByteArray::fromPercentEncoding(fields.at(3)))};
}

} // namespace RecoveryCopy
