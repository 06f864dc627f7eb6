#pragma once
// Keeps a recovery copy of the unsaved document and offers the copies of ended sessions at start-up.

#include "core/RecoveryStore.h"

#include <QObject>
#include <QTimer>

class TFmHTML;

class DocumentRecovery : public QObject
{
    Q_OBJECT

public:
    // How long after the last change the copy is written, and how long after a failed write the
    // next try waits (a full disk is not hammered on every pause in typing).
    static constexpr int kDelayMs = 2000;
    static constexpr int kRetryMs = 30000;

    DocumentRecovery(TFmHTML &window, const QString &folder);

    [[nodiscard]] const Recovery::Store &store() const { return m_store; }

    // The document differs from the file it was last loaded from or saved to.
    [[nodiscard]] bool documentDirty() const { return m_dirty; }

    // Asks about each copy of an ended session, newest first, until one is recovered; true when
    // one was.
    bool offerCopies();
    // Writes or removes the copy now, as the document stands (also at the program's end).
    void flush();

    // The document now equals its file (loaded or saved).
    void documentStored();
    // The user chose to drop the document's changes.
    void documentDiscarded();

private:
    void documentChanged();
    [[nodiscard]] bool worthKeeping() const;
    // Brings the copy in line with the document; false when it could not be written.
    bool writeCopy();
    void recover(const RecoveryCopy::Content &content);
    // Says once per run of the program that the copy cannot be kept, and why.
    void copyFailed(const QString &reason);

    TFmHTML &m_window;
    Recovery::Store m_store;
    QTimer m_timer;
    bool m_dirty = false; // the document differs from the file it was last loaded from or saved to
    bool m_copyStale = false;
    QString m_copiedName; // the DocumentFileName that the copy holds
    bool m_failureShown = false;
};
