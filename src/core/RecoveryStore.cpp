#include "core/RecoveryStore.h"

#include "core/DocumentFile.h"
#include "core/ErrorText.h"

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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

OrphanCopy::OrphanCopy(QString path, std::unique_ptr<QLockFile> lock, RecoveryCopy::Content content)
    : m_path(std::move(path)), m_lock(std::move(lock)), m_content(std::move(content))
{
}

void OrphanCopy::remove()
{
    QFile::remove(m_path);
    m_lock.reset(); // unlocking deletes the lock file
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
    return save(content.fileName, content.encoding, [&body](const std::function<bool(QByteArrayView)> &write) {
        return write(body);
    });
}

bool Store::save(const QString &fileName, TextEncoding::Encoding encoding, const Body &body)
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
    const QByteArray header = RecoveryCopy::header(size, hash.result().toHex(), fileName, encoding);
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
    struct Found
    {
        QFileInfo info;
        std::unique_ptr<QLockFile> lock;
        RecoveryCopy::Content content;
    };
    std::vector<Found> found;
    const QFileInfoList copies = QDir(m_folder).entryInfoList({QLatin1Char('*') + kCopySuffix}, QDir::Files);
    for (const QFileInfo &copy : copies) {
        if (copy.absoluteFilePath() == QFileInfo(ownPath()).absoluteFilePath())
            continue;
        const QString base = copy.absoluteFilePath().chopped(kCopySuffix.size());
        std::unique_ptr<QLockFile> lock = tryLock(base + kLockSuffix);
        if (!lock && (lockableFolder(m_folder) || heldByLiveProcess(base + kLockSuffix)))
            continue; // a live instance's copy
        std::optional<RecoveryCopy::Content> content = RecoveryCopy::parse(readAll(copy.absoluteFilePath()));
        if (!content)
            continue; // not a complete copy: left as it is, never offered
        found.push_back({copy, std::move(lock), std::move(*content)});
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        const QDateTime ta = a.info.lastModified();
        const QDateTime tb = b.info.lastModified();
        return ta != tb ? ta > tb : a.info.fileName() > b.info.fileName();
    });
    std::vector<std::unique_ptr<OrphanCopy>> result;
    for (Found &f : found)
        result.push_back(std::make_unique<OrphanCopy>(f.info.absoluteFilePath(), std::move(f.lock), std::move(f.content)));
    return result;
}

} // namespace Recovery
