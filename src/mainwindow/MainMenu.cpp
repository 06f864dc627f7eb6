// The main menu, built from one table in menu order.

#include "mainwindow/OrvelHTML.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// One row of the menu. The tree is not stored as such: it follows from row order and depth, a
// row's parent being the nearest row above it whose depth is one less. Moving a row without the
// deeper rows under it therefore gives those to another parent.
struct MenuEntry
{
    int depth;            // 0 for the menu bar; an entry followed by a deeper one opens a submenu
    const char *name;     // object name of the item
    const char *caption;  // as shown, "&" before the access key
    const char *shortcut; // "" for none
    const char *hint;     // stored with the item, shown nowhere
};

// A row may be at most one deeper than the row before it, and no deeper than 3, because setupMenus
// keeps four menu pointers. The link and markup commands bind their handlers by these names, such
// as Hiperlink2 and Latinos1, so a name changed here must change there too. A shortcut takes
// effect only on a row that opens no submenu; Latinos1 is such a row although it sits on the menu
// bar.
const MenuEntry kMainMenu[] = {
    {0, "Arquivo1", "&Arquivo", "", ""},
    {1, "Novo1", "Novo", "", ""},
    {1, "Abrir1", "Abrir", "", ""},
    {1, "Salvar1", "Salvar", "Ctrl+B", ""},
    {1, "SalvarComo1", "Salvar Como...", "", ""},
    {1, "Fechar1", "Fechar", "", ""},
    {0, "Editar1", "&Editar", "", ""},
    {1, "Recortar1", "Recortar", "Ctrl+X", ""},
    {1, "Copiar1", "Copiar", "Ctrl+C", ""},
    {1, "Colar1", "Colar", "Ctrl+V", ""},
    {0, "Inserir1", "&Inserir", "", ""},
    {1, "Hiperlink1", "Hiperlink", "", ""},
    {2, "Hiperlink2", "Hiperlink", "Ctrl+H", ""},
    {2, "ncora1", "Âncora", "Ctrl+A", ""},
    {2, "Nomedancora1", "Nome da âncora", "Ctrl+R", ""},
    {2, "EMail1", "E-Mail", "Ctrl+E", ""},
    {1, "Separadores1", "Separadores", "", ""},
    {2, "QuebradeLinha1", "Quebra de Linha", "Ctrl+L", ""},
    {2, "Pargrafo1", "Parágrafo", "Ctrl+K", ""},
    {2, "Traohorizontal1", "Traço horizontal", "Ctrl+J", ""},
    {1, "Imagem1", "Figura", "", ""},
    {1, "Lista1", "Lista", "", ""},
    {2, "Ordenada1", "Ordenada", "", "Tipos de marcadores"},
    {3, "Numeros1", "1,2,3...", "", "Numéricos"},
    {3, "NRomanos1", "I,II,III...", "", "Romanos Maiúsculos"},
    {3, "NRomanosminus1", "i,ii,iii...", "", "Romanos Minúsculos"},
    {3, "Letras1", "A,B,C...", "", "Letras Maiúsculas"},
    {3, "LetrasMinus1", "a,b,c...", "", "Letras Minúsculas"},
    {3, "fechar2", "Fechar", "", "Fechar Lista Ordenada"},
    {2, "Noordenada1", "Não ordenada", "", ""},
    {3, "disco1", "disco", "", "Marcador Disco"},
    {3, "quadrado1", "quadrado", "", "Marcador quadrado"},
    {3, "crculo1", "círculo", "", "Círculos vazios"},
    {3, "Fechar3", "Fechar", "", "Fechar Lista Não Ordenada"},
    {2, "Itemdelista1", "Item de lista", "Ctrl+G", "Inserir Item de Lista"},
    {1, "Comentrio1", "Comentário", "", ""},
    {0, "Formatar1", "&Formatar", "", ""},
    {1, "Fonte1", "Fonte", "", ""},
    {2, "FonteTamanho1", "Fonte/Tamanho", "", ""},
    {2, "Cor2", "Cor", "", ""},
    {1, "Cor1", "Cor", "", ""},
    {2, "PB1", "P/B", "", ""},
    {3, "Preto1", "Preto", "", ""},
    {3, "Branco1", "Branco", "", ""},
    {2, "Arcoris1", "Arco-íris", "", ""},
    {3, "Vermelho1", "Vermelho", "", ""},
    {3, "Laranja1", "Laranja", "", ""},
    {3, "Amarelo1", "Amarelo", "", ""},
    {3, "Verde1", "Verde", "", ""},
    {3, "Azul1", "Azul", "", ""},
    {3, "Anil1", "Anil", "", ""},
    {3, "Violeta1", "Violeta", "", ""},
    {2, "Maiscores1", "Mais cores...", "", ""},
    {1, "Alinhamento1", "Alinhamento", "", ""},
    {2, "Esquerda1", "Esquerda", "", ""},
    {2, "Centro1", "Centro", "", ""},
    {2, "Direita1", "Direita", "", ""},
    {2, "Bloco1", "Bloco", "", "Citação em Bloco"},
    {1, "Formatao1", "Formatação", "", ""},
    {2, "Negrito1", "Negrito", "Ctrl+N", ""},
    {2, "Itlico1", "Itálico", "Ctrl+I", ""},
    {2, "Sublinhado1", "Sublinhado", "Ctrl+S", ""},
    {2, "MaisFormatao1", "Mais Formatação...", "", ""},
    {3, "Tachado1", "Tachado", "", ""},
    {3, "Sobrescrito1", "Sobrescrito", "", ""},
    {3, "Subescrito1", "Subescrito", "", ""},
    {3, "EspaoRegular1", "Espaço Regular", "", ""},
    {3, "Forte1", "Forte", "", ""},
    {3, "Grande1", "Grande", "", ""},
    {3, "Pequeno1", "Pequeno", "", ""},
    {3, "PrFormatado1", "Pré-Formatado", "", ""},
    {3, "Piscante1", "Piscante", "", ""},
    {1, "Cabealhos1", "Cabeçalhos", "", ""},
    {2, "H11", "<H1>", "", ""},
    {2, "H21", "<H2>", "", ""},
    {2, "H31", "<H3>", "", ""},
    {2, "H41", "<H4>", "", ""},
    {2, "H51", "<H5>", "", ""},
    {2, "H61", "<H6>", "", ""},
    {0, "Latinos1", "&Latinos", "Ctrl+T", "Inserir Caracteres Latinos (Crtl + T)"},
    {0, "Sobre1", "&Sobre", "", ""},
    {1, "OrvelHTML1", "Orvel HTML", "", ""},
};

} // namespace

