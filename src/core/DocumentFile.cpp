#include "core/DocumentFile.h"

#include "core/FileDescriptor.h"
#include "core/FileNames.h"
#include "core/FolderEncoding.h"
#include "core/InPlaceWrite.h"
#include "core/TextReading.h"
#include "core/linux/LeasedMapping.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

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

// Pieces gathered into writes of a mebibyte, as dd bs=1M writes: a document's runs are some tens of
// kilobytes each, and the kernel takes fewer, larger writes faster than their copy costs here.
class GatheredWrites
{
public:
    explicit GatheredWrites(QFileDevice &file) : m_file(file), m_buffer(kSize, Qt::Uninitialized) {}
    bool write(QByteArrayView piece)
    {
        if (m_used + piece.size() > kSize && !flush())
            return false;
        if (piece.size() >= kSize)
            return writeOut(piece);
        std::memcpy(m_buffer.data() + m_used, piece.data(), size_t(piece.size()));
        m_used += piece.size();
        return true;
    }
    bool flush() { return writeOut(QByteArrayView(m_buffer.constData(), std::exchange(m_used, 0))); }

private:
    static constexpr qsizetype kSize = qsizetype(1) << 20;
    bool writeOut(QByteArrayView bytes) { return bytes.isEmpty() || m_file.write(bytes.data(), bytes.size()) == bytes.size(); }

    QFileDevice &m_file;
    QByteArray m_buffer;
    qsizetype m_used = 0;
};

// Makes the rename itself durable; a failure here loses nothing that is not already on the disk.
void syncFolderOf(const QString &path)
{
    const QString folder = FileNames::spelledByQt(path) ? QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath()
                                                        : QFileInfo(path).absolutePath();
    const FileDescriptor dir(::open(FileNames::encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0 && ::fsync(dir.get()) != 0) {
        // Some file systems cannot sync a folder; the file itself is synced already.
    }
}

// Qt's file classes cannot spell a name that is not UTF-8. Such a file is written under a name of
// its folder that they can spell, which then takes the file's own name by one more rename; so the
// old file is whole until the new one replaces it, as for any other name. Its real path, so that a
// link is followed as QSaveFile follows it, and the name to write under.
struct SpelledPath
{
    QString real;
    QString written;
};

SpelledPath spelledPathOf(const QString &path)
{
    if (FileNames::spelledByQt(path))
        return {path, path};
    QString real = path;
    if (char *resolved = ::realpath(FileNames::encode(path).constData(), nullptr)) {
        real = FileNames::decode(resolved);
        std::free(resolved);
    }
    static int saves = 0;
    const QString written = QFileInfo(real).absolutePath()
                            + QStringLiteral("/.orvelhtml-%1-%2.save").arg(::getpid()).arg(++saves);
    return {real, written};
}

} // namespace

