#include "document/DocumentRecovery.h"

#include "widgets/CommonDialogs.h"
#include "document/DocumentText.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <new>

#include <utility>
#include <QThread>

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
        return DocumentText::encode(snapshot, encoding, write);
    };
}

} // namespace

DocumentRecovery::DocumentRecovery(TFmHTML &window, const QString &folder)
    : QObject(&window), m_window(window), m_store(folder)
{
    setObjectName(QStringLiteral("DocumentRecovery"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::startCopy);
    connect(window.Memo1, &TMemo::textChanged, this, &DocumentRecovery::documentChanged);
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
    if (!m_window.Memo1->isModified()) {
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
    return m_window.Memo1->isModified() && !(m_window.DocumentFileName.isEmpty() && m_window.Memo1->isEmpty());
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
    if (!m_copyStale && m_copiedName == m_window.DocumentFileName)
        return;
    m_copyStale = false;
    m_writingName = m_window.DocumentFileName;
    Recovery::Store::Body body = bodyOf(m_window.Memo1->store(), m_window.Memo1->encoding());
    const TextEncoding::Encoding encoding = m_window.Memo1->encoding();
    m_worker.reset(QThread::create([this, body = std::move(body), name = m_writingName, encoding] {
        m_workerWrote = m_store.save(name, encoding, body);
    }));
    m_worker->setObjectName(QStringLiteral("RecoveryCopy")); // the thread's name, as tools show it
    connect(m_worker.get(), &QThread::finished, this, &DocumentRecovery::copyFinished);
    m_worker->start(QThread::LowPriority);
}

void DocumentRecovery::copyFinished()
{
    if (!m_worker)
        return;
    m_worker->wait();
    m_worker.reset();
    if (m_workerWrote) {
        m_copiedName = m_writingName;
    } else {
        m_copyStale = true;
        copyFailed(m_store.lastError()); // said once per run; later failures are retried quietly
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
    disconnect(m_worker.get(), &QThread::finished, this, &DocumentRecovery::copyFinished);
    m_followUp = false; // whatever it was for, the caller brings the copy in line next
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
    if (!m_copyStale && m_copiedName == m_window.DocumentFileName)
        return true;
    TMemo *const memo = m_window.Memo1;
    if (!m_store.save(m_window.DocumentFileName, memo->encoding(), bodyOf(memo->store(), memo->encoding()))) {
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
    m_window.Memo1->setSavePoint();
    startCopy(); // removes the copy, once any write in progress has ended
}

void DocumentRecovery::documentDiscarded()
{
    // The changes count as gone: only a later change is worth a copy again.
    m_window.Memo1->setSavePoint();
    m_timer.stop();
    waitForWorker();
    m_store.discard();
}

bool DocumentRecovery::offerCopies()
{
    std::vector<std::unique_ptr<Recovery::OrphanCopy>> copies = m_store.orphans();
    // What cannot be offered is told first, before any question.
    std::vector<Recovery::OrphanCopy *> offered;
    for (const std::unique_ptr<Recovery::OrphanCopy> &copy : copies) {
        switch (copy->state()) {
        case State::Usable: offered.push_back(copy.get()); break;
        case State::Damaged: setAside(*copy); break;
        case State::TooLarge: m_window.commonDialogs().showWarning(tooLargeMessage(*copy)); break;
        case State::Unreadable: m_window.commonDialogs().showWarning(unreadableMessage(*copy)); break;
        }
    }
    for (Recovery::OrphanCopy *copy : offered) {
        // Read through once the question comes, so that a start with many copies reads no more
        // than one before asking.
        if (!copy->intact()) {
            setAside(*copy);
            continue;
        }
        const std::optional<bool> answer = m_window.commonDialogs().ask(question(*copy));
        if (!answer)
            return false; // dismissed: every copy stays for the next start
        if (*answer) {
            std::optional<RecoveryCopy::Content> content;
            try {
                content = copy->read();
            } catch (const std::bad_alloc &) {
                m_window.commonDialogs().showWarning(
                    QStringLiteral("Não há memória suficiente para recuperar o documento %1. A cópia foi deixada onde está.")
                        .arg(documentName(copy->header()->fileName)));
                return false;
            }
            if (!content) { // changed on disk since it was read through
                setAside(*copy);
                continue;
            }
            recover(*content);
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

void DocumentRecovery::setAside(Recovery::OrphanCopy &copy)
{
    const std::optional<RecoveryCopy::Header> header = copy.header();
    const QString path = copy.path();
    const QString keptAt = copy.setAside();
    m_window.commonDialogs().showWarning(damagedMessage(header, keptAt, keptAt != path));
}

void DocumentRecovery::recover(const RecoveryCopy::Content &content)
{
    TMemo *memo = m_window.Memo1;
    memo->setEncoding(content.encoding); // first, so that the gate lets its characters in
    {
        const MemoCommand command(memo);
        memo->ClearLines();
        memo->ReplaceSelection(content.text);
    }
    m_window.DocumentFileName = content.fileName;
    memo->forgetSavePoint(); // no file holds this text
    m_copyStale = true;
}
