#pragma once
// Notices when another program writes, replaces, moves or deletes the document's file, and tells
// the version the document came from from another program's, so that the window asks about a
// change once and Save never replaces another program's version unasked.

#include "core/RecoveryCopy.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <optional>

class FileWatch : public QObject
{
    Q_OBJECT

public:
    // What tells one version of a file from another.
    struct Identity
    {
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;
        quint64 inode = 0;
        quint64 device = 0;
        friend bool operator==(const Identity &a, const Identity &b);
        friend bool operator!=(const Identity &a, const Identity &b) { return !(a == b); }
    };
    // The file's identity, or nothing when there is no file there.
    [[nodiscard]] static std::optional<Identity> identityOf(const QString &path);

    // `documentFileName` is the document's file name as its owner keeps it; it must outlive the watch.
    explicit FileWatch(const QString &documentFileName, QObject *parent = nullptr);

    // The document now equals the file at `path` (opened, saved, reloaded); empty: no file.
    void documentStoredAt(const QString &path);
    // A write of ours to `path` failed: whatever it left there is ours, not another program's.
    void ownWriteFailedAt(const QString &path);
    // The document was recovered from a copy for the file at `path`, taken when the document came
    // from the version `recorded` (none in copies that did not record it): Save asks before it
    // replaces a file that is no longer that version.
    void documentRecoveredAt(const QString &path, const std::optional<RecoveryCopy::FileIdentity> &recorded);
    // The version of the file the document came from, for a recovery copy to record; none while
    // the document has no file of its own.
    [[nodiscard]] std::optional<RecoveryCopy::FileIdentity> storedVersion() const;

    enum class Change { None, Changed, Deleted };
    // How the file differs from the version last seen; the version now there counts as seen.
    [[nodiscard]] Change takeChange();
    // The user chose to keep the document over the file's new version: Save must ask first.
    void keepOurs() { m_keptOurs = true; }
    // Whether writing `path` would replace a version of the file that the document did not come
    // from and that the user has not agreed to replace; that version counts as seen.
    [[nodiscard]] bool replacesAnotherVersion(const QString &path);

signals:
    // Something changed in the file or its folder; takeChange() tells whether it matters.
    void noticed();

private:
    [[nodiscard]] bool watching() const;
    void watch();

    const QString &m_documentFileName;
    QFileSystemWatcher m_watcher;
    QString m_path;                    // the file the document was last stored at; empty: none
    std::optional<Identity> m_stored;  // that file as the document last equalled it
    std::optional<Identity> m_seen;    // the version the user last answered about
    bool m_keptOurs = false;           // "&Não" to reloading: Save must ask before replacing
};
