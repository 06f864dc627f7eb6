#include "core/RecoveryStore.h"

#include "core/DocumentFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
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
    if (!QDir().mkpath(QFileInfo(m_folder).absolutePath()))
        return false;
    const QByteArray name = QFile::encodeName(m_folder);
    if (::mkdir(name.constData(), 0700) != 0 && (errno != EEXIST || !QFileInfo(m_folder).isDir()))
        return false;
    // Also a folder made before, by hand or by an older version: the copies are the user's alone.
    return ::chmod(name.constData(), 0700) == 0;
}

bool Store::ensureLocked()
{
    if (m_lock)
        return true;
    m_lock = tryLock(m_folder + QLatin1Char('/') + m_id + kLockSuffix);
    return m_lock != nullptr;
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
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    qsizetype size = 0;
    if (!body([&](QByteArrayView piece) {
            hash.addData(piece);
            size += piece.size();
            return true;
        }))
        return false;
    const QByteArray header = RecoveryCopy::header(size, hash.result().toHex(), fileName, encoding);
    const auto write = [&](const std::function<bool(QByteArrayView)> &out) { return out(header) && body(out); };
    return DocumentFile::writeWith(ownPath(), write) == DocumentFile::WriteStatus::Ok;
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
        if (!lock)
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
