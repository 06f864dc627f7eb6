#pragma once
// The contents of a recovery copy: the unsaved text and the file it belongs to, in a form that is
// read back only when every byte that was meant to be written is there.

#include "core/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace RecoveryCopy {

struct Content
{
    QString text;     // the document, CR LF breaks
    QString fileName; // DocumentFileName, empty for a document that has no file yet
    // The document's encoding, in which the text is stored, byte order mark included.
    TextEncoding::Encoding encoding = TextEncoding::Encoding::Windows1252;

    bool operator==(const Content &other) const
    {
        return text == other.text && fileName == other.fileName && encoding == other.encoding;
    }
};

// What the header line of a copy says about the text after it.
struct Header
{
    qsizetype length = 0;  // the header line's own bytes, its CR LF included: where the text starts
    qsizetype size = 0;    // the text's bytes
    QByteArray digest;     // of the text's bytes
    QString fileName;
    TextEncoding::Encoding encoding = TextEncoding::Encoding::Windows1252;
};

// The longest header read: a file name of 16 KiB percent-encoded still fits.
inline constexpr qsizetype kHeaderLimit = 64 * 1024;

// One ASCII header line (format, the text's byte count and digest, the file name percent-encoded,
// the encoding) and then the text as Save would write it in the document's encoding.
[[nodiscard]] QByteArray header(qsizetype size, const QByteArray &digest, const QString &fileName,
                                TextEncoding::Encoding encoding);
// The digest of the text's bytes that the header carries.
[[nodiscard]] QByteArray digest(QByteArrayView bytes);
[[nodiscard]] QByteArray compose(const Content &content);

// The header at the start of `bytes` (which may stop anywhere after it), or nothing when the
// bytes do not start with one of ours.
[[nodiscard]] std::optional<Header> parseHeader(QByteArrayView bytes);
// The text of a copy's body, as `encoding` stores it.
[[nodiscard]] QString bodyText(TextEncoding::Encoding encoding, QByteArrayView body);

// The content of a copy's bytes, or nothing when the header is not ours or the text is shorter,
// longer or other than the header says.
[[nodiscard]] std::optional<Content> parse(QByteArrayView bytes);

} // namespace RecoveryCopy
