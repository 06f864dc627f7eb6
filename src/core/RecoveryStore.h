#pragma once
// The recovery copies in the user's state folder: this instance's own copy, kept under a lock while
// the instance lives, and the copies that instances which no longer run have left behind.

#include "core/RecoveryCopy.h"

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace Recovery {

// $XDG_STATE_HOME/orvelhtml, or ~/.local/state/orvelhtml when that is unset or not absolute.
[[nodiscard]] QString defaultFolder();

// A copy left by an instance that no longer runs, locked by us for as long as this object lives,
// so that no other instance starting now offers it too.
class OrphanCopy
{
public:
    OrphanCopy(QString path, std::unique_ptr<QLockFile> lock, RecoveryCopy::Content content);

    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] const RecoveryCopy::Content &content() const { return m_content; }
    // Deletes the copy and its lock.
    void remove();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    RecoveryCopy::Content m_content;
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
    bool save(const QString &fileName, TextEncoding::Encoding encoding, const Body &body);
    // Deletes this instance's copy and gives up its lock.
    void discard();

    // The complete copies of no running instance, newest first. Copies whose lock a live instance
    // holds, this instance's own and copies that cannot be read are left alone. In a folder where
    // no lock can be taken, a copy that can be read is offered unless a live instance locks it.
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
