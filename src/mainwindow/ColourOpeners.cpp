// The colour dialog openers of the main window.

#include "mainwindow/OrvelHTML.h"
#include "dialogs/Cor.h"
#include "dialogs/CorFonte.h"

void TFmHTML::BotCoresClick()
{
    FmCor->showModeless();
}

void TFmHTML::Maiscores1Click()
{
    FmCor->showModeless();
}

void TFmHTML::Cor2Click()
{
    FmCorFonte->showModeless();
}

void TFmHTML::BotCorFonteClick()
{
    FmCorFonte->showModeless();
}

// Each dialog has two handlers, one per bound name, so a change to how FmCor or FmCorFonte opens
// has to be made in both of its handlers.
void TFmHTML::connectColourCommands()
{
    bind("BotCores", &TFmHTML::BotCoresClick);
    bind("Maiscores1", &TFmHTML::Maiscores1Click);
    bind("Cor2", &TFmHTML::Cor2Click);
    bind("BotCorFonte", &TFmHTML::BotCorFonteClick);
}
