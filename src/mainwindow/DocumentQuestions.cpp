// The questions about the document: before a command replaces a document whose changes are in no
// file, and about the recovery copies that ended sessions left.

#include "widgets/CommonDialogs.h"
#include "dialogs/Novo.h"
#include "document/DocumentSession.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"

#include <utility>

namespace {

const QString kSaveFirst = QStringLiteral("O documento atual foi alterado. Deseja salvá-lo antes?");

} // namespace

bool TFmHTML::documentModified() const
{
    return Memo1->isModified();
}

bool TFmHTML::agreeToReplaceDocument()
{
    m_newPageAgreed = false; // an answer holds for the one command it was given to
    // An emptied document without a file holds nothing to lose.
    const bool nothingToLose = DocumentFileName.isEmpty() && Memo1->isEmpty();
    if (!documentModified() || nothingToLose)
        return true;
    const std::optional<bool> answer = m_dialogs.askOrCancel(kSaveFirst, true);
    if (!answer)
        return false;
    if (*answer) {
        BotSalvarClick();
        // A cancelled save dialog or a failed write leaves the changes where they were.
        return !documentModified();
    }
    return true;
}

bool TFmHTML::agreeToReplaceWithNewPage()
{
    // The toolbar's New asks, then the New page dialog's "Ok" replaces: one question for both,
    // unless the document changes in between.
    return std::exchange(m_newPageAgreed, false) || agreeToReplaceDocument();
}

void TFmHTML::newPageAgreed()
{
    m_newPageAgreed = true;
    FmNovo->installEventFilter(this); // once: installing it again only moves it to the front
}

bool TFmHTML::eventFilter(QObject *watched, QEvent *event)
{
    // The New page dialog closed without Ok (Cancelar, Esc, its close box): the answer goes with it.
    if (watched == FmNovo && event->type() == QEvent::Hide)
        m_newPageAgreed = false;
    return QMainWindow::eventFilter(watched, event);
}

bool TFmHTML::offerRecoveryCopies()
{
    return m_session->offerCopies([this](const QString &question) { return m_dialogs.ask(question); },
                                  [this](const QString &message) { m_dialogs.showWarning(message); });
}
