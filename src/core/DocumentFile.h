#pragma once
// Document files: plain Windows-1252 text with CR LF line breaks, read so that every file comes back
// byte for byte, written so that a failed save never leaves a half-written file where the old one was.

#include "core/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace DocumentFile {

// The most text the editing area takes from a file, in characters (one per byte, a CR LF is two).
// A longer file is refused as soon as reading passes the limit, without reading it to the end.
inline constexpr qsizetype kTextLimit = qsizetype(1024) * 1024 * 1024;

// How much of a file one read takes.
inline constexpr qsizetype kReadChunk = qsizetype(1) * 1024 * 1024;

// The document text that a file's bytes stand for: every CR LF, lone CR and lone LF becomes CR LF
// (so LF CR is two breaks), the text ends at the first NUL, and every other byte is decoded through
// the Windows-1252 table.
[[nodiscard]] QString textFromBytes(QByteArrayView bytes);

enum class ReadStatus {
    Ok,
    CannotOpen, // missing, unreadable, or not a regular file (a folder, a FIFO, a device)
    TooLarge,   // the text passes the limit
};

struct ReadResult
{
    ReadStatus status = ReadStatus::CannotOpen;
    QString text; // only for Ok, and not from readBytes
    QByteArray bytes; // only for Ok from readBytes: the text as Windows-1252 bytes
    // Where the first NUL byte stands in the file, counted from 1 (the text ends before it); 0 when
    // the file holds none.
    qsizetype nulPosition = 0;
};

// Reads the document text of the file at `path` into `sink` in the encoding its bytes show, or in
// `forced` (see TextEncoding::read). CannotOpen also stands for an error while reading.
struct TextReadResult
{
    ReadStatus status = ReadStatus::CannotOpen;
    bool invalid = false; // the bytes are not valid in `forced`; nothing was read
    TextEncoding::Encoding encoding = TextEncoding::Encoding::Windows1252;
    qsizetype nulPosition = 0;
};
[[nodiscard]] TextReadResult readText(const QString &path, TextEncoding::TextSink &sink,
                                      std::optional<TextEncoding::Encoding> forced = {},
                                      qsizetype limit = kTextLimit);

// Reads the document text of the file at `path` (see textFromBytes).
[[nodiscard]] ReadResult read(const QString &path, qsizetype limit = kTextLimit);
// The same, giving the text as its bytes (`bytes`), with no QString of the whole file.
[[nodiscard]] ReadResult readBytes(const QString &path, qsizetype limit = kTextLimit);

enum class WriteStatus {
    Ok,
    CannotCreate, // the file cannot be created or replaced: missing folder, no rights, not a file
    WriteFailed,  // not every byte reached the disk (disk full, file size limit, I/O error)
};

// Writes `text` as Windows-1252 bytes, exactly: no byte-order mark, no line break added. A new file
// is written next to the old one and renamed over it only once every byte is on the disk; the old
// file's mode, owner and group are kept, and a symbolic link stays a link to its updated target.
[[nodiscard]] WriteStatus write(const QString &path, const QString &text);
// The same for text already in bytes, given as pieces written one after the other.
[[nodiscard]] WriteStatus writeBytes(const QString &path, const QList<QByteArrayView> &pieces);
// The same for bytes that `produce` hands, piece by piece, to the function it gets (which returns
// false once a write failed); `produce` returns false when it could not give them all.
using Producer = std::function<bool(const std::function<bool(QByteArrayView)> &write)>;
[[nodiscard]] WriteStatus writeWith(const QString &path, const Producer &produce);

} // namespace DocumentFile
