#pragma once
// Keeps a recovery copy of the unsaved document and offers the copies of ended sessions at start-up.
// A copy is written from a snapshot of the store on a worker thread, so the window never waits for
// it, and holds the text of one moment.

#include "background/BackgroundWork.h"
#include "core/RecoveryStore.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class DocumentArea;
class FileWatch;

class DocumentRecovery : public QObject
{
    Q_OBJECT

public:
    // How long after the last change the copy is written, and how long after a failed write the
    // next try waits (a full disk is not hammered on every pause in typing).
    static constexpr int kDelayMs = 2000;
    static constexpr int kRetryMs = 30000;

    // `documentFileName` is the document's file name as its owner keeps it; it and `area` must
    // outlive the recovery.
    // `watch` tells which version of the file the document came from, which a copy records.
    DocumentRecovery(DocumentArea &area, const QString &documentFileName, const FileWatch &watch,
                     const QString &folder, QObject *parent = nullptr);
    ~DocumentRecovery() override;

    [[nodiscard]] const Recovery::Store &store() const { return m_store; }

    // Asks about each copy of an ended session, newest first, until one is recovered, which `take`
    // makes the document; true when one was. Damaged copies are moved aside and copies that cannot
    // be opened are left alone, each named in a warning; only the copy recovered is read whole.
    // `ask` answers true to recover the copy, false to delete it, nothing to keep every copy.
    using Ask = std::function<std::optional<bool>(const QString &question)>;
    using Warn = std::function<void(const QString &message)>;
    using Take = std::function<void(const RecoveryCopy::Content &content)>;
    bool offerCopies(const Ask &ask, const Warn &warn, const Take &take);
    // Writes or removes the copy now, as the document stands, on this thread after any write in
    // progress (at the program's end, say).
    void flush();
    // Whether a copy is being written on the worker thread.
    [[nodiscard]] bool writing() const { return m_worker != nullptr; }

    // The document now equals its file (loaded or saved).
    void documentStored();
    // The user chose to drop the document's changes.
    void documentDiscarded();
    // The document's text changed.
    void documentChanged();

signals:
    // The copy cannot be kept, and why, in a sentence for the user; once per run, after the
    // write, from the event loop.
    void copyFailed(const QString &message);

private:
    [[nodiscard]] bool worthKeeping() const;
    // Brings the copy in line with the document: starts writing it on the worker thread, or
    // removes it; a change while a copy is written waits for that one to end.
    void startCopy();
    void copyFinished();
    // Ends the write in progress, if any, handling its result here and now.
    void waitForWorker();
    // Brings the copy in line on this thread; false when it could not be written.
    bool writeCopy();
    // Moves a damaged copy aside and says so, naming where it is kept.
    void setAside(Recovery::OrphanCopy &copy, const Warn &warn);
    // Says once per run of the program that the copy cannot be kept, and why.
    void tellFailure(const QString &reason);

    DocumentArea &m_area;
    const QString &m_documentFileName;
    const FileWatch &m_fileWatch;
    Recovery::Store m_store;
    QTimer m_timer;
    bool m_copyStale = false;
    QString m_copiedName; // the DocumentFileName that the copy holds
    bool m_failureShown = false;
    // The thread writing a copy, joined before it goes (by copyFinished, or at the latest by the
    // destructor through waitForWorker).
    std::unique_ptr<BackgroundWork> m_worker;
    unsigned m_copyNumber = 0; // which copy the thread's finished call is about
    std::atomic<bool> m_workerWrote{false};
    QString m_writingName;
    bool m_followUp = false; // the document changed, or was stored, while a copy was being written
};
