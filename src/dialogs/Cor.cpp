/*
 * Mixes a colour from three scroll bars and writes the text of its colour field into the memo in
 * place of the selection. A constant table describes the controls, a ColourMixer builds them from
 * it, and the dialog keeps pointers to them for its tab order and its handlers. The constructor
 * ends with FormCreate, which fills what the table leaves empty. Both buttons hide the dialog;
 * Inserir alone changes the memo first.
 */
#include "dialogs/Cor.h"

#include "widgets/MemoOperations.h"
#include "widgets/ColourMixer.h"
#include "widgets/ClientPlacement.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <iterator>

MadeOnFirstUse<TFmCor> FmCor;

namespace {

// Positions count from the dialog's corner, not from GroupBox1: Edit4 at y 152 clears the frame,
// which ends at 8 + 129 = 137.
const ColourMixer::Layout kMixerLayout = {
    {{
        {"Label1", QStringLiteral("Vermelho:"), {24, 24}, "ScrollBar1", {24, 40, 121, 16},
         {224, 40, 33, 19}, "Edit1", {160, 40, 57, 21}},
        {"Label2", QStringLiteral("Verde:"), {24, 56}, "ScrollBar2", {24, 72, 121, 16},
         {224, 72, 33, 19}, "Edit2", {160, 72, 57, 21}},
        {"Label3", QStringLiteral("Azul:"), {24, 88}, "ScrollBar3", {24, 104, 121, 16},
         {224, 104, 33, 19}, "Edit3", {160, 104, 57, 21}},
    }},
    ColourSwatch::Shape::RoundedRectangle,
    {272, 40, 65, 81},
    "Edit4",
    {240, 152, 81, 21},
    true,
    QString(),
    0,
};

} // namespace

TFmCor::TFmCor(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmCor"), QStringLiteral("Inserir Cor"), QSize(366, 181),
                  QPoint(200, 108), Frame::Fixed),
      m_memo(memo)
{
    // Made before the mixer: its controls are siblings of this frame, and Qt stacks later siblings
    // on top.
    GroupBox1 = addGroupBox(this, "GroupBox1", QStringLiteral("Altere as Tonalidades"), {8, 8, 337, 129});
    // Edit4 stands below the frame, so the mixer's controls are children of the dialog itself.
    m_mixer = new ColourMixer(kMixerLayout, this);
    ScrollBar1 = m_mixer->bar(ColourMixer::Red);
    ScrollBar2 = m_mixer->bar(ColourMixer::Green);
    ScrollBar3 = m_mixer->bar(ColourMixer::Blue);
    Edit1 = m_mixer->decimalField(ColourMixer::Red);
    Edit2 = m_mixer->decimalField(ColourMixer::Green);
    Edit3 = m_mixer->decimalField(ColourMixer::Blue);
    Edit4 = m_mixer->colourTextField();

    Button1 = addButton(this, "Button1", QStringLiteral("Inserir"), {32, 152, 75, 25});
    Button2 = addButton(this, "Button2", QStringLiteral("Cancelar"), {128, 152, 75, 25});
    connect(Button1, &QPushButton::clicked, this, &TFmCor::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmCor::Button2Click);

    // Edit4 comes last, after the buttons, although the mixer makes it before them; without this
    // list the tab order would follow creation.
    QWidget *const focusOrder[] = {ScrollBar1, ScrollBar2, ScrollBar3, Edit1, Edit2,
                                   Edit3,      Button1,    Button2,    Edit4};
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);

    FormCreate();
}

void TFmCor::FormCreate()
{
    // The layout leaves the four edits empty: swatches first, then the decimals, then Edit4.
    m_mixer->refreshSwatches();
    m_mixer->refreshFields();
}

// Reads the field itself rather than the mixer's colourText(), so a text edited by hand goes in as
// typed.
void TFmCor::Button1Click()
{
    // An emptied Edit4 deletes the selection: ReplaceSelection("") does exactly that.
    m_memo.ReplaceSelection(Edit4->text());
    hide();
}

void TFmCor::Button2Click()
{
    hide();
}
