// The document file commands of the main window: New, Open, Save, Save As and Close.

#include "app/CommonDialogs.h"
#include "app/DocumentRecovery.h"
#include "app/DocumentText.h"
#include "app/Fechar.h"
#include "app/Memo.h"
#include "app/OrvelHTML.h"
#include "colour/Novo.h"
#include "core/DocumentFile.h"

namespace {

void openDocument(TFmHTML &window)
{
    const std::optional<QString> path = window.commonDialogs().openFileName();
    if (!path)
        return;
    DocumentText::Loaded loaded = DocumentText::read(*path);
    const DocumentFile::TextReadResult &file = loaded.file;
    switch (file.status) {
    case DocumentFile::ReadStatus::CannotOpen:
        window.commonDialogs().showError(QStringLiteral("Cannot open file ") + *path);
        return;
    case DocumentFile::ReadStatus::TooLarge:
        window.commonDialogs().showError(QStringLiteral("Text exceeds memo capacity"));
        return;
    case DocumentFile::ReadStatus::Ok:
        break;
    }
    // The same text again keeps the caret and the selection where the user left them.
    if (window.Memo1->store().sameText(loaded.store))
        window.Memo1->setSavePoint();
    else
        window.Memo1->load(std::move(loaded.store));
    window.Memo1->setEncoding(file.encoding);
    window.DocumentFileName = *path;
    // The text ends at a NUL byte; a save under the same name would drop the rest of the file.
    if (file.nulPosition > 0) {
        window.commonDialogs().showWarning(
            QStringLiteral("O arquivo contém um byte nulo na posição %1; só o texto antes dele foi aberto. "
                           "Salvar com o mesmo nome apagará o restante do arquivo.")
                .arg(file.nulPosition));
    }
    window.recovery().documentStored();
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
    switch (DocumentText::write(window.DocumentFileName, window.Memo1->store(), window.Memo1->encoding())) {
    case DocumentFile::WriteStatus::Ok:
        window.Memo1->setSavePoint();
        window.recovery().documentStored();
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
