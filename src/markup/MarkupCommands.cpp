// The markup commands of the main window: their bindings, the font face and size command and the
// openers of the Latin character and comment dialogs.

#include "app/CommonDialogs.h"
#include "app/Memo.h"
#include "app/OrvelHTML.h"
#include "core/MarkupFragments.h"
#include "markup/Comentario.h"
#include "markup/Latinos.h"

#include <QLineEdit>

namespace {

// Pairs a control's object name with the TFmHTML method that answers it. The method takes no
// argument, so it is not told which control was used.
struct Binding
{
    const char *control;
    void (TFmHTML::*handler)();
};

// A command reached from several controls has a row and a handler for each, as Esquerda1,
// BotEsquerda1 and BotEsquerda2 show. The names beginning with "Bot", and Item, are those the
// tables in ToolControls.cpp give to the buttons, so a button renamed there has to be renamed here
// as well.
const Binding kMarkupBindings[] = {
    {"Negrito1", &TFmHTML::Negrito1Click},
    {"BotNegrito", &TFmHTML::BotNegritoClick},
    {"Itlico1", &TFmHTML::Itlico1Click},
    {"BotItalico", &TFmHTML::BotItalicoClick},
    {"Sublinhado1", &TFmHTML::Sublinhado1Click},
    {"BotSublinhado", &TFmHTML::BotSublinhadoClick},
    {"Tachado1", &TFmHTML::Tachado1Click},
    {"Sobrescrito1", &TFmHTML::Sobrescrito1Click},
    {"Subescrito1", &TFmHTML::Subescrito1Click},
    {"EspaoRegular1", &TFmHTML::EspaoRegular1Click},
    {"Forte1", &TFmHTML::Forte1Click},
    {"Grande1", &TFmHTML::Grande1Click},
    {"Pequeno1", &TFmHTML::Pequeno1Click},
    {"PrFormatado1", &TFmHTML::PrFormatado1Click},
    {"Piscante1", &TFmHTML::Piscante1Click},
    {"H11", &TFmHTML::H11Click},
    {"H21", &TFmHTML::H21Click},
    {"H31", &TFmHTML::H31Click},
    {"H41", &TFmHTML::H41Click},
    {"H51", &TFmHTML::H51Click},
    {"H61", &TFmHTML::H61Click},
    {"Esquerda1", &TFmHTML::Esquerda1Click},
    {"BotEsquerda1", &TFmHTML::BotEsquerda1Click},
    {"BotEsquerda2", &TFmHTML::BotEsquerda2Click},
    {"Centro1", &TFmHTML::Centro1Click},
    {"BotCentro1", &TFmHTML::BotCentro1Click},
    {"BotCentro2", &TFmHTML::BotCentro2Click},
    {"Direita1", &TFmHTML::Direita1Click},
    {"BotDireita1", &TFmHTML::BotDireita1Click},
    {"BotDireita2", &TFmHTML::BotDireita2Click},
    {"Bloco1", &TFmHTML::Bloco1Click},
    {"QuebradeLinha1", &TFmHTML::QuebradeLinha1Click},
    {"BotBr", &TFmHTML::BotBrClick},
    {"Pargrafo1", &TFmHTML::Pargrafo1Click},
    {"BotP", &TFmHTML::BotPClick},
    {"BotTraco", &TFmHTML::BotTracoClick},
    {"fechar2", &TFmHTML::fechar2Click},
    {"BotFecharOrd", &TFmHTML::BotFecharOrdClick},
    {"Fechar3", &TFmHTML::Fechar3Click},
    {"BotFecharNOrd", &TFmHTML::BotFecharNOrdClick},
    {"Numeros1", &TFmHTML::Numeros1Click},
    {"NRomanos1", &TFmHTML::NRomanos1Click},
    {"NRomanosminus1", &TFmHTML::NRomanosminus1Click},
    {"Letras1", &TFmHTML::Letras1Click},
    {"LetrasMinus1", &TFmHTML::LetrasMinus1Click},
    {"disco1", &TFmHTML::disco1Click},
    {"quadrado1", &TFmHTML::quadrado1Click},
    {"crculo1", &TFmHTML::crculo1Click},
    {"BotOrd", &TFmHTML::BotOrdClick},
    {"BotNOrd", &TFmHTML::BotNOrdClick},
    {"Itemdelista1", &TFmHTML::Itemdelista1Click},
    {"Item", &TFmHTML::ItemClick},
    {"Preto1", &TFmHTML::Preto1Click},
    {"Branco1", &TFmHTML::Branco1Click},
    {"Vermelho1", &TFmHTML::Vermelho1Click},
    {"Laranja1", &TFmHTML::Laranja1Click},
    {"Amarelo1", &TFmHTML::Amarelo1Click},
    {"Verde1", &TFmHTML::Verde1Click},
    {"Azul1", &TFmHTML::Azul1Click},
    {"Anil1", &TFmHTML::Anil1Click},
    {"Violeta1", &TFmHTML::Violeta1Click},
    {"FonteTamanho1", &TFmHTML::FonteTamanho1Click},
    {"BotFontes", &TFmHTML::BotFontesClick},
    {"Latinos1", &TFmHTML::Latinos1Click},
    {"BotLatinos", &TFmHTML::BotLatinosClick},
    {"BotComentario", &TFmHTML::BotComentarioClick},
    {"Comentrio1", &TFmHTML::Comentrio1Click},
};

// The selection is read only once the font is confirmed.
void insertFontFaceSize(TMemo *memo, CommonDialogs &dialogs)
{
    // An empty result means no font was chosen, and the text and its selection stay untouched.
    const std::optional<QFont> font = dialogs.chooseFont();
    if (!font)
        return;
    // The selected text is handed over to build the tag, and the result takes the selection's
    // place in a single replacement.
    memo->ReplaceSelection(fontFaceSizeTag(font->family(), font->pointSize(), memo->SelectedText()));
}

} // namespace

