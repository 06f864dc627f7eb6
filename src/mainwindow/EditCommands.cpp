// Cut, Copy, Paste, Delete and the about box: they always address the editing area.

#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "dialogs/sobre.h"

// Cut, copy and paste each have two names bound to two separate slots that make the same call on
// Memo1, so a change in what one does has to be made in its twin too.
void TFmHTML::connectEditCommands()
{
    bind("Recortar1", &TFmHTML::Recortar1Click);
    bind("BotRecortar", &TFmHTML::BotRecortarClick);
    bind("Copiar1", &TFmHTML::Copiar1Click);
    bind("BotCopiar", &TFmHTML::BotCopiarClick);
    bind("Colar1", &TFmHTML::Colar1Click);
    bind("BotColar", &TFmHTML::BotColarClick);
    bind("BotExcluir", &TFmHTML::BotExcluirClick);
    bind("OrvelHTML1", &TFmHTML::OrvelHTML1Click);
}

void TFmHTML::Recortar1Click() { Memo1->cut(); }
void TFmHTML::BotRecortarClick() { Memo1->cut(); }
void TFmHTML::Copiar1Click() { Memo1->copy(); }
void TFmHTML::BotCopiarClick() { Memo1->copy(); }
void TFmHTML::Colar1Click() { Memo1->paste(); }
void TFmHTML::BotColarClick() { Memo1->paste(); }
// Deletes by putting an empty text in place of the selection; unlike cut(), nothing here asks for
// a copy.
void TFmHTML::BotExcluirClick() { Memo1->ReplaceSelection(QString()); }
void TFmHTML::OrvelHTML1Click() { AboutBox->showModeless(); }
