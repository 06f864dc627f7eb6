#include "core/TagCommands.h"

#include <cstring>

namespace {

using M = InsertionMode;

// Captions and buttons that look alike do not always write alike: "Sobrescrito" writes SUB and
// "Subescrito" SUP, centre is a CENTER element while left and right are a div.
const TagCommand kTagCommands[] = {
    {"Negrito1", M::Wrap, "<B>", "</B>"},
    {"BotNegrito", M::Wrap, "<B>", "</B>"},
    {"Itlico1", M::Wrap, "<I>", "</I>"},
    {"BotItalico", M::Wrap, "<I>", "</I>"},
    {"Sublinhado1", M::Wrap, "<U>", "</U>"},
    {"BotSublinhado", M::Wrap, "<U>", "</U>"},
    {"Tachado1", M::Wrap, "<S>", "</S>"},
    {"Sobrescrito1", M::Wrap, "<SUB>", "</SUB>"},
    {"Subescrito1", M::Wrap, "<SUP>", "</SUP>"},
    {"EspaoRegular1", M::Wrap, "<TT>", "</TT>"},
    {"Forte1", M::Wrap, "<STRONG>", "</STRONG>"},
    {"Grande1", M::Wrap, "<BIG>", "</BIG>"},
    {"Pequeno1", M::Wrap, "<SMALL>", "</SMALL>"},
    {"PrFormatado1", M::Wrap, "<PRE>", "</PRE>"},
    {"Piscante1", M::Wrap, "<BLINK>", "</BLINK>"},
    {"H11", M::Wrap, "<H1>", "</H1>"},
    {"H21", M::Wrap, "<H2>", "</H2>"},
    {"H31", M::Wrap, "<H3>", "</H3>"},
    {"H41", M::Wrap, "<H4>", "</H4>"},
    {"H51", M::Wrap, "<H5>", "</H5>"},
    {"H61", M::Wrap, "<H6>", "</H6>"},
    {"Esquerda1", M::Wrap, "<div align=\"left\">", "</div>"},
    {"BotEsquerda1", M::Wrap, "<div align=\"left\">", "</div>"},
    {"BotEsquerda2", M::Wrap, "<div align=\"left\">", "</div>"},
    {"Centro1", M::Wrap, "<CENTER>", "</CENTER>"},
    {"BotCentro1", M::Wrap, "<CENTER>", "</CENTER>"},
    {"BotCentro2", M::Wrap, "<CENTER>", "</CENTER>"},
    {"Direita1", M::Wrap, "<div align=\"right\">", "</div>"},
    {"BotDireita1", M::Wrap, "<div align=\"right\">", "</div>"},
    {"BotDireita2", M::Wrap, "<div align=\"right\">", "</div>"},
    {"Bloco1", M::Wrap, "<BLOCKQUOTE>", "</BLOCKQUOTE>"},

    {"QuebradeLinha1", M::Append, "<br>", ""},
    {"BotBr", M::Append, "<br>", ""},
    {"Pargrafo1", M::Append, "<p>", ""},
    {"BotP", M::Append, "<p>", ""},
    {"BotTraco", M::Append, "<hr>", ""},
    {"fechar2", M::Append, "</OL>", ""},
    {"BotFecharOrd", M::Append, "</OL>", ""},
    {"Fechar3", M::Append, "</UL>", ""},
    {"BotFecharNOrd", M::Append, "</UL>", ""},

    {"Numeros1", M::Prepend, "<OL TYPE=1>", ""},
    {"NRomanos1", M::Prepend, "<OL TYPE=I>", ""},
    {"NRomanosminus1", M::Prepend, "<OL TYPE=i>", ""},
    {"Letras1", M::Prepend, "<OL TYPE=A>", ""},
    {"LetrasMinus1", M::Prepend, "<OL TYPE=a>", ""},
    {"disco1", M::Prepend, "<UL TYPE=disc>", ""},
    {"quadrado1", M::Prepend, "<UL TYPE=square>", ""},
    {"crculo1", M::Prepend, "<UL TYPE=circle>", ""},
    {"BotOrd", M::Prepend, "<OL>", ""},
    {"BotNOrd", M::Prepend, "<UL>", ""},
    {"Itemdelista1", M::Prepend, "<LI>", ""},
    {"Item", M::Prepend, "<LI>", ""},

    {"Preto1", M::Replace, "#000000", ""},
    {"Branco1", M::Replace, "#FFFFFF", ""},
    {"Vermelho1", M::Replace, "#FF0000", ""},
    {"Laranja1", M::Replace, "#FF8000", ""},
    {"Amarelo1", M::Replace, "#FFFF00", ""},
    {"Verde1", M::Replace, "#00FF00", ""},
    {"Azul1", M::Replace, "#0000FF", ""},
    {"Anil1", M::Replace, "#000080", ""},
    {"Violeta1", M::Replace, "#800080", ""},
};

} // namespace

const TagCommand *findTagCommand(const char *control)
{
    for (const TagCommand &command : kTagCommands) {
        if (std::strcmp(command.control, control) == 0)
            return &command;
    }
    return nullptr;
}

QString insertionText(InsertionMode mode, const QString &fragment, const QString &closing,
                      const QString &selected)
{
    switch (mode) {
    case InsertionMode::Wrap:
        return fragment + selected + closing;
    case InsertionMode::Append:
        return selected + fragment;
    case InsertionMode::Prepend:
        return fragment + selected;
    case InsertionMode::Replace:
        break;
    }
    return fragment;
}

QString insertionText(const TagCommand &command, const QString &selected)
{
    return insertionText(command.mode, QLatin1String(command.fragment), QLatin1String(command.closing),
                         selected);
}
