/*
 * Turns a command record and the selected text into the text that takes the selection's place. The
 * records sit in one constant table, which is handed out as a range to loop over; a record's
 * handler name also yields the name of its control. The record's mode alone decides how fragments
 * and selection are combined, and both insertionText() overloads end in the same switch. Nothing
 * here changes state, so calls may come in any order.
 */
#include "core/TagCommands.h"

#include <iterator>

namespace {

using M = InsertionMode;

// Captions and buttons that look alike do not always write alike: "Sobrescrito" writes SUB and
// "Subescrito" SUP, centre is a CENTER element while left and right are a div.
const TagCommand kTagCommands[] = {
    {"Negrito1Click", M::Wrap, "<B>", "</B>"},
    {"BotNegritoClick", M::Wrap, "<B>", "</B>"},
    {"Itlico1Click", M::Wrap, "<I>", "</I>"},
    {"BotItalicoClick", M::Wrap, "<I>", "</I>"},
    {"Sublinhado1Click", M::Wrap, "<U>", "</U>"},
    {"BotSublinhadoClick", M::Wrap, "<U>", "</U>"},
    {"Tachado1Click", M::Wrap, "<S>", "</S>"},
    {"Sobrescrito1Click", M::Wrap, "<SUB>", "</SUB>"},
    {"Subescrito1Click", M::Wrap, "<SUP>", "</SUP>"},
    {"EspaoRegular1Click", M::Wrap, "<TT>", "</TT>"},
    {"Forte1Click", M::Wrap, "<STRONG>", "</STRONG>"},
    {"Grande1Click", M::Wrap, "<BIG>", "</BIG>"},
    {"Pequeno1Click", M::Wrap, "<SMALL>", "</SMALL>"},
    {"PrFormatado1Click", M::Wrap, "<PRE>", "</PRE>"},
    {"Piscante1Click", M::Wrap, "<BLINK>", "</BLINK>"},
    {"H11Click", M::Wrap, "<H1>", "</H1>"},
    {"H21Click", M::Wrap, "<H2>", "</H2>"},
    {"H31Click", M::Wrap, "<H3>", "</H3>"},
    {"H41Click", M::Wrap, "<H4>", "</H4>"},
    {"H51Click", M::Wrap, "<H5>", "</H5>"},
    {"H61Click", M::Wrap, "<H6>", "</H6>"},
    {"Esquerda1Click", M::Wrap, "<div align=\"left\">", "</div>"},
    {"BotEsquerda1Click", M::Wrap, "<div align=\"left\">", "</div>"},
    {"BotEsquerda2Click", M::Wrap, "<div align=\"left\">", "</div>"},
    {"Centro1Click", M::Wrap, "<CENTER>", "</CENTER>"},
    {"BotCentro1Click", M::Wrap, "<CENTER>", "</CENTER>"},
    {"BotCentro2Click", M::Wrap, "<CENTER>", "</CENTER>"},
    {"Direita1Click", M::Wrap, "<div align=\"right\">", "</div>"},
    {"BotDireita1Click", M::Wrap, "<div align=\"right\">", "</div>"},
    {"BotDireita2Click", M::Wrap, "<div align=\"right\">", "</div>"},
    {"Bloco1Click", M::Wrap, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},

    {"QuebradeLinha1Click", M::Append, "<br>", ""},
    {"BotBrClick", M::Append, "<br>", ""},
    {"Pargrafo1Click", M::Append, "<p>", ""},
    {"BotPClick", M::Append, "<p>", ""},
    {"BotTracoClick", M::Append, "<hr>", ""},
    {"fechar2Click", M::Append, "</OL>", ""},
    {"BotFecharOrdClick", M::Append, "</OL>", ""},
    {"Fechar3Click", M::Append, "</UL>", ""},
    {"BotFecharNOrdClick", M::Append, "</UL>", ""},

    {"Numeros1Click", M::Prepend, "<OL TYPE=1>", ""},
    {"NRomanos1Click", M::Prepend, "<OL TYPE=I>", ""},
    {"NRomanosminus1Click", M::Prepend, "<OL TYPE=i>", ""},
    {"Letras1Click", M::Prepend, "<OL TYPE=A>", ""},
    {"LetrasMinus1Click", M::Prepend, "<OL TYPE=a>", ""},
    {"disco1Click", M::Prepend, "<UL TYPE=disc>", ""},
    {"quadrado1Click", M::Prepend, "<UL TYPE=square>", ""},
    {"crculo1Click", M::Prepend, "<UL TYPE=circle>", ""},
    {"BotOrdClick", M::Prepend, "<OL>", ""},
    {"BotNOrdClick", M::Prepend, "<UL>", ""},
    {"Itemdelista1Click", M::Prepend, "<LI>", ""},
    {"ItemClick", M::Prepend, "<LI>", ""},

    {"Preto1Click", M::Replace, "#000000", ""},
    {"Branco1Click", M::Replace, "#FFFFFF", ""},
    {"Vermelho1Click", M::Replace, "#FF0000", ""},
    {"Laranja1Click", M::Replace, "#FF8000", ""},
    {"Amarelo1Click", M::Replace, "#FFFF00", ""},
    {"Verde1Click", M::Replace, "#00FF00", ""},
    {"Azul1Click", M::Replace, "#0000FF", ""},
    {"Anil1Click", M::Replace, "#000080", ""},
    {"Violeta1Click", M::Replace, "#800080", ""},
};

} // namespace

TagCommandRows tagCommands()
{
    // Points straight into the table, the second pointer one past its last row, so a row added
    // above is picked up with no count to update. The table has static storage, so the pointers
    // stay valid after the return.
    return {std::begin(kTagCommands), std::end(kTagCommands)};
}

QString tagCommandControl(const TagCommand &command)
{
    QString control = QLatin1String(command.handler);
    // Checked only where Qt's assertions are compiled in; the cut below is made regardless, so
    // each handler in the table has to end this way.
    Q_ASSERT(control.endsWith(QLatin1String("Click")));
    // Five is the length of "Click": "Negrito1Click" becomes "Negrito1", its digit kept as part of
    // the control's name.
    control.chop(5);
    return control;
}

QString insertionText(InsertionMode mode, const QString &fragment, const QString &closing,
                      const QString &selected)
{
    // Without a default label, a compiler that warns about unhandled enum values can point out a
    // mode added later.
    switch (mode) {
    case InsertionMode::Wrap:
        // With "<B>", "</B>" and "abc" this gives "<B>abc</B>"; an empty selection leaves just the
        // pair, "<B></B>".
        return fragment + selected + closing;
    case InsertionMode::Append:
        return selected + fragment;
    case InsertionMode::Prepend:
        return fragment + selected;
    case InsertionMode::Replace:
        // Falls to the return below, where the selection is dropped: "#FF0000" comes out alone
        // whatever was selected.
        break;
    }
    return fragment;
}

QString insertionText(const TagCommand &command, const QString &selected)
{
    // Each byte of a fragment becomes one character, so table text has to stay within Latin-1.
    return insertionText(command.mode, QLatin1String(command.fragment), QLatin1String(command.closing),
                         selected);
}
