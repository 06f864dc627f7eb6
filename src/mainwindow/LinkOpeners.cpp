// The link dialog openers of the main window.

#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "dialogs/Email.h"
#include "dialogs/FTPanonimo.h"
#include "dialogs/FTPsenha.h"
#include "dialogs/Hiperlink.h"
#include "dialogs/Referencia.h"
#include "dialogs/ancora.h"

#include <QLineEdit>

namespace {

// When an opener copies the selection into its dialog's field.
enum class Copy {
    WhenDocumentHoldsText, // whenever the document holds text, even with nothing selected
    WhenSelected,          // only a selection that is not empty; otherwise the field keeps its text
    Always,                // every time, so nothing selected empties the field
};

void open(const TMemo *memo, OrvelDialog *dialog, QLineEdit *field, Copy rule)
{
    switch (rule) {
    case Copy::WhenDocumentHoldsText:
        if (!memo->isEmpty())
            field->setText(memo->SelectedText());
        break;
    case Copy::WhenSelected:
        if (const QString selected = memo->SelectedText(); !selected.isEmpty())
            field->setText(selected);
        break;
    case Copy::Always:
        field->setText(memo->SelectedText());
        break;
    }
    dialog->showModeless();
}

} // namespace

void TFmHTML::connectLinkCommands()
{
    bind("Hiperlink2", &TFmHTML::Hiperlink2Click);
    bind("BotHiperlink", &TFmHTML::BotHiperlinkClick);
    bind("ncora1", &TFmHTML::ncora1Click);
    bind("BotAncora", &TFmHTML::BotAncoraClick);
    bind("Nomedancora1", &TFmHTML::Nomedancora1Click);
    bind("BotNome", &TFmHTML::BotNomeClick);
    bind("EMail1", &TFmHTML::EMail1Click);
    bind("BotEmail", &TFmHTML::BotEmailClick);
    bind("BotFTPanonimo", &TFmHTML::BotFTPanonimoClick);
    bind("BotFTPSenha", &TFmHTML::BotFTPSenhaClick);
}

void TFmHTML::Hiperlink2Click() { open(Memo1, FmHiperlink, FmHiperlink->Edit2, Copy::WhenDocumentHoldsText); }
void TFmHTML::BotHiperlinkClick() { Hiperlink2Click(); }
void TFmHTML::ncora1Click() { open(Memo1, FmAncora, FmAncora->Edit2, Copy::WhenSelected); }
void TFmHTML::BotAncoraClick() { ncora1Click(); }
void TFmHTML::Nomedancora1Click() { open(Memo1, FmReferencia, FmReferencia->Edit1, Copy::WhenSelected); }
void TFmHTML::BotNomeClick() { Nomedancora1Click(); }
void TFmHTML::EMail1Click() { open(Memo1, FmEmail, FmEmail->Edit2, Copy::WhenSelected); }
void TFmHTML::BotEmailClick() { EMail1Click(); }
void TFmHTML::BotFTPanonimoClick() { open(Memo1, FmFTPanonimo, FmFTPanonimo->Edit2, Copy::Always); }
void TFmHTML::BotFTPSenhaClick() { open(Memo1, FmFTPsenha, FmFTPsenha->Edit2, Copy::Always); }
