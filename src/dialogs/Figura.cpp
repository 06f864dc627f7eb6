/*
 * Gathers an image's address, alternative text, alignment, size and border, and writes them into
 * the memo as markup. Two check boxes switch the alignment and size groups on and off, and the
 * same two states travel in FigureFields beside the values. Button1Click fills that structure,
 * figurePieces() turns it into strings, and the memo takes them one after another. Neither button
 * clears the controls, so the dialog object keeps what was entered after it hides.
 */
#include "dialogs/Figura.h"

#include "widgets/MemoOperations.h"
#include "widgets/DialogControls.h"
#include "core/ObjectFragments.h"
#include "widgets/BorderSpinBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

MadeOnFirstUse<TFmFigura> FmFigura;

namespace {

// Returns the widget with its own type, so that the constructor can create, name, position and
// store a control in one initialiser.
template <typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    return placed(widget, name, QRect(left, top, width, height));
}

// Both buttons share one size. At left 270 and 333 they span 270 to 328 and 333 to 391, which ends
// level with the right edge of GroupBox5 (270 + 121 = 391).
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    return addButton(parent, name, caption, QRect(left, top, 58, 25));
}

} // namespace

// Members are initialised in the order the header declares them, not in the order written here.
// Each group box has to exist before the fields, labels and buttons that take it as parent, so
// moving a declaration in the header can hand a control an uninitialised parent.
TFmFigura::TFmFigura(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmFigura"), QStringLiteral("Inserir figura"), QSize(399, 223),
                  QPoint(122, 98), Frame::Fixed),
      GroupBox1(place(new QGroupBox(QStringLiteral("Endereço da Figura"), this), "GroupBox1", 8, 2, 383, 44)),
      Edit1(addField(GroupBox1, "Edit1", QRect(8, 18, 367, 21))),
      GroupBox2(place(new QGroupBox(QStringLiteral("Texto Alternativo para a Figura"), this), "GroupBox2", 8, 48,
                      383, 44)),
      Edit2(addField(GroupBox2, "Edit2", QRect(8, 18, 367, 21))),
      GroupBox3(place(new QGroupBox(QStringLiteral("Alinhamento"), this), "GroupBox3", 8, 94, 180, 123)),
      RadioButton1(place(new QRadioButton(QStringLiteral("À esquerda do Texto (Left)"), GroupBox3),
                         "RadioButton1", 8, 18, 168, 17)),
      RadioButton2(place(new QRadioButton(QStringLiteral("À direita do Texto (Right)"), GroupBox3),
                         "RadioButton2", 8, 35, 168, 17)),
      RadioButton3(place(new QRadioButton(QStringLiteral("Ao Meio (Middle)"), GroupBox3), "RadioButton3", 8, 52,
                         168, 17)),
      RadioButton4(place(new QRadioButton(QStringLiteral("Na Base (bottom)"), GroupBox3), "RadioButton4", 8, 69,
                         168, 17)),
      RadioButton5(place(new QRadioButton(QStringLiteral("Texto mais alto (TextTop)"), GroupBox3),
                         "RadioButton5", 8, 86, 168, 17)),
      RadioButton6(place(new QRadioButton(QStringLiteral("Elemento + alto (Top)"), GroupBox3), "RadioButton6", 8,
                         103, 168, 17)),
      GroupBox4(place(new QGroupBox(QStringLiteral("Dimensões"), this), "GroupBox4", 193, 94, 72, 123)),
      Label1(place(new QLabel(QStringLiteral("Altura"), GroupBox4), "Label1", 8, 18, 56, 13)),
      Edit3(addField(GroupBox4, "Edit3", QRect(8, 32, 56, 21))),
      Label2(place(new QLabel(QStringLiteral("Largura"), GroupBox4), "Label2", 8, 62, 56, 13)),
      Edit4(addField(GroupBox4, "Edit4", QRect(8, 76, 56, 21))),
      GroupBox5(place(new QGroupBox(QStringLiteral("Ativar Opções"), this), "GroupBox5", 270, 94, 121, 84)),
      CheckBox1(place(new QCheckBox(QStringLiteral("Alinhamento"), GroupBox5), "CheckBox1", 8, 16, 105, 17)),
      CheckBox2(place(new QCheckBox(QStringLiteral("Dimensões"), GroupBox5), "CheckBox2", 8, 34, 105, 17)),
      Label3(place(new QLabel(QStringLiteral("Borda:"), GroupBox5), "Label3", 8, 59, 40, 13)),
      SpinEdit1(place(new BorderSpinBox(GroupBox5), "SpinEdit1", 52, 55, 61, 22)),
      Button1(makeButton(this, "Button1", QStringLiteral("Inserir"), 270, 188)),
      Button2(makeButton(this, "Button2", QStringLiteral("Cancelar"), 333, 188)),
      m_memo(memo)
{
    // The captions above the fields and beside the spin box carry no access key, so they are not
    // buddies; a screen reader still reads them as the controls' names.
    Edit3->setAccessibleName(Label1->text());
    Edit4->setAccessibleName(Label2->text());
    SpinEdit1->setAccessibleName(QStringLiteral("Borda"));
    // Radio buttons with the same parent exclude one another, so checking one here means that
    // exactly one stays checked from now on. Button1Click relies on that to find an alignment.
    RadioButton1->setChecked(true);
    SpinEdit1->setRange(0, 10);
    SpinEdit1->setValue(0);

    // toggled, so that the groups follow the boxes however they change.
    connect(CheckBox1, &QCheckBox::toggled, this, &TFmFigura::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TFmFigura::CheckBox2Click);
    connect(Button1, &QPushButton::clicked, this, &TFmFigura::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmFigura::Button2Click);

    // Comes after the controls exist, since it reads and changes them.
    FormCreate();
}

