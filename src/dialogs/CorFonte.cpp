/*
 * Wraps the memo's selection in a font colour tag, with the colour taken from three scroll bars. A
 * constant table describes the controls, a ColourMixer builds them inside the group box, and the
 * constructor then links the tab order and calls FormCreate to paint the swatches. Both buttons
 * hide the dialog; Inserir first replaces the selection with its tagged form.
 */
#include "dialogs/CorFonte.h"

#include "widgets/MemoOperations.h"
#include "widgets/ColourMixer.h"
#include "widgets/ClientPlacement.h"
#include "core/Colour.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <iterator>

MadeOnFirstUse<TFmCorFonte> FmCorFonte;

namespace {

// Positions count from GroupBox1, the mixer's parent here: Edit1 at (184, 96) stands at (192, 96)
// in the dialog. The null names mean that no colour has a decimal field.
const ColourMixer::Layout kMixerLayout = {
    {{
        {"Label1", QStringLiteral("Vermelho:"), {24, 16}, "ScrollBar1", {16, 32, 121, 16},
         {152, 32, 25, 17}, nullptr, {}},
        {"Label2", QStringLiteral("Verde:"), {24, 48}, "BarVerde", {16, 64, 121, 16},
         {152, 64, 25, 17}, nullptr, {}},
        {"Label3", QStringLiteral("Azul:"), {24, 80}, "BarAzul", {16, 96, 121, 16},
         {152, 96, 25, 17}, nullptr, {}},
    }},
    ColourSwatch::Shape::Square,
    {184, 32, 57, 57},
    "Edit1",
    {184, 96, 57, 19},
    false,
    QStringLiteral("#000000"),
    0,
};

} // namespace

TFmCorFonte::TFmCorFonte(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmCorFonte"), QStringLiteral("Cor de Fonte"), QSize(262, 198),
                  QPoint(200, 108), Frame::Sizeable),
      m_memo(memo)
{
    GroupBox1 = addGroupBox(this, "GroupBox1", QStringLiteral("Escolha a Cor"), {8, 0, 241, 129});
    m_mixer = new ColourMixer(kMixerLayout, GroupBox1);
    ScrollBar1 = m_mixer->bar(ColourMixer::Red);
    BarVerde = m_mixer->bar(ColourMixer::Green);
    BarAzul = m_mixer->bar(ColourMixer::Blue);
    Edit1 = m_mixer->colourTextField();

    Button1 = addButton(this, "Button1", QStringLiteral("Inserir"), {48, 136, 75, 25});
    Button2 = addButton(this, "Button2", QStringLiteral("Cancelar"), {136, 136, 75, 25});
    connect(Button1, &QPushButton::clicked, this, &TFmCorFonte::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmCorFonte::Button2Click);

    QWidget *const focusOrder[] = {ScrollBar1, BarVerde, BarAzul, Edit1, Button1, Button2};
    // Starts at 1 because each step ties a control to the one before it: six controls, five links.
    // The frame's children and the dialog's buttons can be chained together since they share one
    // window.
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);

    FormCreate();
}

void TFmCorFonte::FormCreate()
{
    // Edit1 already reads "#000000", matching the bars at start.
    m_mixer->refreshSwatches();
}

void TFmCorFonte::Button1Click()
{
    // The selection of this moment counts, not the one at opening.
    const QString colour = m_mixer->colourText();
    MemoOperations *const memo = &m_memo;
    // SelectedText() is read while the argument is built, before ReplaceSelection runs, so the old
    // text lives on inside the tag.
    memo->ReplaceSelection(FontColourTag(colour, memo->SelectedText()));
    hide();
}

void TFmCorFonte::Button2Click()
{
    hide();
}
