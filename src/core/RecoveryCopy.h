#pragma once
// The contents of a recovery copy: the unsaved text and the file it belongs to, in a form that is
// read back only when every byte that was meant to be written is there.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace RecoveryCopy {

struct Content
{
    QString text;     // the document, CR LF breaks
    QString fileName; // DocumentFileName, empty for a document that has no file yet

    bool operator==(const Content &other) const
    {
        return text == other.text && fileName == other.fileName;
    }
};

// One ASCII header line (format, the text's byte count and digest, the file name percent-encoded)
// and then the text. The text is gated first, so it is stored as Windows-1252 without loss.
[[nodiscard]] QString compose(const Content &content);

// The content of a copy's bytes, or nothing when the header is not ours or the text is shorter,
// longer or other than the header says.
[[nodiscard]] std::optional<Content> parse(QByteArrayView bytes);

} // namespace RecoveryCopy
