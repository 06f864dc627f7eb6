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

// One ASCII header line (format, the text's byte count and digest, the file name percent-encoded,
// the encoding) and then the text as Save would write it in the document's encoding.
[[nodiscard]] QByteArray header(qsizetype size, const QByteArray &digest, const QString &fileName,
                                TextEncoding::Encoding encoding);
// The digest of the text's bytes that the header carries.
[[nodiscard]] QByteArray digest(QByteArrayView bytes);
[[nodiscard]] QByteArray compose(const Content &content);

// The content of a copy's bytes, or nothing when the header is not ours or the text is shorter,
// longer or other than the header says.
[[nodiscard]] std::optional<Content> parse(QByteArrayView bytes);

} // namespace RecoveryCopy
