// The document file commands of the main window: New, Open, Save, Save As and Close.

#include "widgets/CommonDialogs.h"
#include "mainwindow/DocumentMessages.h"
#include "dialogs/Fechar.h"
#include "mainwindow/FileChangeQuestions.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "dialogs/Novo.h"
#include "document/DocumentSession.h"

bool TFmHTML::openDocumentFile(const QString &path)
{
    // The outcome is shown here, so callers need the returned bool just to decide whether to go
    // on, as openResult() does before it selects a match.
    const DocumentSession::Outcome outcome = m_session->open(path);
    showOutcome(m_dialogs, outcome);
    return outcome.done();
}

TFmHTML::Saved TFmHTML::saveDocument(bool askForName)
{
    // A document without a file gets the name dialog even from plain Save.
    if (askForName || DocumentFileName.isEmpty()) {
        const std::optional<QString> chosen = m_dialogs.saveFileName(DocumentFileName);
        if (!chosen)
            return Saved::NotNamed;
        // The name goes to the session first because save() takes no path of its own.
        m_session->nameFile(*chosen);
    }
    // The session gets the question as a callback and so decides itself whether it has to be
    // asked.
    const DocumentSession::Outcome outcome = m_session->save([this] { return m_fileQuestions->agreeToReplace(); });
    showOutcome(m_dialogs, outcome);
    switch (outcome.status) {
    case DocumentSession::Status::Done:
        return Saved::Written;
    case DocumentSession::Status::KeptOtherVersion:
        return Saved::KeptOtherVersion;
    default:
        return Saved::Failed;
    }
}

namespace {

// Asks for a file, then opens it.
void openDocument(TFmHTML &window)
{
    // The question comes before the file dialog, so a user who refuses never gets to choose a
    // file.
    if (!window.agreeToReplaceDocument())
        return;
    if (const std::optional<QString> path = window.commonDialogs().openFileName())
        window.openDocumentFile(*path);
}

} // namespace

void TFmHTML::connectFileCommands()
{
    bind("BotNovo", &TFmHTML::BotNovoClick);
    bind("Novo1", &TFmHTML::Novo1Click);
    bind("Abrir1", &TFmHTML::Abrir1Click);
    bind("BotAbrir", &TFmHTML::BotAbrirClick);
    bind("Salvar1", &TFmHTML::Salvar1Click);
    bind("BotSalvar", &TFmHTML::BotSalvarClick);
    bind("SalvarComo1", &TFmHTML::SalvarComo1Click);
    bind("Fechar1", &TFmHTML::Fechar1Click);
    // An answer to the toolbar's New sees the document as it was then.
    connect(Memo1, &TMemo::textChanged, this, [this] { m_newPageAgreed = false; });
}

void TFmHTML::BotNovoClick()
{
    if (!agreeToReplaceDocument())
        return;
    // Has to follow agreeToReplaceDocument(), which begins by clearing m_newPageAgreed; set
    // earlier, the answer would be lost and the dialog's Ok would ask again.
    newPageAgreed();
    m_session->forgetFileName();
    FmNovo->showModeless();
}

// Unlike the toolbar's New, this asks nothing and keeps the file name; the question is left to the
// dialog's Ok.
void TFmHTML::Novo1Click() { FmNovo->showModeless(); }
void TFmHTML::Abrir1Click() { openDocument(*this); }
void TFmHTML::BotAbrirClick() { openDocument(*this); }
void TFmHTML::Salvar1Click() { saveDocument(false); }
void TFmHTML::BotSalvarClick() { saveDocument(false); }
void TFmHTML::SalvarComo1Click() { saveDocument(true); }
void TFmHTML::Fechar1Click() { FmFechar->showModeless(); }
