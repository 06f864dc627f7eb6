#include "document/DocumentRecovery.h"

#include "document/DocumentArea.h"
#include "document/DocumentText.h"
#include "document/FileWatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <new>
#include <utility>
#include <QScopeGuard>

#include <pthread.h>

namespace {

using State = Recovery::OrphanCopy::State;

// The document a copy was kept for, as the messages name it.
QString documentName(const QString &fileName)
{
    return fileName.isEmpty() ? QStringLiteral("sem nome") : QDir::toNativeSeparators(fileName);
}

QString question(const Recovery::OrphanCopy &copy)
{
    return QStringLiteral("O documento não salvo da última sessão foi guardado: %1 (alterado em %2). "
                          "Deseja recuperá-lo?")
        .arg(documentName(copy.header()->fileName),
             copy.written().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")));
}

// Told once: the copy is moved where no later start reads it. Where it cannot be moved (a folder
// that cannot be written) it stays, and is told of again at the next start.
QString damagedMessage(const std::optional<RecoveryCopy::Header> &header, const QString &keptAt, bool moved)
{
    const QString whose = header ? QStringLiteral("A cópia de recuperação do documento %1").arg(documentName(header->fileName))
                                 : QStringLiteral("Uma cópia de recuperação");
    return QStringLiteral("%1 está danificada e não pode ser recuperada. A cópia foi %2 em %3.")
        .arg(whose, moved ? QStringLiteral("guardada") : QStringLiteral("deixada"), QDir::toNativeSeparators(keptAt));
}

QString tooLargeMessage(const Recovery::OrphanCopy &copy)
{
    const QString whose = copy.header()
                              ? QStringLiteral("A cópia de recuperação do documento %1").arg(documentName(copy.header()->fileName))
                              : QStringLiteral("A cópia de recuperação");
    return QStringLiteral("%1, em %2, tem %3, mais do que o editor pode abrir (1 GiB de texto). "
                          "A cópia foi deixada onde está.")
        .arg(whose, QDir::toNativeSeparators(copy.path()), QLocale().formattedDataSize(copy.fileSize()));
}

QString unreadableMessage(const Recovery::OrphanCopy &copy)
{
    return QStringLiteral("A cópia de recuperação %1 não pôde ser lida: %2. A cópia foi deixada onde está.")
        .arg(QDir::toNativeSeparators(copy.path()), copy.reason());
}

// The copy's text as Save would write it, read from a snapshot that no edit changes.
Recovery::Store::Body bodyOf(editor::TextStore snapshot, TextEncoding::Encoding encoding)
{
    return [snapshot = std::move(snapshot), encoding](const std::function<bool(QByteArrayView)> &write) {
        return DocumentText::encode(snapshot, encoding, LineBreaks::Style::CrLf, write);
    };
}

} // namespace

DocumentRecovery::DocumentRecovery(DocumentArea &area, const QString &documentFileName, const FileWatch &watch,
                                   const QString &folder, QObject *parent)
    : QObject(parent), m_area(area), m_documentFileName(documentFileName), m_fileWatch(watch), m_store(folder)
{
    setObjectName(QStringLiteral("DocumentRecovery"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::startCopy);
    // The main window's close writes the copy too; this covers a quit that closes no window.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &DocumentRecovery::flush);
}

DocumentRecovery::~DocumentRecovery()
{
    waitForWorker();
}

void DocumentRecovery::documentChanged()
{
    m_copyStale = true;
    // Back at the text of the file (an undo, say): the copy goes at once.
    if (!m_area.isModified()) {
        startCopy();
        return;
    }
    // Not restarted by every key: during long typing the copy still follows within the delay.
    // After a failed write the next change tries again as soon as a first change would.
    if (!m_timer.isActive() || m_timer.remainingTime() > kDelayMs)
        m_timer.start(kDelayMs);
}

bool DocumentRecovery::worthKeeping() const
{
    return m_area.isModified() && !(m_documentFileName.isEmpty() && m_area.store().size() == 0);
}

void DocumentRecovery::startCopy()
{
    m_timer.stop();
    if (m_worker) {
        m_followUp = true;
        return;
    }
    if (!worthKeeping()) {
        m_store.discard();
        return;
    }
    if (!m_copyStale && m_copiedName == m_documentFileName)
        return;
    m_copyStale = false;
    m_writingName = m_documentFileName;
    Recovery::Store::Body body = bodyOf(m_area.store(), m_area.encoding());
    const TextEncoding::Encoding encoding = m_area.encoding();
    const std::optional<RecoveryCopy::FileIdentity> version = m_fileWatch.storedVersion();
    const LineBreaks::Style lineBreaks = m_area.lineBreaks();
    const unsigned copy = ++m_copyNumber;
    m_workerWrote = false;
    m_worker = std::make_unique<BackgroundWork>([this, body = std::move(body), name = m_writingName, encoding, version,
                                                 lineBreaks, copy] {
        ::pthread_setname_np(::pthread_self(), "RecoveryCopy"); // as tools show the thread
        // Back to the window's thread however the write ends; a copy already handled there (by
        // waitForWorker) is not handled again.
        const auto finished = qScopeGuard([this, copy] {
            QMetaObject::invokeMethod(this, [this, copy] {
                if (copy == m_copyNumber)
                    copyFinished();
            }, Qt::QueuedConnection);
        });
        m_workerWrote = m_store.save(name, encoding, body, version, lineBreaks);
    });
    if (!m_worker->started()) { // no thread to be had: written here instead
        m_worker.reset();
        m_copyStale = true;
        writeCopy();
    }
}

void DocumentRecovery::copyFinished()
{
    if (!m_worker)
        return;
    const WorkOutcome outcome = m_worker->join();
    m_worker.reset();
    if (outcome.done() && m_workerWrote) {
        m_copiedName = m_writingName;
    } else {
        m_copyStale = true;
        // Said once per run; later failures are retried quietly.
        tellFailure(outcome.ending == WorkOutcome::Ending::OutOfMemory ? QStringLiteral("não há memória suficiente")
                                                                       : m_store.lastError());
        m_timer.start(kRetryMs); // editing goes on
        m_followUp = false;
        return;
    }
    if (m_followUp) {
        m_followUp = false;
        startCopy();
    }
}

void DocumentRecovery::waitForWorker()
{
    if (!m_worker)
        return;
    m_followUp = false; // whatever it was for, the caller brings the copy in line next
    ++m_copyNumber;     // the finished call the thread has posted, if any, finds nothing to do
    copyFinished();
}

void DocumentRecovery::flush()
{
    waitForWorker();
    writeCopy();
}

bool DocumentRecovery::writeCopy()
{
    m_timer.stop();
    if (!worthKeeping()) {
        m_store.discard();
        return true;
    }
    if (!m_copyStale && m_copiedName == m_documentFileName)
        return true;
    if (!m_store.save(m_documentFileName, m_area.encoding(), bodyOf(m_area.store(), m_area.encoding()),
                      m_fileWatch.storedVersion(), m_area.lineBreaks())) {
        tellFailure(m_store.lastError());
        m_timer.start(kRetryMs); // editing goes on
        return false;
    }
    m_copyStale = false;
    m_copiedName = m_documentFileName;
    return true;
}

void DocumentRecovery::tellFailure(const QString &reason)
{
    if (std::exchange(m_failureShown, true))
        return; // later failures are retried quietly
    const QString message = QStringLiteral("Não foi possível guardar a cópia de recuperação em %1: %2. "
                                           "Salve o documento para não perder o trabalho.")
                                .arg(QDir::toNativeSeparators(m_store.folder()), reason);
    // Not in the middle of a write or of the window's closing: once the event loop is free.
    QTimer::singleShot(0, this, [this, message] { emit copyFailed(message); });
}

void DocumentRecovery::documentStored()
{
    m_area.setSavePoint();
    startCopy(); // removes the copy, once any write in progress has ended
}

void DocumentRecovery::documentDiscarded()
{
    // The changes count as gone: only a later change is worth a copy again.
    m_area.setSavePoint();
    m_timer.stop();
    waitForWorker();
    m_store.discard();
}

bool DocumentRecovery::offerCopies(const Ask &ask, const Warn &warn, const Take &take)
{
    std::vector<std::unique_ptr<Recovery::OrphanCopy>> copies = m_store.orphans();
    // What cannot be offered is told first, before any question.
    std::vector<Recovery::OrphanCopy *> offered;
    for (const std::unique_ptr<Recovery::OrphanCopy> &copy : copies) {
        switch (copy->state()) {
        case State::Usable: offered.push_back(copy.get()); break;
        case State::Damaged: setAside(*copy, warn); break;
        case State::TooLarge: warn(tooLargeMessage(*copy)); break;
        case State::Unreadable: warn(unreadableMessage(*copy)); break;
        case State::Empty: copy->remove(); break; // nothing was lost: nothing to tell
        }
    }
    for (Recovery::OrphanCopy *copy : offered) {
        // Read through once the question comes, so that a start with many copies reads no more
        // than one before asking.
        if (!copy->intact()) {
            setAside(*copy, warn);
            continue;
        }
        const std::optional<bool> answer = ask(question(*copy));
        if (!answer)
            return false; // dismissed: every copy stays for the next start
        if (*answer) {
            std::optional<RecoveryCopy::Content> content;
            try {
                content = copy->read();
            } catch (const std::bad_alloc &) {
                warn(QStringLiteral("Não há memória suficiente para recuperar o documento %1. A cópia foi deixada onde está.")
                        .arg(documentName(copy->header()->fileName)));
                return false;
            }
            if (!content) { // changed on disk since it was read through
                setAside(*copy, warn);
                continue;
            }
            take(*content);
            m_copyStale = true;
            // The old copy goes only once this instance's own copy holds the text.
            waitForWorker();
            if (writeCopy())
                copy->remove();
            return true; // the rest wait for a later start: this window now holds a document
        }
        copy->remove();
    }
    return false;
}

void DocumentRecovery::setAside(Recovery::OrphanCopy &copy, const Warn &warn)
{
    const std::optional<RecoveryCopy::Header> header = copy.header();
    const QString path = copy.path();
    const QString keptAt = copy.setAside();
    warn(damagedMessage(header, keptAt, keptAt != path));
}
