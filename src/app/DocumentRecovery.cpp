#include "app/DocumentRecovery.h"

#include "app/CommonDialogs.h"
#include "app/Memo.h"
#include "app/OrvelHTML.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

namespace {

const QString kQuestion = QStringLiteral(
    "O documento não salvo da última sessão foi guardado. Deseja recuperá-lo?");

} // namespace

DocumentRecovery::DocumentRecovery(TFmHTML &window, const QString &folder)
    : QObject(&window), m_window(window), m_store(folder)
{
    setObjectName(QStringLiteral("DocumentRecovery"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::flush);
    connect(window.Memo1, &TMemo::textChanged, this, &DocumentRecovery::documentChanged);
    // The main window's close writes the copy too; this covers a quit that closes no window.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &DocumentRecovery::flush);
}

void DocumentRecovery::documentChanged()
{
    m_dirty = true;
    m_copyStale = true;
    // Not restarted by every key: during long typing the copy still follows within the delay.
    // After a failed write the next change tries again as soon as a first change would.
    if (!m_timer.isActive() || m_timer.remainingTime() > kDelayMs)
        m_timer.start(kDelayMs);
}

bool DocumentRecovery::worthKeeping() const
{
    return m_dirty && !(m_window.DocumentFileName.isEmpty() && m_window.Memo1->isEmpty());
}

void DocumentRecovery::flush()
{
    writeCopy();
}

bool DocumentRecovery::writeCopy()
{
    m_timer.stop();
    if (!worthKeeping()) {
        m_store.discard();
        return true;
    }
    if (!m_copyStale && m_copiedName == m_window.DocumentFileName)
        return true;
    if (!m_store.save({m_window.Memo1->WholeText(), m_window.DocumentFileName})) {
        copyFailed(m_store.lastError());
        m_timer.start(kRetryMs); // editing goes on
        return false;
    }
    m_copyStale = false;
    m_copiedName = m_window.DocumentFileName;
    return true;
}

void DocumentRecovery::copyFailed(const QString &reason)
{
    if (std::exchange(m_failureShown, true))
        return; // later failures are retried quietly
    const QString message = QStringLiteral("Não foi possível guardar a cópia de recuperação em %1: %2. "
                                           "Salve o documento para não perder o trabalho.")
                                .arg(QDir::toNativeSeparators(m_store.folder()), reason);
    // Not in the middle of a write or of the window's closing: once the event loop is free.
    QTimer::singleShot(0, this, [this, message] { m_window.commonDialogs().showWarning(message); });
}

void DocumentRecovery::documentStored()
{
    m_dirty = false;
    m_timer.stop();
    m_store.discard();
}

void DocumentRecovery::documentDiscarded()
{
    documentStored();
}

bool DocumentRecovery::offerCopies()
{
    std::vector<std::unique_ptr<Recovery::OrphanCopy>> copies = m_store.orphans();
    for (const std::unique_ptr<Recovery::OrphanCopy> &copy : copies) {
        const std::optional<bool> answer = m_window.commonDialogs().ask(kQuestion);
        if (!answer)
            return false; // dismissed: every copy stays for the next start
        if (*answer) {
            recover(copy->content());
            // The old copy goes only once this instance's own copy holds the text.
            if (writeCopy())
                copy->remove();
            return true; // the rest wait for a later start: this window now holds a document
        }
        copy->remove();
    }
    return false;
}

void DocumentRecovery::recover(const RecoveryCopy::Content &content)
{
    TMemo *memo = m_window.Memo1;
    {
        const MemoCommand command(memo);
        memo->ClearLines();
        memo->ReplaceSelection(content.text);
    }
    m_window.DocumentFileName = content.fileName;
    m_dirty = true;
    m_copyStale = true;
}
