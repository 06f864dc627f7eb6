#include "document/FileWatch.h"

#include "core/FileNames.h"

#include <QFileInfo>
#include <sys/stat.h>

bool operator==(const FileWatch::Identity &a, const FileWatch::Identity &b)
{
    return a.size == b.size && a.modifiedNs == b.modifiedNs && a.changedNs == b.changedNs
        && a.inode == b.inode && a.device == b.device;
}

std::optional<FileWatch::Identity> FileWatch::identityOf(const QString &path)
{
    struct stat info;
    if (::stat(FileNames::encode(path).constData(), &info) != 0)
        return std::nullopt;
    return Identity{qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                    qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec, quint64(info.st_ino),
                    quint64(info.st_dev)};
}

FileWatch::FileWatch(const QString &documentFileName, QObject *parent)
    : QObject(parent), m_documentFileName(documentFileName)
{
    setObjectName(QStringLiteral("FileWatch"));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::noticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::noticed);
}

void FileWatch::documentStoredAt(const QString &path)
{
    m_path = path.isEmpty() ? QString() : FileNames::absolutePath(path);
    m_stored = identityOf(m_path);
    m_seen = m_stored;
    m_keptOurs = false;
    watch();
}

void FileWatch::ownWriteFailedAt(const QString &path)
{
    if (m_path.isEmpty() || FileNames::absolutePath(path) != m_path)
        return;
    // The document still differs from the file; only the file's version is ours now (any other
    // program's that it replaced, the user agreed to replace).
    m_stored = identityOf(m_path);
    m_seen = m_stored;
    m_keptOurs = false;
    watch();
}

void FileWatch::documentRecoveredAt(const QString &path, const std::optional<RecoveryCopy::FileIdentity> &recorded)
{
    documentStoredAt(path);
    // A copy that recorded nothing counts the file as it stands, as before it was recorded.
    if (!m_stored || !recorded)
        return;
    const RecoveryCopy::FileIdentity now{m_stored->size, m_stored->modifiedNs, m_stored->inode};
    if (now != *recorded)
        m_stored = Identity{recorded->size, recorded->modifiedNs, 0, recorded->inode, 0}; // matches no file
}

std::optional<RecoveryCopy::FileIdentity> FileWatch::storedVersion() const
{
    if (!watching() || !m_stored)
        return std::nullopt;
    return RecoveryCopy::FileIdentity{m_stored->size, m_stored->modifiedNs, m_stored->inode};
}

bool FileWatch::watching() const
{
    // New, a recovered copy or Save As elsewhere leave the document with another name.
    return !m_path.isEmpty() && !m_documentFileName.isEmpty()
        && FileNames::absolutePath(m_documentFileName) == m_path;
}

void FileWatch::watch()
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (m_path.isEmpty())
        return;
    // A file replaced by a rename is a new file: the folder's watch sees it come.
    if (identityOf(m_path) && FileNames::spelledByQt(m_path))
        m_watcher.addPath(m_path);
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
}

FileWatch::Change FileWatch::takeChange()
{
    if (!watching())
        return Change::None;
    const std::optional<Identity> now = identityOf(m_path);
    if (now == m_seen)
        return Change::None;
    m_seen = now;
    watch();
    return now ? Change::Changed : Change::Deleted;
}

bool FileWatch::replacesAnotherVersion(const QString &path)
{
    if (m_path.isEmpty() || FileNames::absolutePath(path) != m_path || !watching())
        return false;
    const std::optional<Identity> now = identityOf(m_path);
    // A file that is gone is written again; one we have seen change only with the user's word.
    if (!now || (now == m_stored && !m_keptOurs))
        return false;
    m_seen = now;
    return true;
}
