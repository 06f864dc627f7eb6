#include "core/DocumentFile.h"

#include "core/LineBreaks.h"
#include "core/Windows1252.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gathers a file's bytes as document text: breaks made CR LF, cut at the first NUL.
class TextCollector
{
public:
    explicit TextCollector(qsizetype limit) : m_limit(limit) {}

    // Room for a file of `size` bytes, with its breaks made two bytes, so that reading seldom grows it.
    void expect(qsizetype size)
    {
        m_bytes.reserve(qMin(size, m_limit + 1) + 2 * DocumentFile::kReadChunk);
    }

    // Takes the next bytes; false once the text has ended at a NUL or passed the limit.
    bool take(QByteArrayView bytes)
    {
        const qsizetype start = m_bytes.size();
        const void *nul = std::memchr(bytes.data(), 0, size_t(bytes.size()));
        const qsizetype count = nul ? static_cast<const char *>(nul) - bytes.data() : bytes.size();
        if (nul) {
            m_ended = true;
            m_nulPosition = m_consumed + count + 1;
        }
        m_bytes.resize(start + 2 * count);
        char *const begin = m_bytes.data();
        char *const end = LineBreaks::toCrLf(bytes.data(), count, begin + start, m_afterCr);
        m_bytes.resize(end - begin);
        m_consumed += bytes.size();
        return !m_ended && !tooLarge();
    }

    [[nodiscard]] bool tooLarge() const { return m_bytes.size() > m_limit; }
    [[nodiscard]] QString text() const { return Windows1252::decode(m_bytes); }
    [[nodiscard]] QByteArray takeBytes() { return std::move(m_bytes); }
    [[nodiscard]] qsizetype nulPosition() const { return m_nulPosition; }

private:
    const qsizetype m_limit;
    QByteArray m_bytes;
    bool m_afterCr = false;
    bool m_ended = false;
    qsizetype m_consumed = 0;    // bytes of the file taken so far
    qsizetype m_nulPosition = 0; // of the first NUL, counted from 1; 0 for none
};

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    [[nodiscard]] int get() const { return m_fd; }

private:
    const int m_fd;
};

// Past a file size limit (ulimit -f) the kernel ends the program with SIGXFSZ, and the document
// with it. Ignored, the write fails with EFBIG instead and the save reports it like a full disk.
class FileSizeSignalIgnored
{
public:
    FileSizeSignalIgnored()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &m_previous);
    }
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &m_previous, nullptr); }
    FileSizeSignalIgnored(const FileSizeSignalIgnored &) = delete;
    FileSizeSignalIgnored &operator=(const FileSizeSignalIgnored &) = delete;

private:
    struct sigaction m_previous = {};
};

// The replacement is a new file, owned by whoever saves it; give it the old file's owner and group
// where we may (root may, others only for a group they belong to), then its permission bits again,
// which a change of owner can clear.
void keepOwnership(int fd, const struct stat &old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Not allowed: the file keeps the saver's group, as a newly created file would.
    }
    if (::fchmod(fd, old.st_mode & 0777) != 0) {
        // QSaveFile has already copied these bits; nothing is lost.
    }
}

// Makes the rename itself durable; a failure here loses nothing that is not already on the disk.
void syncFolderOf(const QString &path)
{
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    const Descriptor dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0 && ::fsync(dir.get()) != 0) {
        // Some file systems cannot sync a folder; the file itself is synced already.
    }
}

} // namespace