void TFmFigura::FormCreate()
{
    // Both boxes start unchecked and toggled is emitted only on a change, so the handlers are
    // called once by hand. Without this the two groups would look enabled while their boxes are
    // off.
    CheckBox1Click();
    CheckBox2Click();
}

void TFmFigura::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    GroupBox3->setEnabled(on);
    // The buttons are switched along with their group. A child disabled by its own call stays
    // disabled when only its parent is enabled again, so this loop has to run in both directions.
    for (QRadioButton *radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        radio->setEnabled(on);
}

void TFmFigura::CheckBox2Click()
{
    const bool on = CheckBox2->isChecked();
    GroupBox4->setEnabled(on);
    Edit3->setEnabled(on);
    Edit4->setEnabled(on);
}

void TFmFigura::Button1Click()
{
    // Settles a border still being typed, as leaving the field would.
    SpinEdit1->interpretText();

    // The alignment and the dimensions are copied even when their boxes are off; alignmentOn and
    // dimensionsOn tell figurePieces() about the boxes.
    FigureFields fields;
    fields.address = Edit1->text();
    fields.altText = Edit2->text();
    fields.alignmentOn = CheckBox1->isChecked();
    // This array and the next are parallel: the button at an index stands for the alignment at the
    // same index. With "Ao Meio" checked the loop stops at i = 2 and takes
    // FigureAlignment::Middle. A new choice needs an entry in both arrays and a higher loop limit.
    const QRadioButton *const radios[] = {RadioButton1, RadioButton2, RadioButton3,
                                          RadioButton4, RadioButton5, RadioButton6};
    const FigureAlignment values[] = {FigureAlignment::Left,   FigureAlignment::Right,   FigureAlignment::Middle,
                                      FigureAlignment::Bottom, FigureAlignment::TextTop, FigureAlignment::Top};
    for (int i = 0; i < 6; ++i) {
        if (radios[i]->isChecked()) {
            fields.alignment = values[i];
            break;
        }
    }
    fields.dimensionsOn = CheckBox2->isChecked();
    fields.height = Edit3->text();
    fields.width = Edit4->text();
    fields.border = SpinEdit1->value();

    {
        // The inner block limits the command's lifetime to the insertions, so it is destroyed
        // before the dialog hides.
        MemoCommand command(&m_memo);
        for (const QString &piece : figurePieces(fields))
            m_memo.ReplaceSelection(piece);
    }
    hide();
}

void TFmFigura::Button2Click()
{
    hide();
}
