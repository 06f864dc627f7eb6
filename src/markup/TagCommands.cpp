// The fixed-tag commands of the main window: each handler runs its control's row of the table.

#include "app/Memo.h"
#include "app/OrvelHTML.h"
#include "core/TagCommands.h"

namespace {

// Takes the control's name as the key to its row, then works in three steps: find the row, read
// the selection if the row's mode wants it, and replace the selection with the text built from
// both. The handlers below differ only in the name they pass.
void runTagCommand(TMemo *memo, const char *control)
{
    // The row is looked up afresh at each click, so a wrong name shows up only when its command is
    // used, not at start-up.
    const TagCommand *command = findTagCommand(control);
    // A missing row is a programming error, not a user's mistake: qFatal ends the program with the
    // control's name in the message, so the pointer is never null below.
    if (!command)
        qFatal("No tag command for %s", control);
    // A mode that does not read the selection gets a null string, so insertionText cannot carry
    // the selected text over for it.
    const QString selected = readsSelection(command->mode) ? memo->SelectedText() : QString();
    // The selection has to be read before this call, which replaces it; the same call serves the
    // modes that ignore the selected text.
    memo->ReplaceSelection(insertionText(*command, selected));
}

} // namespace

// In each handler the literal is the handler's name without its Click ending: Negrito1Click passes
// "Negrito1". The compiler cannot check the literal, so renaming a control means changing it here
// and in the table together.
void TFmHTML::Negrito1Click() { runTagCommand(Memo1, "Negrito1"); }
void TFmHTML::BotNegritoClick() { runTagCommand(Memo1, "BotNegrito"); }
void TFmHTML::Itlico1Click() { runTagCommand(Memo1, "Itlico1"); }
void TFmHTML::BotItalicoClick() { runTagCommand(Memo1, "BotItalico"); }
void TFmHTML::Sublinhado1Click() { runTagCommand(Memo1, "Sublinhado1"); }
void TFmHTML::BotSublinhadoClick() { runTagCommand(Memo1, "BotSublinhado"); }
void TFmHTML::Tachado1Click() { runTagCommand(Memo1, "Tachado1"); }
void TFmHTML::Sobrescrito1Click() { runTagCommand(Memo1, "Sobrescrito1"); }
void TFmHTML::Subescrito1Click() { runTagCommand(Memo1, "Subescrito1"); }
void TFmHTML::EspaoRegular1Click() { runTagCommand(Memo1, "EspaoRegular1"); }
void TFmHTML::Forte1Click() { runTagCommand(Memo1, "Forte1"); }
void TFmHTML::Grande1Click() { runTagCommand(Memo1, "Grande1"); }
void TFmHTML::Pequeno1Click() { runTagCommand(Memo1, "Pequeno1"); }
void TFmHTML::PrFormatado1Click() { runTagCommand(Memo1, "PrFormatado1"); }
void TFmHTML::Piscante1Click() { runTagCommand(Memo1, "Piscante1"); }
// In these six the first digit varies and the last stays 1: H11Click passes "H11" and H61Click
// "H61".
void TFmHTML::H11Click() { runTagCommand(Memo1, "H11"); }
void TFmHTML::H21Click() { runTagCommand(Memo1, "H21"); }
void TFmHTML::H31Click() { runTagCommand(Memo1, "H31"); }
void TFmHTML::H41Click() { runTagCommand(Memo1, "H41"); }
void TFmHTML::H51Click() { runTagCommand(Memo1, "H51"); }
void TFmHTML::H61Click() { runTagCommand(Memo1, "H61"); }
// Esquerda1, BotEsquerda1 and BotEsquerda2 are looked up under three names, so nothing here makes
// them insert the same text; that rests on what the table holds for each.
void TFmHTML::Esquerda1Click() { runTagCommand(Memo1, "Esquerda1"); }
void TFmHTML::BotEsquerda1Click() { runTagCommand(Memo1, "BotEsquerda1"); }
void TFmHTML::BotEsquerda2Click() { runTagCommand(Memo1, "BotEsquerda2"); }
void TFmHTML::Centro1Click() { runTagCommand(Memo1, "Centro1"); }
void TFmHTML::BotCentro1Click() { runTagCommand(Memo1, "BotCentro1"); }
void TFmHTML::BotCentro2Click() { runTagCommand(Memo1, "BotCentro2"); }
void TFmHTML::Direita1Click() { runTagCommand(Memo1, "Direita1"); }
void TFmHTML::BotDireita1Click() { runTagCommand(Memo1, "BotDireita1"); }
void TFmHTML::BotDireita2Click() { runTagCommand(Memo1, "BotDireita2"); }
void TFmHTML::Bloco1Click() { runTagCommand(Memo1, "Bloco1"); }
void TFmHTML::QuebradeLinha1Click() { runTagCommand(Memo1, "QuebradeLinha1"); }
void TFmHTML::BotBrClick() { runTagCommand(Memo1, "BotBr"); }
void TFmHTML::Pargrafo1Click() { runTagCommand(Memo1, "Pargrafo1"); }
void TFmHTML::BotPClick() { runTagCommand(Memo1, "BotP"); }
void TFmHTML::BotTracoClick() { runTagCommand(Memo1, "BotTraco"); }
// This name begins in lower case while Fechar3 does not; the literal follows the control's own
// spelling.
void TFmHTML::fechar2Click() { runTagCommand(Memo1, "fechar2"); }
void TFmHTML::BotFecharOrdClick() { runTagCommand(Memo1, "BotFecharOrd"); }
void TFmHTML::Fechar3Click() { runTagCommand(Memo1, "Fechar3"); }
void TFmHTML::BotFecharNOrdClick() { runTagCommand(Memo1, "BotFecharNOrd"); }
void TFmHTML::Numeros1Click() { runTagCommand(Memo1, "Numeros1"); }
void TFmHTML::NRomanos1Click() { runTagCommand(Memo1, "NRomanos1"); }
void TFmHTML::NRomanosminus1Click() { runTagCommand(Memo1, "NRomanosminus1"); }
void TFmHTML::Letras1Click() { runTagCommand(Memo1, "Letras1"); }
void TFmHTML::LetrasMinus1Click() { runTagCommand(Memo1, "LetrasMinus1"); }
void TFmHTML::disco1Click() { runTagCommand(Memo1, "disco1"); }
void TFmHTML::quadrado1Click() { runTagCommand(Memo1, "quadrado1"); }
void TFmHTML::crculo1Click() { runTagCommand(Memo1, "crculo1"); }
void TFmHTML::BotOrdClick() { runTagCommand(Memo1, "BotOrd"); }
void TFmHTML::BotNOrdClick() { runTagCommand(Memo1, "BotNOrd"); }
void TFmHTML::Itemdelista1Click() { runTagCommand(Memo1, "Itemdelista1"); }
// No digit ends this name, yet the rule holds: ItemClick passes "Item", while Itemdelista1Click
// looks up a name of its own.
void TFmHTML::ItemClick() { runTagCommand(Memo1, "Item"); }
// The colour commands hold no colour value here; what each inserts comes from its row, so a change
// of colour belongs in the table.
void TFmHTML::Preto1Click() { runTagCommand(Memo1, "Preto1"); }
void TFmHTML::Branco1Click() { runTagCommand(Memo1, "Branco1"); }
void TFmHTML::Vermelho1Click() { runTagCommand(Memo1, "Vermelho1"); }
void TFmHTML::Laranja1Click() { runTagCommand(Memo1, "Laranja1"); }
void TFmHTML::Amarelo1Click() { runTagCommand(Memo1, "Amarelo1"); }
void TFmHTML::Verde1Click() { runTagCommand(Memo1, "Verde1"); }
void TFmHTML::Azul1Click() { runTagCommand(Memo1, "Azul1"); }
void TFmHTML::Anil1Click() { runTagCommand(Memo1, "Anil1"); }
void TFmHTML::Violeta1Click() { runTagCommand(Memo1, "Violeta1"); }
