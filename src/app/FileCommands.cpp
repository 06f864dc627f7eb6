// The document file commands of the main window: New, Open, Save, Save As and Close.

#include "widgets/CommonDialogs.h"
#include "document/DocumentRecovery.h"
#include "document/DocumentText.h"
#include "dialogs/Fechar.h"
#include "document/FileWatch.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "dialogs/Novo.h"
#include "core/DocumentFile.h"

bool TFmHTML::openDocumentFile(const QString &path)
{
    DocumentText::Loaded loaded = DocumentText::read(path);
    const DocumentFile::TextReadResult &file = loaded.file;
    switch (file.status) {
    case DocumentFile::ReadStatus::CannotOpen:
        commonDialogs().showError(QStringLiteral("Cannot open file ") + path);
        return false;
    case DocumentFile::ReadStatus::TooLarge:
        commonDialogs().showError(QStringLiteral("Text exceeds memo capacity"));
        return false;
    case DocumentFile::ReadStatus::OutOfMemory:
        commonDialogs().showError(DocumentFile::kOutOfMemoryMessage);
        return false;
    case DocumentFile::ReadStatus::Ok:
        break;
    }
    // The same text again keeps the caret and the selection where the user left them.
    if (Memo1->store().sameText(loaded.store))
        Memo1->setSavePoint();
    else
        Memo1->load(std::move(loaded.store));
    Memo1->setEncoding(file.encoding);
    DocumentFileName = path;
    // The text ends at a NUL byte; a save under the same name would drop the rest of the file.
    if (file.nulPosition > 0) {
        commonDialogs().showWarning(
            QStringLiteral("O arquivo contém um byte nulo na posição %1; só o texto antes dele foi aberto. "
                           "Salvar com o mesmo nome apagará o restante do arquivo.")
                .arg(file.nulPosition));
    }
    recovery().documentStored();
    fileWatch().documentStoredAt(path);
    return true;
}

namespace {

// Asks for a file, then opens it.
void openDocument(TFmHTML &window)
{
    if (!window.agreeToReplaceDocument())
        return;
    if (const std::optional<QString> path = window.commonDialogs().openFileName())
        window.openDocumentFile(*path);
}

// Writes the document to DocumentFileName, asking for a name first when `ask` is set or there is
// none yet. The chosen name is kept even when the write then fails.
void saveDocument(TFmHTML &window, bool ask)
{
    window.lastSaveFailed = false;
    if (ask || window.DocumentFileName.isEmpty()) {
        const std::optional<QString> path = window.commonDialogs().saveFileName(window.DocumentFileName);
        if (!path)
            return;
        window.DocumentFileName = *path;
    }
    // Another program's version of the file is replaced only when the user says so.
    if (!window.fileWatch().mayOverwrite(window.DocumentFileName))
        return;
    switch (DocumentText::write(window.DocumentFileName, window.Memo1->store(), window.Memo1->encoding())) {
    case DocumentFile::WriteStatus::Ok:
        window.Memo1->setSavePoint();
        window.recovery().documentStored();
        window.fileWatch().documentStoredAt(window.DocumentFileName);
        return;
    case DocumentFile::WriteStatus::CannotCreate:
        window.commonDialogs().showError(QStringLiteral("Cannot create file ") + window.DocumentFileName);
        break;
    case DocumentFile::WriteStatus::WriteFailed:
        window.commonDialogs().showError(QStringLiteral("Stream write error"));
        break;
    }
    window.lastSaveFailed = true;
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
}

void TFmHTML::BotNovoClick()
{
    if (!agreeToReplaceDocument())
        return;
    DocumentFileName.clear();
    FmNovo->showModeless();
}

void TFmHTML::Novo1Click() { FmNovo->showModeless(); }
void TFmHTML::Abrir1Click() { openDocument(*this); }
void TFmHTML::BotAbrirClick() { openDocument(*this); }
void TFmHTML::Salvar1Click() { saveDocument(*this, false); }
void TFmHTML::BotSalvarClick() { saveDocument(*this, false); }
void TFmHTML::SalvarComo1Click() { saveDocument(*this, true); }
void TFmHTML::Fechar1Click() { FmFechar->showModeless(); }
