/*
 * Checks a snapshot of the document on a worker thread and brings the result back to the window's
 * thread by a queued call. check() starts a run or, when one is going, asks it to stop and leaves
 * a flag that makes finished() start the next, so two runs never overlap. The Run object is shared
 * by both sides: it carries the stop request and the progress while the thread works, and the
 * result once it is joined.
 */
#include "mainwindow/PageCheckCommands.h"

#include "mainwindow/CaretPosition.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "dialogs/Problemas.h"
#include "document/DocumentText.h"
#include "background/BackgroundWork.h"

#include <QAction>
#include <QKeyEvent>
#include <QScopeGuard>

#include <pthread.h>

namespace {

constexpr int kProgressAfterMs = 200; // a quick check shows no bar
constexpr int kProgressEveryMs = 100;

} // namespace

// Held by shared pointer on both sides, so it lasts until the last holder lets go; comparing
// pointers also tells a late call whether its run is still the current one.
struct PageCheckController::Run
{
    PageCheck::Progress progress;
    std::atomic<qsizetype> size{0}; // of the page in UTF-8, once it is made
    PageCheck::Result result;       // written by the thread, read once it is joined
};

PageCheckController::PageCheckController(TFmHTML &window)
    : QObject(&window), m_window(window), m_memo(*window.Memo1),
      m_action(new QAction(QStringLiteral("Verificar página"), &window))
{
    m_action->setObjectName(QStringLiteral("AtalhoVerificarPagina"));
    m_action->setShortcut(QKeySequence(Qt::Key_F8));
    m_action->setShortcutContext(Qt::ApplicationShortcut); // also from the Problemas window
    window.addAction(m_action);
    connect(m_action, &QAction::triggered, this, &PageCheckController::check);

    m_memo.installEventFilter(this);
    m_progressTimer.setInterval(kProgressEveryMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &PageCheckController::showProgress);
}

PageCheckController::~PageCheckController()
{
    // Without this the join would wait for the whole page to be checked.
    if (m_run)
        m_run->progress.stop = true;
    // The work joins here, its result unread.
}

TFmProblemas *PageCheckController::window()
{
    if (!m_dialog) {
        m_dialog = new TFmProblemas(&m_window);
        connect(m_dialog, &TFmProblemas::problemChosen, this, &PageCheckController::goTo);
        connect(m_dialog, &TFmProblemas::stopRequested, this, &PageCheckController::stop);
    }
    return m_dialog;
}

void PageCheckController::check()
{
    window()->showModeless();
    m_dialog->checkStarted();
    if (m_work) {
        // The new check starts once the old one has let go, which a stop makes soon.
        m_run->progress.stop = true;
        // Several requests during one run come to a single new check, of the text as it is when
        // finished() starts it.
        m_checkAgain = true;
        return;
    }
    start();
}

void PageCheckController::start()
{
    m_checkAgain = false;
    m_run = std::make_shared<Run>();
    // A snapshot: the editing goes on while the thread reads it.
    editor::TextStore snapshot = m_memo.store();
    m_work = std::make_unique<BackgroundWork>([this, run = m_run, snapshot = std::move(snapshot)] {
        ::pthread_setname_np(::pthread_self(), "PageCheck");
        // Declared before the work so that it fires as the lambda is left, after the result is
        // written; the queued call makes finished() run on this object's thread, where the dialog
        // may be touched.
        const auto done = qScopeGuard([this, run] {
            QMetaObject::invokeMethod(this, [this, run] {
                if (run == m_run)
                    finished();
            }, Qt::QueuedConnection);
        });
        // Tidy counts lines as the status bar does when a break is one LF.
        const QByteArray page = DocumentText::bytes(snapshot, TextEncoding::Encoding::Utf8, LineBreaks::Style::Lf);
        run->size = page.size();
        run->result = PageCheck::check(page, &run->progress);
    });
    if (!m_work->started()) {
        m_work.reset();
        m_run.reset();
        m_dialog->checkFailed();
        return;
    }
    // The single shot can outlast its run: the comparison keeps a check that ended within 200 ms,
    // or a newer one, from getting its bar through an old timer.
    QTimer::singleShot(kProgressAfterMs, this, [this, run = m_run] {
        if (run == m_run && m_work)
            m_progressTimer.start();
    });
}

void PageCheckController::showProgress()
{
    const qsizetype size = m_run->size;
    // In thousandths: 5000 read of 20000 gives 250, and the cap holds the value at 1000. The size
    // stays 0 until the page is made, and then there is nothing to divide by.
    if (size > 0)
        m_dialog->showProgress(int(qMin<qsizetype>(1000, m_run->progress.read * 1000 / size)));
}

void PageCheckController::stop()
{
    if (!m_work)
        return;
    m_run->progress.stop = true;
    // Also drops a check waiting to follow, so that finished() reports the outcome instead of
    // starting again.
    m_checkAgain = false;
}

bool PageCheckController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_work && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            stop();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PageCheckController::finished()
{
    m_progressTimer.stop();
    const WorkOutcome outcome = m_work->join();
    m_work.reset();
    // Emptied before start(), which puts a new run there; the local pointer keeps the result alive
    // for the report below.
    const std::shared_ptr<Run> run = std::exchange(m_run, nullptr);
    if (m_checkAgain) {
        start();
        return;
    }
    if (!outcome.done() || run->result.failed)
        m_dialog->checkFailed();
    else if (run->result.stopped)
        m_dialog->checkStopped();
    else
        m_dialog->checkFinished(std::move(run->result.problems));
}

void PageCheckController::goTo(const PageCheck::Problem &problem)
{
    if (problem.line <= 0)
        return; // a problem of the whole page
    // Looked up in the text as it stands now, not in the snapshot that was checked.
    const qsizetype pos = positionOfPlace(m_memo.store(), {problem.line, problem.column});
    m_memo.setSelection(pos, pos);
    m_memo.ensureCaretVisible();
    m_window.activateWindow();
    m_window.raise();
    m_memo.setFocus(Qt::OtherFocusReason);
}
