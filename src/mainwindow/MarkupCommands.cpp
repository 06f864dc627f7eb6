// The markup commands of the main window: the tag commands, each control running its row of the
// tag table, the font face and size command and the openers of the Latin character and comment
// dialogs.

#include "widgets/CommonDialogs.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "core/MarkupFragments.h"
#include "core/TagCommands.h"
#include "dialogs/Comentario.h"
#include "dialogs/Latinos.h"

#include <QLineEdit>

namespace {

struct Binding
{
    const char *control;
    void (TFmHTML::*handler)();
};

const Binding kMarkupBindings[] = {
    {"FonteTamanho1", &TFmHTML::FonteTamanho1Click},
    {"BotFontes", &TFmHTML::BotFontesClick},
    {"Latinos1", &TFmHTML::Latinos1Click},
    {"BotLatinos", &TFmHTML::BotLatinosClick},
    {"BotComentario", &TFmHTML::BotComentarioClick},
    {"Comentrio1", &TFmHTML::Comentrio1Click},
};

void runTagCommand(TMemo *memo, const TagCommand &command)
{
    const QString selected = readsSelection(command.mode) ? memo->SelectedText() : QString();
    memo->ReplaceSelection(insertionText(command, selected));
}

// The selection is read only once the font is confirmed.
void insertFontFaceSize(TMemo *memo, CommonDialogs &dialogs)
{
    const std::optional<QFont> font = dialogs.chooseFont();
    if (!font)
        return;
    memo->ReplaceSelection(fontFaceSizeTag(font->family(), font->pointSize(), memo->SelectedText()));
}

} // namespace

void TFmHTML::connectMarkupCommands()
{
    for (const TagCommand &command : tagCommands())
        bind(tagCommandControl(command), [this, row = &command] { runTagCommand(Memo1, *row); });
    for (const Binding &binding : kMarkupBindings)
        bind(binding.control, binding.handler);
}

void TFmHTML::FonteTamanho1Click() { insertFontFaceSize(Memo1, commonDialogs()); }
void TFmHTML::BotFontesClick() { insertFontFaceSize(Memo1, commonDialogs()); }

void TFmHTML::Latinos1Click() { FmLatinos->showModeless(); }
void TFmHTML::BotLatinosClick() { FmLatinos->showModeless(); }

// The button comments a selection at once; only with nothing selected does it ask.
void TFmHTML::BotComentarioClick()
{
    const QString selected = Memo1->SelectedText();
    if (selected.isEmpty())
        FmComentario->showModeless();
    else
        Memo1->ReplaceSelection(commentMarkup(selected));
}

// The menu item always asks, offering the selection, line breaks and all, as the comment's text.
void TFmHTML::Comentrio1Click()
{
    const QString selected = Memo1->SelectedText();
    if (!selected.isEmpty())
        FmComentario->Edit1->setText(selected);
    FmComentario->showModeless();
}
