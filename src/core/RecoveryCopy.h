#pragma once
// The contents of a recovery copy: the unsaved text and the file it belongs to, in a form that is
// read back only when every byte that was meant to be written is there.

#include "core/TextEncoding.h"
#include "codec/BreakStyle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace RecoveryCopy {

// Which version of the file the document came from, as the file stood when the copy was taken.
struct FileIdentity
{
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    quint64 inode = 0;
    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.size == b.size && a.modifiedNs == b.modifiedNs && a.inode == b.inode;
    }
    friend bool operator!=(const FileIdentity &a, const FileIdentity &b) { return !(a == b); }
};

struct Content
{
    QString text;     // the document, CR LF breaks
    QString fileName; // DocumentFileName, empty for a document that has no file yet
    // The document's encoding, in which the text is stored, byte order mark included.
    TextEncoding::Encoding encoding = TextEncoding::Encoding::Windows1252;
    // None for a document that came from no file, and in copies of the formats before it was kept.
    std::optional<FileIdentity> fileIdentity = {};
    // The breaks Save writes (the text itself has CR LF); CR LF in copies that did not record it.
    LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf;

    bool operator==(const Content &other) const
    {
        return text == other.text && fileName == other.fileName && encoding == other.encoding
            && fileIdentity == other.fileIdentity && lineBreaks == other.lineBreaks;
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
    std::optional<FileIdentity> fileIdentity = {};
    LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf;
};

// The longest header read: a file name of 16 KiB percent-encoded still fits.
inline constexpr qsizetype kHeaderLimit = 64 * 1024;

// One ASCII header line (format, the text's byte count and digest, the file name percent-encoded,
// the encoding, the file's identity or "-", the line-break style) and then the text as Save would
// write it in the document's encoding, with CR LF breaks whatever the style.
[[nodiscard]] QByteArray header(qsizetype size, const QByteArray &digest, const QString &fileName,
                                TextEncoding::Encoding encoding, const std::optional<FileIdentity> &fileIdentity = {},
                                LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf);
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
