#pragma once
// Document files: read into a sink in the encoding their bytes show, so that every file comes back
// byte for byte, and written so that a failed save never leaves a half-written file where the old one was.

#include "core/EncodingDetection.h"
#include "core/TextEncoding.h"
#include "core/TextSink.h"

#include "codec/BreakStyle.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace DocumentFile {

// The most text the editing area takes from a file, in characters (one per byte, a CR LF is two).
// A longer file is refused as soon as reading passes the limit, without reading it to the end.
inline constexpr qsizetype kTextLimit = qsizetype(1024) * 1024 * 1024;

// What the error box says when a file's text finds no memory.
inline const QString kOutOfMemoryMessage = QStringLiteral("Memória insuficiente para abrir o arquivo");

enum class ReadStatus {
    Ok,
    CannotOpen, // missing, unreadable, or not a regular file (a folder, a FIFO, a device)
    TooLarge,    // the text passes the limit
    OutOfMemory, // the memory for the text could not be had
};

// Reads the document text of the file at `path` into `sink` in the encoding its bytes show, or in
// `forced` (see TextEncoding::read). CannotOpen also stands for an error while reading.
struct TextReadResult
{
    ReadStatus status = ReadStatus::CannotOpen;
    bool invalid = false; // the bytes are not valid in `forced`; nothing was read
    TextEncoding::Encoding encoding = TextEncoding::Encoding::Windows1252;
    qsizetype nulPosition = 0;
    LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf;
    // See TextEncoding::ReadResult.
    std::optional<TextEncoding::DamagedUtf8> damagedUtf8 = std::nullopt;
    std::optional<TextEncoding::Encoding> declared = std::nullopt;
};
[[nodiscard]] TextReadResult readText(const QString &path, TextEncoding::TextSink &sink,
                                      std::optional<TextEncoding::Encoding> forced = {},
                                      qsizetype limit = kTextLimit);

enum class WriteStatus {
    Ok,
    CannotCreate, // the file cannot be created or replaced: missing folder, no rights, not a file
    WriteFailed,  // not every byte reached the disk (disk full, file size limit, I/O error)
};

// Writes the bytes that `produce` hands, piece by piece, to the function it gets (which returns
// false once a write failed); `produce` returns false when it could not give them all. A new file is
// written next to the old one and renamed over it only once every byte is on the disk; the old
// file's mode, owner and group are kept, and a symbolic link stays a link to its updated target.
// Only where the folder takes no new file is the file written in place, and only once there is
// room for all of it; `produce` then runs twice (see writeInPlace). A file size limit fails the
// write with EFBIG only where SIGXFSZ is ignored (see ProcessSignals).
using Producer = std::function<bool(const std::function<bool(QByteArrayView)> &write)>;
[[nodiscard]] WriteStatus writeWith(const QString &path, const Producer &produce);

} // namespace DocumentFile
