#include "core/RecoveryStore.h"

#include "core/DocumentFile.h"
#include "core/ErrorText.h"
#include "core/TextEncoder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCopySuffix = QStringLiteral(".recovery");
const QString kLockSuffix = QStringLiteral(".lock");

// A lock is taken over only when the process that holds it is gone: an old lock of a live
// instance (one that has been running for days) stays its own.
std::unique_ptr<QLockFile> tryLock(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// Whether a lock file can be made in the folder at all (not on a read-only disk, say).
bool lockableFolder(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// Where no lock can be taken, the lock file there tells whether a live instance holds the copy.
bool heldByLiveProcess(const QString &lockPath)
{
    const QLockFile lock(lockPath);
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return false; // no lock at all
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true; // another machine's instance: it may well live
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Opens a copy to read without following a link or waiting on a FIFO; false, with errno set,
// when it cannot be opened or is no plain file.
bool openCopy(const QString &path, QFile &file, struct stat &info)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

// The most bytes a text within the editing area's limit takes in `encoding`, its mark included.
qint64 largestBody(TextEncoding::Encoding encoding)
{
    using TextEncoding::Encoding;
    switch (encoding) {
    case Encoding::Windows1252: return DocumentFile::kTextLimit;
    case Encoding::Utf8:
    case Encoding::Utf8Bom: return 3 * qint64(DocumentFile::kTextLimit) + 3;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
    case Encoding::Utf16LENoMark:
    case Encoding::Utf16BENoMark: return 2 * qint64(DocumentFile::kTextLimit) + 2;
    }
    return DocumentFile::kTextLimit;
}

// Opens the copy at `path` and leaves `file` at the first byte of its text, once its length is the
// one `header` gives.
bool openText(const QString &path, const RecoveryCopy::Header &header, QFile &file)
{
    struct stat info = {};
    return openCopy(path, file, info) && qint64(info.st_size) == header.length + header.size
           && file.seek(header.length);
}

// The safe writer keeps an existing file's mode, so a copy made first as an empty 0600 file keeps
// 0600 through every later replacement.
bool ensurePrivateFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

} // namespace

namespace Recovery {

QString defaultFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/orvelhtml");
}

OrphanCopy::OrphanCopy(QString path, std::unique_ptr<QLockFile> lock)
    : m_path(std::move(path)), m_lock(std::move(lock))
{
    QFile file;
    struct stat info = {};
    if (!openCopy(m_path, file, info)) {
        m_reason = systemErrorReason(errno);
        return;
    }
    m_fileSize = info.st_size;
    m_written = QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
    m_header = RecoveryCopy::parseHeader(file.read(RecoveryCopy::kHeaderLimit));
    const qint64 largest = RecoveryCopy::kHeaderLimit + largestBody(TextEncoding::Encoding::Utf8);
    if (m_fileSize == 0)
        m_state = State::Empty;
    else if (m_fileSize > largest || (m_header && m_header->size > largestBody(m_header->encoding)))
        m_state = State::TooLarge;
    else if (!m_header || m_header->length + m_header->size != m_fileSize)
        m_state = State::Damaged;
    else
        m_state = State::Usable;
}

bool OrphanCopy::intact() const
{
    QFile file;
    if (!m_header || !openText(m_path, *m_header, file))
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    return hash.addData(&file) && file.atEnd() && hash.result().toHex() == m_header->digest;
}

std::optional<RecoveryCopy::Content> OrphanCopy::read() const
{
    QFile file;
    if (!m_header || !openText(m_path, *m_header, file))
        return std::nullopt;
    const QByteArray body = file.read(m_header->size);
    if (body.size() != m_header->size || RecoveryCopy::digest(body) != m_header->digest)
        return std::nullopt;
    return RecoveryCopy::Content{RecoveryCopy::bodyText(m_header->encoding, body), m_header->fileName,
                                 m_header->encoding, m_header->fileIdentity, m_header->lineBreaks};
}

void OrphanCopy::remove()
{
    QFile::remove(m_path);
    m_lock.reset(); // unlocking deletes the lock file
}

QString OrphanCopy::setAside()
{
    const QFileInfo info(m_path);
    const QString folder = info.absolutePath() + QStringLiteral("/damaged");
    const QString kept = folder + QLatin1Char('/') + info.fileName();
    const QByteArray name = QFile::encodeName(folder);
    const bool moved = (::mkdir(name.constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(folder).isDir()))
                       && ::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(kept).constData()) == 0;
    m_lock.reset();
    if (!moved)
        return m_path;
    m_path = kept;
    return kept;
}

Store::Store(QString folder)
    : m_folder(std::move(folder)), m_id(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

Store::~Store() = default;

QString Store::ownPath() const
{
    return m_folder + QLatin1Char('/') + m_id + kCopySuffix;
}

bool Store::ensureFolder() const
{
    errno = 0;
    if (!QDir().mkpath(QFileInfo(m_folder).absolutePath())) {
        if (errno == 0 || errno == EEXIST)
            errno = ENOTDIR;
        return false;
    }
    const QByteArray name = QFile::encodeName(m_folder);
    if (::mkdir(name.constData(), 0700) != 0 && (errno != EEXIST || !QFileInfo(m_folder).isDir())) {
        if (errno == EEXIST)
            errno = ENOTDIR; // a file stands where the folder should be
        return false;
    }
    // Also a folder made before, by hand or by an older version: the copies are the user's alone.
    return ::chmod(name.constData(), 0700) == 0;
}

bool Store::ensureLocked()
{
    if (m_lock)
        return true;
    m_lock = tryLock(m_folder + QLatin1Char('/') + m_id + kLockSuffix);
    if (!m_lock && errno == 0)
        errno = EACCES; // QLockFile does not always say why
    return m_lock != nullptr;
}

bool Store::failed(int errorNumber)
{
    m_lastError = systemErrorReason(errorNumber);
    return false;
}

bool Store::save(const RecoveryCopy::Content &content)
{
    const QByteArray body = TextEncoding::encode(content.encoding, content.text);
    return save(
        content.fileName, content.encoding,
        [&body](const std::function<bool(QByteArrayView)> &write) { return write(body); }, content.fileIdentity,
        content.lineBreaks);
}

bool Store::save(const QString &fileName, TextEncoding::Encoding encoding, const Body &body,
                 const std::optional<RecoveryCopy::FileIdentity> &fileIdentity, LineBreaks::Style lineBreaks)
{
    if (!ensureFolder() || !ensureLocked() || !ensurePrivateFile(ownPath()))
        return failed(errno);
    QCryptographicHash hash(QCryptographicHash::Md5);
    qsizetype size = 0;
    if (!body([&](QByteArrayView piece) {
            hash.addData(piece);
            size += piece.size();
            return true;
        }))
        return failed(EIO);
    const QByteArray header = RecoveryCopy::header(size, hash.result().toHex(), fileName, encoding, fileIdentity, lineBreaks);
    const auto write = [&](const std::function<bool(QByteArrayView)> &out) { return out(header) && body(out); };
    errno = 0;
    const DocumentFile::WriteStatus status = DocumentFile::writeWith(ownPath(), write);
    if (status == DocumentFile::WriteStatus::Ok)
        return true;
    // The writer leaves errno as the failing call set it; a full disk is the common case.
    return failed(errno != 0 ? errno : status == DocumentFile::WriteStatus::WriteFailed ? EIO : EACCES);
}

void Store::discard()
{
    if (!m_lock)
        return;
    QFile::remove(ownPath());
    m_lock.reset();
}

std::vector<std::unique_ptr<OrphanCopy>> Store::orphans() const
{
    std::vector<std::unique_ptr<OrphanCopy>> found;
    const QFileInfoList copies =
        QDir(m_folder).entryInfoList({QLatin1Char('*') + kCopySuffix}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &copy : copies) {
        if (copy.absoluteFilePath() == QFileInfo(ownPath()).absoluteFilePath())
            continue;
        const QString base = copy.absoluteFilePath().chopped(kCopySuffix.size());
        std::unique_ptr<QLockFile> lock = tryLock(base + kLockSuffix);
        if (!lock && (lockableFolder(m_folder) || heldByLiveProcess(base + kLockSuffix)))
            continue; // a live instance's copy
        found.push_back(std::make_unique<OrphanCopy>(copy.absoluteFilePath(), std::move(lock)));
    }
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a->written() != b->written() ? a->written() > b->written() : a->path() > b->path();
    });
    return found;
}

} // namespace Recovery
