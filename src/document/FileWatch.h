#pragma once
// Notices when another program writes, replaces, moves or deletes the document's file, and asks
// what to do when the window is next activated and before Save replaces that program's version.

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <optional>

class TFmHTML;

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

    explicit FileWatch(TFmHTML &window);

    // The document now equals the file at `path` (opened, saved, reloaded).
    void documentStoredAt(const QString &path);
    // Compares the file with the version the document came from and asks the user about a change.
    void check();
    // Called before Save writes `path`: false when the user chose to keep another program's
    // version of the file, and nothing may be written.
    [[nodiscard]] bool mayOverwrite(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool watching() const;
    void watch();
    void reload();

    TFmHTML &m_window;
    QFileSystemWatcher m_watcher;
    QString m_path;                    // the file the document was last stored at; empty: none
    std::optional<Identity> m_stored;  // that file as the document last equalled it
    std::optional<Identity> m_seen;    // the version the user last answered about
    bool m_keptOurs = false;           // "&Não" to reloading: Save must ask before replacing
    bool m_asking = false;             // a box of ours is open
};
