// The toolbar and the tool panel "Ferramentas", built from tables at their designed positions.

#include "mainwindow/OrvelHTML.h"
#include "mainwindow/ToolSeparator.h"
#include "widgets/SvgPicture.h"

#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QToolBar>
#include <QToolButton>

namespace {

// One button or separator as plain strings and numbers, read by the two set-up methods below. The
// strings are tested by their first character and turned into QStrings, so a field that does not
// apply holds "" and not a null pointer. The position counts from the corner of the holding
// widget, not of the window.
struct ToolEntry
{
    const char *box;     // object name of the holding box ("" for the toolbar)
    int left, top;       // in the holding box
    const char *name;    // object name; "" for a toolbar separator
    const char *hint;
    const char *picture; // resource name of the picture, "" for a caption face
    const char *caption; // the caption of a caption face
};

// The lefts follow the widths given in setupToolBar, 25 for a button and 8 for a separator: the
// button at 50 ends at 75, where ToolButton1 stands, and the next button starts at 83. No layout
// closes gaps, so a row put in the middle means moving the later ones too.
const ToolEntry kToolBar[] = {
    {"", 0, 2, "BotNovo", "Novo", "new-page", ""},
    {"", 25, 2, "BotAbrir", "Abrir", "open-folder", ""},
    {"", 50, 2, "BotSalvar", "Salvar", "diskette", ""},
    {"", 75, 2, "ToolButton1", "", "", ""},
    {"", 83, 2, "BotRecortar", "Recortar", "scissors", ""},
    {"", 108, 2, "BotCopiar", "Copiar", "two-pages", ""},
    {"", 133, 2, "BotColar", "Colar", "clipboard", ""},
    {"", 158, 2, "ToolButton2", "", "", ""},
    {"", 166, 2, "BotEsquerda1", "Esquerda", "align-left", ""},
    {"", 191, 2, "BotCentro1", "Centro", "align-center", ""},
    {"", 216, 2, "BotDireita1", "Direita", "align-right", ""},
    {"", 241, 2, "ToolButton3", "", "", ""},
    {"", 249, 2, "BotExcluir", "Excluir", "black-cross", ""},
};

struct BoxEntry
{
    const char *name;
    const char *caption;
    int left, top, width, height;
};

// The inner boxes, placed relative to the panel and listed from top to bottom. GroupBox5 stands
// above GroupBox4, so the numbers in the names do not give the order. GroupBox1 has no row because
// it is the panel itself. The last box ends at 256 + 73 = 329, inside the panel's height of 370.
const BoxEntry kPanelBoxes[] = {
    {"GroupBox2", "Formatação", 8, 40, 89, 73},
    {"GroupBox3", "Hiperlink", 8, 114, 89, 71},
    {"GroupBox5", "Listas", 8, 185, 89, 72},
    {"GroupBox4", "Mais...", 8, 256, 89, 73},
};

// A row's box is GroupBox1, the panel itself, or a name from kPanelBoxes. BotCorFonte is the one
// row with both a picture and a caption: the picture is what shows, while "ABC" becomes the
// button's text and accessible description.
const ToolEntry kToolPanel[] = {
    {"GroupBox1", 17, 15, "BotBr", "Quebra de Linha", "return-arrow", ""},
    {"GroupBox1", 42, 15, "BotP", "Inserir Parágrafo", "", "<p>"},
    {"GroupBox1", 66, 15, "BotTraco", "Traço Horizontal Simples", "red-line", ""},
    {"GroupBox2", 8, 15, "BotEsquerda2", "Alinhamento à esquerda", "align-left", ""},
    {"GroupBox2", 33, 15, "BotCentro2", "Alinhamento ao centro", "align-center", ""},
    {"GroupBox2", 59, 15, "BotDireita2", "Alinhamento à direita", "align-right", ""},
    {"GroupBox2", 8, 43, "BotNegrito", "Negrito", "", "N"},
    {"GroupBox2", 33, 43, "BotItalico", "Itálico", "", "I"},
    {"GroupBox2", 59, 43, "BotSublinhado", "Sublinhado", "", "S"},
    {"GroupBox3", 8, 16, "BotHiperlink", "Inserir Hiperlink (Crtl+H)", "linked-pages", ""},
    {"GroupBox3", 33, 16, "BotAncora", "Inserir âncora", "anchor", ""},
    {"GroupBox3", 59, 16, "BotNome", "Inserir referência para a âncora", "page-hash", ""},
    {"GroupBox3", 8, 41, "BotEmail", "Link de E-mail (Crtl+E)", "envelope", ""},
    {"GroupBox3", 33, 41, "BotFTPanonimo", "Servidor FTP anônimo", "ftp-folder", ""},
    {"GroupBox3", 59, 41, "BotFTPSenha", "Servidor FTP com senha", "key-folder", ""},
    {"GroupBox5", 7, 26, "Item", "Adicionar item(Crtl+G)", "red-tick", ""},
    {"GroupBox5", 33, 16, "BotOrd", "Lista ordenada simples", "book-numeral", ""},
    {"GroupBox5", 59, 16, "BotFecharOrd", "Fechar lista ordenada", "book-blue", ""},
    {"GroupBox5", 33, 41, "BotNOrd", "Lista não ordenada simples", "book-bullets", ""},
    {"GroupBox5", 59, 41, "BotFecharNOrd", "Fechar lista não ordenada", "book-red", ""},
    {"GroupBox4", 8, 16, "BotCores", "Cores Hexadecimais", "paint-pot", ""},
    {"GroupBox4", 33, 16, "BotFontes", "Estilo e tamanaho de fontes", "letter-a", ""},
    {"GroupBox4", 59, 16, "BotCorFonte", "Formatar cor de fontes", "abc", "ABC"},
    {"GroupBox4", 8, 41, "BotLatinos", "Caracteres latinos (Ctrl+T)", "", "ã"},
    {"GroupBox4", 33, 41, "BotComentario", "Inserir comentário", "light-bulb", ""},
    {"GroupBox4", 59, 41, "BotFigura", "Inserir Figura", "smiling-face", ""},
};

// Makes a button for either table; `parent` owns it and its position counts from there. The button
// comes out disabled and in its default font, which setupToolPanel then changes for some caption
// faces.
QToolButton *makeSpeedButton(QWidget *parent, const ToolEntry &entry, QSize size)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(entry.name));
    button->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, for instance in the text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // Hints and captions hold accented letters and are read as UTF-8; the object and picture names
    // are plain ASCII, for which Latin-1 gives the same text.
    const QString hint = QString::fromUtf8(entry.hint);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    const QString caption = QString::fromUtf8(entry.caption);
    button->setText(caption);
    // A screen reader reads the hint as the name; the caption on the face follows as description.
    if (!caption.isEmpty())
        button->setAccessibleDescription(caption);
    // "scissors" becomes :/icons/scissors.svg, shown at 16 x 16 without text; an empty picture
    // leaves the caption as the whole face.
    if (*entry.picture) {
        button->setIcon(svgPicture(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(entry.picture))));
        button->setIconSize(QSize(16, 16));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->setGeometry(QRect(QPoint(entry.left, entry.top), size));
    button->setEnabled(false); // until a handler is bound
    return button;
}

