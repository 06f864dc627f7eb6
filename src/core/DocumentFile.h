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
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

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

// Many files written as writeWith writes each, their folders synced once for all: add() writes
// each new file next to its old one and syncs it (on as many threads as call it); place() renames
// each new file over its old one, and finish() syncs each folder once. Every old file stays whole
// until its new one, already on the disk, replaces it; a crash leaves at most a stray new file
// beside it. (A syncfs of the whole file system instead of a sync a file would wait for whatever
// else anyone has written there.)
class WriteBatch
{
public:
    WriteBatch() = default;
    // New files never placed are removed.
    ~WriteBatch();
    WriteBatch(const WriteBatch &) = delete;
    WriteBatch &operator=(const WriteBatch &) = delete;

    // Safe on several threads at once. The index of the file among finish()'s statuses; a file
    // that cannot take part (none yet, or a folder that takes no new file) is written at once by
    // writeWith.
    qsizetype add(const QString &path, const Producer &produce);
    // Renames the new file of `index` over its old one. Once every file is added, several threads
    // may place files at once, each file by one of them.
    void place(qsizetype index);
    // Places the files not placed yet and syncs each folder that took one; the status of each file
    // added, in the order of their indices.
    [[nodiscard]] std::vector<WriteStatus> finish();

private:
    struct Entry
    {
        WriteStatus status = WriteStatus::Ok;
        bool pending = false; // a new file waits to be renamed
        bool placed = false;  // and was
        QByteArray written;
        QByteArray real;
        QByteArray folder;
    };
    // A file done with, not in the batch.
    static Entry settled(WriteStatus status);
    qsizetype record(Entry entry);

    std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

} // namespace DocumentFile