namespace DocumentFile {

namespace {

// A file as large as this is mapped where it can be, so that its text may stay where it lies.
constexpr qsizetype kMappedFile = qsizetype(4) * 1024 * 1024;

// A regular file, read from the start as often as detection needs.
class FileSource : public TextEncoding::ByteSource
{
public:
    FileSource(int fd, qsizetype size) : m_fd(fd), m_mapping(size >= kMappedFile ? LeasedMapping::map(fd) : nullptr) {}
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
    qsizetype size() override
    {
        struct stat info = {};
        return ::fstat(m_fd, &info) == 0 ? qsizetype(info.st_size) : -1;
    }
    std::unique_ptr<TextEncoding::ByteSource> part(qsizetype from, qsizetype to) override;
    [[nodiscard]] bool hasInPlace() const override { return m_mapping != nullptr; }
    InPlace inPlace() override
    {
        const qsizetype at = ::lseek(m_fd, 0, SEEK_CUR);
        if (!m_mapping || at < 0 || at > m_mapping->size())
            return {};
        ::lseek(m_fd, 0, SEEK_END);
        return {m_mapping->data() + at, m_mapping->size() - at, m_mapping};
    }
    void decodedInPlace(const char *bytes, qsizetype length) override
    {
        if (m_mapping)
            m_mapping->dropPagesOf(bytes, length);
    }

private:
    const int m_fd;
    const std::shared_ptr<const LeasedMapping> m_mapping;
};

// Bytes [from, to) of a file, read at their own offsets, so that several threads may read a part each.
class FilePart : public TextEncoding::ByteSource
{
public:
    FilePart(int fd, std::shared_ptr<const LeasedMapping> mapping, qsizetype from, qsizetype to)
        : m_fd(fd), m_mapping(std::move(mapping)), m_from(from), m_at(from), m_to(to)
    {
    }
    qsizetype read(char *buffer, qsizetype capacity) override
    {
        const qsizetype wanted = qMin(capacity, m_to - m_at);
        if (wanted <= 0)
            return 0;
        for (;;) {
            const ssize_t count = ::pread(m_fd, buffer, size_t(wanted), off_t(m_at));
            if (count < 0 && errno == EINTR)
                continue;
            if (count > 0)
                m_at += count;
            return qsizetype(count);
        }
    }
    bool rewind() override
    {
        m_at = m_from;
        return true;
    }
    [[nodiscard]] bool hasInPlace() const override { return m_mapping != nullptr; }
    InPlace inPlace() override
    {
        if (!m_mapping || m_to > m_mapping->size())
            return {};
        const qsizetype at = std::exchange(m_at, m_to);
        return {m_mapping->data() + at, m_to - at, m_mapping};
    }
    void decodedInPlace(const char *bytes, qsizetype length) override
    {
        if (m_mapping)
            m_mapping->dropPagesOf(bytes, length);
    }

private:
    const int m_fd;
    const std::shared_ptr<const LeasedMapping> m_mapping;
    const qsizetype m_from;
    qsizetype m_at;
    const qsizetype m_to;
};

std::unique_ptr<TextEncoding::ByteSource> FileSource::part(qsizetype from, qsizetype to)
{
    return std::make_unique<FilePart>(m_fd, m_mapping, from, to);
}

} // namespace

TextReadResult readText(const QString &path, TextEncoding::TextSink &sink,
                        std::optional<TextEncoding::Encoding> forced, qsizetype limit)
{
    const FileDescriptor file(::open(FileNames::encode(path).constData(),
                                 O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info = {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    FileSource source(file.get(), qsizetype(info.st_size));
    const TextEncoding::ReadResult read = TextEncoding::read(source, sink, forced, limit);
    switch (read.status) {
    case TextEncoding::ReadStatus::Ok: {
        // Plain ASCII is the same bytes in either encoding: it takes its folder's.
        const TextEncoding::Encoding encoding = read.undeclaredAscii
                                                    ? TextEncoding::encodingOfFolderOf(path).value_or(read.encoding)
                                                    : read.encoding;
        return {ReadStatus::Ok, false, encoding, read.nulPosition, read.lineBreaks, read.damagedUtf8, read.declared};
    }
    case TextEncoding::ReadStatus::ReadError: return {};
    case TextEncoding::ReadStatus::TooLarge: return {ReadStatus::TooLarge, false, read.encoding, 0};
    case TextEncoding::ReadStatus::Invalid: return {ReadStatus::Ok, true, read.encoding, 0};
    case TextEncoding::ReadStatus::OutOfMemory: return {ReadStatus::OutOfMemory, false, read.encoding, 0};
    }
    return {};
}

WriteStatus writeWith(const QString &path, const Producer &produce)
{
    // stat follows symbolic links: these are the attributes of the file that will be replaced.
    struct stat old = {};
    const bool existed = ::stat(FileNames::encode(path).constData(), &old) == 0;
    // Only a missing file is made anew (a link loop, say, must not be replaced by a file), and
    // renaming a new file over a device or a FIFO would replace the node itself.
    if (path.isEmpty() || (!existed && errno != ENOENT) || (existed && !S_ISREG(old.st_mode)))
        return WriteStatus::CannotCreate;

    const SpelledPath spelled = spelledPathOf(path);
    QSaveFile file(spelled.written);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Where the folder allows no new file but the file itself may be written, it is written in
        // place: the user can still save there, at the cost of the all-or-nothing replacement.
        if (existed && errno == EACCES)
            return writeInPlace(spelled.real, produce);
        return WriteStatus::CannotCreate;
    }
    if (existed)
        keepOwnership(file.handle(), old);

    GatheredWrites writes(file);
    const bool written = produce([&writes](QByteArrayView piece) { return writes.write(piece); });
    if (!written || !writes.flush() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting(); // the temporary file goes with `file`; the old one stays untouched
        return WriteStatus::WriteFailed;
    }
    if (!file.commit())
        return WriteStatus::WriteFailed;
    if (spelled.written != spelled.real) {
        const QByteArray written = FileNames::encode(spelled.written);
        if (::rename(written.constData(), FileNames::encode(spelled.real).constData()) != 0) {
            ::unlink(written.constData());
            return WriteStatus::WriteFailed;
        }
    }
    syncFolderOf(spelled.real);
    return WriteStatus::Ok;
}

} // namespace DocumentFile