namespace DocumentFile {

QString textFromBytes(QByteArrayView bytes)
{
    TextCollector collector(std::numeric_limits<qsizetype>::max());
    collector.take(bytes);
    return collector.text();
}

namespace {

// Reads a regular file's text into `collector`; false when it cannot be opened or read.
bool collect(const QString &path, TextCollector &collector)
{
    // Non-blocking, so that opening a FIFO with no writer cannot hang the program; only a regular
    // file is then read.
    const Descriptor file(::open(QFile::encodeName(path).constData(),
                                 O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info = {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    collector.expect(qsizetype(info.st_size));

    QByteArray chunk(kReadChunk, Qt::Uninitialized);
    for (;;) {
        const ssize_t count = ::read(file.get(), chunk.data(), size_t(chunk.size()));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0 || !collector.take(QByteArrayView(chunk.constData(), count)))
            return true;
    }
}

} // namespace

namespace {

// A regular file, read from the start as often as detection needs.
class FileSource : public TextEncoding::ByteSource
{
public:
    explicit FileSource(int fd) : m_fd(fd) {}
    qsizetype read(char *buffer, qsizetype capacity) override
    {
        for (;;) {
            const ssize_t count = ::read(m_fd, buffer, size_t(capacity));
            if (count < 0 && errno == EINTR)
                continue;
            return qsizetype(count);
        }
    }
    bool rewind() override { return ::lseek(m_fd, 0, SEEK_SET) == 0; }

private:
    const int m_fd;
};

} // namespace

TextReadResult readText(const QString &path, TextEncoding::TextSink &sink,
                        std::optional<TextEncoding::Encoding> forced, qsizetype limit)
{
    const Descriptor file(::open(QFile::encodeName(path).constData(),
                                 O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info = {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    FileSource source(file.get());
    const TextEncoding::ReadResult read = TextEncoding::read(source, sink, forced, limit);
    switch (read.status) {
    case TextEncoding::ReadStatus::Ok: return {ReadStatus::Ok, false, read.encoding, read.nulPosition};
    case TextEncoding::ReadStatus::ReadError: return {};
    case TextEncoding::ReadStatus::TooLarge: return {ReadStatus::TooLarge, false, read.encoding, 0};
    case TextEncoding::ReadStatus::Invalid: return {ReadStatus::Ok, true, read.encoding, 0};
    }
    return {};
}

ReadResult read(const QString &path, qsizetype limit)
{
    TextCollector collector(limit);
    if (!collect(path, collector))
        return {};
    if (collector.tooLarge())
        return {ReadStatus::TooLarge, {}, {}, 0};
    return {ReadStatus::Ok, collector.text(), {}, collector.nulPosition()};
}

ReadResult readBytes(const QString &path, qsizetype limit)
{
    TextCollector collector(limit);
    if (!collect(path, collector))
        return {};
    if (collector.tooLarge())
        return {ReadStatus::TooLarge, {}, {}, 0};
    const qsizetype nul = collector.nulPosition();
    return {ReadStatus::Ok, {}, collector.takeBytes(), nul};
}

WriteStatus write(const QString &path, const QString &text)
{
    const QByteArray bytes = Windows1252::encode(text);
    return writeBytes(path, {QByteArrayView(bytes)});
}

WriteStatus writeBytes(const QString &path, const QList<QByteArrayView> &pieces)
{
    return writeWith(path, [&pieces](const std::function<bool(QByteArrayView)> &write) {
        for (const QByteArrayView piece : pieces) {
            if (!write(piece))
                return false;
        }
        return true;
    });
}

WriteStatus writeWith(const QString &path, const Producer &produce)
{
    // stat follows symbolic links: these are the attributes of the file that will be replaced.
    struct stat old = {};
    const bool existed = ::stat(QFile::encodeName(path).constData(), &old) == 0;
    // Only a missing file is made anew (a link loop, say, must not be replaced by a file), and
    // renaming a new file over a device or a FIFO would replace the node itself.
    if (path.isEmpty() || (!existed && errno != ENOENT) || (existed && !S_ISREG(old.st_mode)))
        return WriteStatus::CannotCreate;

    QSaveFile file(path);
    // Where the folder allows no new file but the file itself may be written, it is written in
    // place: the user can still save there, at the cost of the all-or-nothing replacement.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteStatus::CannotCreate;
    if (existed)
        keepOwnership(file.handle(), old);

    const FileSizeSignalIgnored fileSizeSignalIgnored;
    const bool written = produce([&file](QByteArrayView piece) {
        return piece.isEmpty() || file.write(piece.data(), piece.size()) == piece.size();
    });
    if (!written || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting(); // the temporary file goes with `file`; the old one stays untouched
        return WriteStatus::WriteFailed;
    }
    if (!file.commit())
        return WriteStatus::WriteFailed;
    syncFolderOf(path);
    return WriteStatus::Ok;
}

} // namespace DocumentFile
