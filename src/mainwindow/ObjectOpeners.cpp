// The figure and horizontal rule dialog openers of the main window.

#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "dialogs/Figura.h"
#include "dialogs/TracoHorizontal.h"

#include <QLineEdit>

void TFmHTML::connectObjectCommands()
{
    bind("Imagem1", &TFmHTML::Imagem1Click);
    bind("BotFigura", &TFmHTML::BotFiguraClick);
    bind("Traohorizontal1", &TFmHTML::Traohorizontal1Click);
}

void TFmHTML::Imagem1Click()
{
    // A selected word becomes the image's alternative text; with none, the last text stays.
    const QString selected = Memo1->SelectedText();
    if (!selected.isEmpty())
        FmFigura->Edit2->setText(selected);
    FmFigura->showModeless();
}

void TFmHTML::BotFiguraClick()
{
    Imagem1Click();
}

void TFmHTML::Traohorizontal1Click()
{
    FmTraco->showModeless();
}
