#pragma once
// The recovery copies in the user's state folder: this instance's own copy, kept under a lock while
// the instance lives, and the copies that instances which no longer run have left behind.

#include "core/RecoveryCopy.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Recovery {

// $XDG_STATE_HOME/orvelhtml, or ~/.local/state/orvelhtml when that is unset or not absolute.
[[nodiscard]] QString defaultFolder();

// A copy left by an instance that no longer runs, locked by us for as long as this object lives,
// so that no other instance starting now offers it too. Only its header has been read.
class OrphanCopy
{
public:
    enum class State {
        Usable,     // its header is ours and agrees with the file's length
        Damaged,    // not a copy of ours, or cut, or longer than its header says
        TooLarge,   // more text than the editing area takes from a file
        Unreadable, // the file cannot be opened (see reason())
        Empty,      // made before its first copy was written: it holds no text
    };

    OrphanCopy(QString path, std::unique_ptr<QLockFile> lock);

    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] State state() const { return m_state; }
    // What the header says, when it could be read.
    [[nodiscard]] const std::optional<RecoveryCopy::Header> &header() const { return m_header; }
    // When the copy was last written, by the system clock (the file's modification time).
    [[nodiscard]] QDateTime written() const { return m_written; }
    // The copy's bytes on disk.
    [[nodiscard]] qint64 fileSize() const { return m_fileSize; }
    // Why an Unreadable copy could not be opened, in Brazilian Portuguese.
    [[nodiscard]] QString reason() const { return m_reason; }

    // Whether the text on disk is the one the header describes, read a piece at a time.
    [[nodiscard]] bool intact() const;
    // The whole copy, or nothing when its text is not the one the header describes (or does not
    // fit in memory).
    [[nodiscard]] std::optional<RecoveryCopy::Content> read() const;
    // Deletes the copy and its lock.
    void remove();
    // Moves the copy into the folder's damaged/ subfolder, where no start reads it again, and lets
    // its lock go; the path it is kept at, which is where it was when it could not be moved.
    QString setAside();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    State m_state = State::Unreadable;
    std::optional<RecoveryCopy::Header> m_header;
    QDateTime m_written;
    qint64 m_fileSize = 0;
    QString m_reason;
};

class Store
{
public:
    explicit Store(QString folder);
    ~Store();
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    [[nodiscard]] QString folder() const { return m_folder; }
    // This instance's copy (it exists only after a successful save()).
    [[nodiscard]] QString ownPath() const;

    // Writes this instance's copy (folder 0700, file 0600, through the safe writer); false when
    // the folder or the file cannot be written, in which case an older copy stays as it was and
    // lastError() says why.
    bool save(const RecoveryCopy::Content &content);
    // Why the last save failed, in Brazilian Portuguese.
    [[nodiscard]] QString lastError() const { return m_lastError; }
    // The same for a document whose text `body` hands to the function it gets as the bytes of
    // `encoding`; it is called twice (to measure the text, then to write it) and must give the same
    // bytes both times. Safe on any thread while no other call runs on this store.
    using Body = std::function<bool(const std::function<bool(QByteArrayView)> &write)>;
    // `fileIdentity`: the version of the file the document came from; `lineBreaks`: its style.
    bool save(const QString &fileName, TextEncoding::Encoding encoding, const Body &body,
              const std::optional<RecoveryCopy::FileIdentity> &fileIdentity = {},
              LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf);
    // Deletes this instance's copy and gives up its lock.
    void discard();

    // The copies of no running instance, newest first, whatever their state: only their headers
    // are read. Copies whose lock a live instance holds, this instance's own and what is not a
    // plain file are left alone. In a folder where no lock can be taken, a copy is taken unless a
    // live instance locks it.
    [[nodiscard]] std::vector<std::unique_ptr<OrphanCopy>> orphans() const;

private:
    bool ensureFolder() const;
    bool ensureLocked();
    bool failed(int errorNumber);

    const QString m_folder;
    const QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    QString m_lastError;
};

} // namespace Recovery
