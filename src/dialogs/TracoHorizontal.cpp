/*
 * Builds a fixed-size dialog that turns an alignment, a width and a thickness into pieces of text
 * and puts them in place of the memo's selection. The constructor creates the controls, connects
 * them and only then sets the starting values, so that the bars' handlers can keep both labels in
 * step. Both buttons hide the dialog and leave the object alive: Cancelar puts the starting values
 * back first, while Inserir leaves the choices as they are for the next showing.
 */
#include "dialogs/TracoHorizontal.h"

#include "widgets/MemoOperations.h"
#include "widgets/DialogBar.h"
#include "widgets/DialogControls.h"
#include "core/ObjectFragments.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

MadeOnFirstUse<TFmTraco> FmTraco;

namespace {

template <typename Widget>
Widget *place(Widget *widget, const char *name, int left, int top, int width, int height)
{
    return placed(widget, name, QRect(left, top, width, height));
}

QScrollBar *makeBar(QWidget *parent, const char *name, int minimum, int maximum)
{
    // In the Tab order after the alignment group, as their creation order puts them.
    auto *bar = place(new DialogBar(parent), name, 8, 18, 105, 17);
    bar->setRange(minimum, maximum);
    // Arrows, track clicks and page keys all move by one.
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setTracking(true);
    return bar;
}

// Both buttons share top and size, so `left` alone sets them apart: 56 and 140 leave 9 pixels
// between them and 56 at either edge of the 271-wide dialog.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int left)
{
    return addButton(parent, name, caption, QRect(left, 102, 75, 25));
}

} // namespace

TFmTraco::TFmTraco(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmTraco"), QStringLiteral("Traço Horizontal"), QSize(271, 135),
                  QPoint(347, 108), Frame::Fixed),
      GroupBox1(place(new QGroupBox(QStringLiteral("Alinhamento"), this), "GroupBox1", 8, 4, 90, 90)),
      RadioButton1(place(new QRadioButton(QStringLiteral("Esquerda"), GroupBox1), "RadioButton1", 8, 18, 76, 17)),
      RadioButton2(place(new QRadioButton(QStringLiteral("Centro"), GroupBox1), "RadioButton2", 8, 41, 76, 17)),
      RadioButton3(place(new QRadioButton(QStringLiteral("Direita"), GroupBox1), "RadioButton3", 8, 64, 76, 17)),
      GroupBox2(place(new QGroupBox(QStringLiteral("Tamanho"), this), "GroupBox2", 104, 4, 159, 43)),
      ScrollBar2(makeBar(GroupBox2, "ScrollBar2", 1, 200)),
      Label1(place(new QLabel(GroupBox2), "Label1", 118, 20, 36, 13)),
      GroupBox3(place(new QGroupBox(QStringLiteral("Espessura"), this), "GroupBox3", 104, 51, 159, 43)),
      ScrollBar3(makeBar(GroupBox3, "ScrollBar3", 1, 100)),
      Label2(place(new QLabel(GroupBox3), "Label2", 118, 20, 36, 13)),
      Button1(makeButton(this, "Button1", QStringLiteral("Inserir"), 56)),
      Button2(makeButton(this, "Button2", QStringLiteral("Cancelar"), 140)),
      m_memo(memo)
{
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TFmTraco::ScrollBar2Change);
    connect(ScrollBar3, &QScrollBar::valueChanged, this, &TFmTraco::ScrollBar3Change);
    connect(Button1, &QPushButton::clicked, this, &TFmTraco::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmTraco::Button2Click);

    FormCreate();
}

void TFmTraco::FormCreate()
{
    restoreDefaults();
    // The bars may already stand at these values, so their change handlers may not have run.
    ScrollBar2Change();
    // ScrollBar3 shows why: the range 1 to 100 lifts a bar standing at 0 to 1 before its signal is
    // connected. The later setValue(1) then changes nothing and emits nothing, and Label2 would
    // stay blank.
    ScrollBar3Change();
}

void TFmTraco::restoreDefaults()
{
    // The three radio buttons share GroupBox1 as parent, so checking this one unchecks the other
    // two.
    RadioButton2->setChecked(true);
    ScrollBar2->setValue(100);
    ScrollBar3->setValue(1);
}

void TFmTraco::ScrollBar2Change()
{
    Label1->setText(QString::number(ScrollBar2->value()) + QLatin1Char('%'));
}

void TFmTraco::ScrollBar3Change()
{
    Label2->setText(QString::number(ScrollBar3->value()));
}

void TFmTraco::Button1Click()
{
    MemoOperations *const memo = &m_memo;
    RuleFields fields;
    // Read before the first ReplaceSelection below, which replaces this very text.
    fields.selectedText = memo->SelectedText();
    // Centro has no branch: with RadioButton2 checked, the alignment keeps the value RuleFields
    // starts with.
    if (RadioButton1->isChecked())
        fields.alignment = RuleAlignment::Left;
    else if (RadioButton3->isChecked())
        fields.alignment = RuleAlignment::Right;
    fields.width = ScrollBar2->value();
    fields.thickness = ScrollBar3->value();

    {
        // The command lives for this block only, so it spans all the replacements and ends before
        // the dialog hides.
        MemoCommand command(memo);
        // The pieces are worked out once, before the first goes in, and are inserted in the order
        // given.
        for (const QString &piece : rulePieces(fields))
            memo->ReplaceSelection(piece);
    }
    hide();
}

void TFmTraco::Button2Click()
{
    restoreDefaults();
    hide();
}