// Hands each row of the table to bind, so a further command needs a row there and no change here.
// The toolbar and panel buttons are created disabled and wait for this binding.
void TFmHTML::connectMarkupCommands()
{
    for (const Binding &binding : kMarkupBindings)
        bind(binding.control, binding.handler);
}

// Both controls run the same helper on Memo1, so a change to the font command belongs there and
// reaches both.
void TFmHTML::FonteTamanho1Click() { insertFontFaceSize(Memo1, commonDialogs()); }
void TFmHTML::BotFontesClick() { insertFontFaceSize(Memo1, commonDialogs()); }

// Modeless, so the main window can still be used while the dialog is open. The pointer starts out
// null and has to be set before either handler runs.
void TFmHTML::Latinos1Click() { FmLatinos->showModeless(); }
void TFmHTML::BotLatinosClick() { FmLatinos->showModeless(); }

// The button comments a selection at once; only with nothing selected does it ask.
void TFmHTML::BotComentarioClick()
{
    // With "abc" selected, the markup made from "abc" replaces it and no dialog opens. With an
    // empty selection the text is left alone and the dialog opens, its field not filled from here.
    const QString selected = Memo1->SelectedText();
    if (selected.isEmpty())
        FmComentario->showModeless();
    else
        Memo1->ReplaceSelection(commentMarkup(selected));
}

// The menu item always asks, offering the selection, line breaks and all, as the comment's text.
void TFmHTML::Comentrio1Click()
{
    // The field is filled before the dialog is shown, so it opens with the selection in place.
    // With nothing selected this handler leaves Edit1 as it is, rather than clearing it. The
    // document itself is not changed here.
    const QString selected = Memo1->SelectedText();
    if (!selected.isEmpty())
        FmComentario->Edit1->setText(selected);
    FmComentario->showModeless();
}