// The caption faces' own lettering.
void styleCaptionFace(QToolButton *button)
{
    // The lettering is chosen by object name, so makeSpeedButton must have named the button
    // already. A name not listed here, such as BotP, gets its own font back unchanged.
    const QString name = button->objectName();
    QFont font = button->font();
    if (name == QLatin1String("BotNegrito")) {
        font.setBold(true);
    } else if (name == QLatin1String("BotItalico")) {
        font.setFamily(QStringLiteral("Verdana"));
        font.setItalic(true);
    } else if (name == QLatin1String("BotSublinhado")) {
        font.setUnderline(true);
    } else if (name == QLatin1String("BotLatinos")) {
        font.setBold(true);
        font.setPixelSize(16);
        // Blue as designed; a lighter blue on a dark palette, where plain blue would hardly show.
        const bool dark = button->palette().color(QPalette::Button).lightness() < 128;
        // lightness() runs from 0 to 255, so the middle divides dark from light: a grey face of 40
        // gets the lighter blue, one of 240 the plain blue.
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; }")
                                  .arg(dark ? QStringLiteral("#8CA0FF") : QStringLiteral("blue")));
    }
    button->setFont(font);
}

} // namespace

void TFmHTML::setupToolBar(QWidget *client)
{
    m_toolBar = new QToolBar(client);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setGeometry(0, 0, 626, 33);
    // Buttons sit at their designed places inside the bar rather than in its layout.
    for (const ToolEntry &entry : kToolBar) {
        // The prefix alone marks a separator, so a real button whose name began with "ToolButton"
        // would be drawn as a line and lose its hint and picture.
        if (QString::fromLatin1(entry.name).startsWith(QLatin1String("ToolButton"))) {
            auto *separator = new ToolSeparator(m_toolBar);
            separator->setObjectName(QString::fromLatin1(entry.name));
            separator->setGeometry(entry.left, entry.top, 8, 22);
        } else {
            makeSpeedButton(m_toolBar, entry, QSize(25, 22));
        }
    }
}

void TFmHTML::setupToolPanel(QWidget *client)
{
    auto *panel = new QGroupBox(QStringLiteral("Ferramentas"), client);
    panel->setObjectName(QStringLiteral("GroupBox1"));
    // Placed in the same client widget as the toolbar: its right edge, 520 + 105 = 625, stays
    // within the bar's 626, and its top at 31 reaches two pixels into the bar's height of 33.
    panel->setGeometry(520, 31, 105, 370);
    for (const BoxEntry &entry : kPanelBoxes) {
        auto *box = new QGroupBox(QString::fromUtf8(entry.caption), panel);
        box->setObjectName(QString::fromLatin1(entry.name));
        box->setGeometry(entry.left, entry.top, entry.width, entry.height);
    }
    for (const ToolEntry &entry : kToolPanel) {
        const QString boxName = QString::fromLatin1(entry.box);
        // findChild looks only below the panel, never at the panel itself, hence the comparison
        // first. The boxes must exist by now: a name that is not found gives a null parent, and
        // the button would belong to no box.
        QWidget *box = boxName == panel->objectName() ? panel : panel->findChild<QGroupBox *>(boxName);
        // Item is one pixel taller than the other panel buttons, 26 instead of 25.
        const bool tall = QString::fromLatin1(entry.name) == QLatin1String("Item");
        QToolButton *button = makeSpeedButton(box, entry, QSize(25, tall ? 26 : 25));
        if (!*entry.picture)
            styleCaptionFace(button);
    }
}
