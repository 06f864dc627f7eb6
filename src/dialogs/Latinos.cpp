/*
 * Turns one letter and a chosen accent into a character entity and adds it to the memo. The six
 * radio buttons sit in a button group whose ids double as Accent values, so the checked id leads
 * straight to the accent. Each change of the letter decides whether the cedilla may be chosen,
 * before Button1Click reads the choice.
 */
#include "dialogs/Latinos.h"

#include "widgets/MemoOperations.h"
#include "widgets/DialogControls.h"
#include "core/MarkupFragments.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <limits>

MadeOnFirstUse<TFmLatinos> FmLatinos;

TFmLatinos::TFmLatinos(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmLatinos"), QStringLiteral("Inserir Caracteres Latinos"), QSize(228, 164),
                  QPoint(200, 108), Frame::Fixed),
      GroupBox1(placed(new QGroupBox(QStringLiteral("Caracteres Latinos"), this), "GroupBox1", {8, 4, 212, 118})),
      Label1(placed(new QLabel(QStringLiteral("Insira a Letra:"), GroupBox1), "Label1", {12, 22, 80, 13})),
      Edit1(placed(new QLineEdit(GroupBox1), "Edit1", {96, 18, 33, 21})),
      RadioButton1(placed(new QRadioButton(QStringLiteral("agudo (á)"), GroupBox1), "RadioButton1",
                          {12, 48, 104, 17})),
      RadioButton2(placed(new QRadioButton(QStringLiteral("grave (à)"), GroupBox1), "RadioButton2",
                          {12, 70, 104, 17})),
      RadioButton3(placed(new QRadioButton(QStringLiteral("circunflexo (â)"), GroupBox1), "RadioButton3",
                          {12, 92, 104, 17})),
      RadioButton4(placed(new QRadioButton(QStringLiteral("til (ã)"), GroupBox1), "RadioButton4",
                          {120, 48, 88, 17})),
      RadioButton5(placed(new QRadioButton(QStringLiteral("trema (ä)"), GroupBox1), "RadioButton5",
                          {120, 70, 88, 17})),
      RadioButton6(placed(new QRadioButton(QStringLiteral("cedilha (ç)"), GroupBox1), "RadioButton6",
                          {120, 92, 88, 17})),
      Button1(addButton(this, "Button1", QStringLiteral("Inserir"), {32, 130, 75, 25})),
      Button2(addButton(this, "Button2", QStringLiteral("Fechar"), {120, 130, 75, 25})),
      m_accents(new QButtonGroup(this)),
      m_memo(memo)
{
    // No limit of the field's own; only its first character counts anyway.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    // The ids are the accents, in the order of the choices.
    int id = 0;
    // The ids run from 0 for RadioButton1 to 5 for RadioButton6, and Button1Click casts them to
    // Accent. Reordering this list or the enumerators on their own would pair a caption with the
    // wrong accent.
    for (QRadioButton *choice : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        m_accents->addButton(choice, id++);

    connect(Edit1, &QLineEdit::textChanged, this, &TFmLatinos::Edit1Change);
    connect(Button1, &QPushButton::clicked, this, &TFmLatinos::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmLatinos::Button2Click);
    FormCreate();
}

void TFmLatinos::FormCreate()
{
    // Gives the group a checked button from the start; without one checkedId() returns -1, which
    // the cast in Button1Click would turn into a meaningless accent.
    RadioButton1->setChecked(true);
}

void TFmLatinos::Edit1Change()
{
    // Has to come first, since the test that follows reads the enabled state set here. If the
    // cedilla is checked and the letter becomes one that does not allow it, the button is disabled
    // and "agudo" takes over; the group is exclusive, so the cedilla is unchecked by the same
    // call.
    RadioButton6->setEnabled(cedillaAllowed(Edit1->text()));
    // A cedilla under any other letter is no entity at all: the choice goes back to the first accent.
    if (!RadioButton6->isEnabled() && RadioButton6->isChecked())
        RadioButton1->setChecked(true);
}

void TFmLatinos::Button1Click()
{
    const QString letter = Edit1->text();
    // An empty field inserts nothing, yet the dialog still hides.
    if (!letter.isEmpty()) {
        const auto accent = static_cast<Accent>(m_accents->checkedId());
        MemoOperations *const memo = &m_memo;
        // ReplaceSelection would drop the selected text, so that text is put in front of the
        // entity and written back with it. With "caf" selected, the memo receives "caf" followed
        // by the entity; with nothing selected, just the entity.
        memo->ReplaceSelection(memo->SelectedText() + latinEntity(letter, accent));
    }
    hide();
}

void TFmLatinos::Button2Click()
{
    hide();
}