// Builds the whole menu in one pass over the table, looking one row ahead to tell a submenu from a
// plain item. Parents come before their children in the table, so the menu a row goes into has
// been made by the time the row is reached.
void TFmHTML::setupMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the window on platforms that would otherwise move it to a menu bar of
    // the system, such as macOS.
    bar->setNativeMenuBar(false);

    // The open submenu at each depth; depth 0 adds to the menu bar itself.
    QMenu *open[4] = {nullptr, nullptr, nullptr, nullptr};
    const int count = int(std::size(kMainMenu));
    for (int i = 0; i < count; ++i) {
        const MenuEntry &entry = kMainMenu[i];
        const QString caption = QString::fromUtf8(entry.caption);
        // The bound is tested first, so the last row does not read past the table. Lista1 at depth
        // 1 is followed by Ordenada1 at depth 2 and opens a submenu; Imagem1 at depth 1 is
        // followed by Lista1, also at 1, and is a plain item.
        const bool hasSubmenu = i + 1 < count && kMainMenu[i + 1].depth > entry.depth;

        QAction *action = nullptr;
        if (hasSubmenu) {
            QMenu *menu = new QMenu(caption, this);
            // The row's own name goes to the menu's action below, so the menu takes a suffix to
            // stay distinct in a search by name: Lista1 is the action, Lista1Menu the QMenu.
            menu->setObjectName(QString::fromLatin1(entry.name) + QStringLiteral("Menu"));
            action = menu->menuAction();
            // Takes the place of the menu an earlier sibling left at this depth. Ordenada1 at
            // depth 2 sets open[3], which receives Numeros1 to fechar2; Noordenada1, also at depth
            // 2, then sets open[3] anew, so disco1 lands in its menu.
            open[entry.depth + 1] = menu;
        } else {
            action = new QAction(caption, this);
            action->setEnabled(false); // until a handler is bound
            if (*entry.shortcut) {
                action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
                // Lets the key work while another window of the program, such as a modeless
                // dialog, has the focus. MenuShortcuts compares key presses with this same
                // shortcut so that the focused widget does not take the key first.
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
        }
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setToolTip(QString::fromUtf8(entry.hint));
        // open[0] stays null, so rows at depth 0 must be kept away from the lookup below.
        if (entry.depth == 0)
            bar->addAction(action);
        else
            open[entry.depth]->addAction(action);
    }
}
