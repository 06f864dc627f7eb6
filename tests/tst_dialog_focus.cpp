// Where the keyboard goes in the dialogs: the first control when an opener shows one, Tab through
// radio groups and bars, and the focus drawn from the start.

#include "TestSupport.h"

#include "widgets/OrvelDialog.h"
#include "dialogs/Cor.h"
#include "dialogs/CorFonte.h"
#include "dialogs/Novo.h"
#include "dialogs/Email.h"
#include "dialogs/FTPanonimo.h"
#include "dialogs/FTPsenha.h"
#include "dialogs/Figura.h"
#include "dialogs/Hiperlink.h"
#include "dialogs/Referencia.h"
#include "dialogs/TracoHorizontal.h"
#include "dialogs/ancora.h"
#include "widgets/BorderSpinBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <algorithm>

namespace {

// Drives the real dialogs with key presses and follows the focus by object name. Tests open a
// dialog through its control in the main window, send keys with press and read the result with
// focusName, so a whole Tab walk becomes a list of names to compare. Both helpers go by the
// dialog's own focusWidget(), which Qt remembers even while the window is not active. One editor
// serves all the tests, so what a test leaves set in a dialog is still there for the next.
QString focusName(const QWidget *dialog)
{
    const QWidget *focus = dialog->focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

// The focus is looked up again at each press, so repeated calls follow it from control to control.
// With no focused child the key goes to the dialog itself.
void press(QWidget *dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = dialog->focusWidget();
    QTest::keyClick(focus ? focus : dialog, key, modifiers);
}

} // namespace

class TestDialogFocus : public QObject
{
    Q_OBJECT

    EditorFixture editor;

private slots:
    void initTestCase() { editor.start(); }
    void cleanupTestCase() { editor.stop(); }
    // QtTest runs this before each test row. It empties the document only; the dialogs keep their
    // state.
    void init() { setDocument(QString()); }

    void openerFocusesTheFirstControl_data();
    void openerFocusesTheFirstControl();
    void tabThroughTheRuleDialog_data();
    void tabThroughTheRuleDialog();
    void tabThroughTheFigureDialog_data();
    void tabThroughTheFigureDialog();
    void arrowsMoveTheChoiceAndSpaceKeepsIt();
    void focusIsDrawnFromTheStart();
};

void TestDialogFocus::openerFocusesTheFirstControl_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("first");

    QTest::newRow("Hiperlink") << "Hiperlink2" << "FmHiperlink" << "Edit1";
    QTest::newRow("Âncora") << "BotAncora" << "FmAncora" << "Edit1";
    QTest::newRow("Nome da âncora") << "BotNome" << "FmReferencia" << "Edit1";
    QTest::newRow("E-Mail") << "EMail1" << "FmEmail" << "Edit1";
    QTest::newRow("FTP anônimo") << "BotFTPanonimo" << "FmFTPanonimo" << "Edit1";
    QTest::newRow("FTP com senha") << "BotFTPSenha" << "FmFTPsenha" << "Edit1";
    QTest::newRow("Figura") << "BotFigura" << "FmFigura" << "Edit1";
    QTest::newRow("Novo") << "Novo1" << "FmNovo" << "EditTitulo";
    QTest::newRow("Inserir Cor") << "BotCores" << "FmCor" << "ScrollBar1";
    QTest::newRow("Cor de Fonte") << "BotCorFonte" << "FmCorFonte" << "ScrollBar1";
    // Here the focus goes to the checked button of the radio group, not to a fixed first control.
    QTest::newRow("Traço, the chosen alignment") << "Traohorizontal1" << "FmTraco" << "RadioButton2";
}

void TestDialogFocus::openerFocusesTheFirstControl()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, first);

    QVERIFY(activateControl(opener));
    // The lookup starts at the main window, so the dialog must be among its descendants and carry
    // the object name in the table.
    OrvelDialog *shown = FmHTML->findChild<OrvelDialog *>(dialog);
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(focusName(shown), first);

    // The user moves on to a button and the dialog closes; shown again, it starts at the top.
    auto *button = shown->findChild<QPushButton *>(QStringLiteral("Button2"));
    // Any control other than the first would do. Button2 is taken where it exists, otherwise
    // Button1.
    if (!button)
        button = shown->findChild<QPushButton *>(QStringLiteral("Button1"));
    QVERIFY(button);
    // Without this move the second opening would prove nothing, since a hidden dialog still
    // remembers the control that had the focus.
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(shown), button->objectName());
    shown->hide();
    QVERIFY(activateControl(opener));
    QCOMPARE(focusName(shown), first);
    shown->hide();
}

void TestDialogFocus::tabThroughTheRuleDialog_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("visits");
    // The first name is the focus on opening, so six names take five presses. The radio group
    // counts as a single stop, and the last press must wrap round to it.
    QTest::newRow("Tab") << true
                         << QStringList{"RadioButton2", "ScrollBar2", "ScrollBar3", "Button1", "Button2", "RadioButton2"};
    QTest::newRow("Shift+Tab") << false
                               << QStringList{"RadioButton2", "Button2", "Button1", "ScrollBar3", "ScrollBar2", "RadioButton2"};
}

void TestDialogFocus::tabThroughTheRuleDialog()
{
    QFETCH(bool, forward);
    QFETCH(QStringList, visits);
    QVERIFY(activateControl(QStringLiteral("Traohorizontal1")));
    QStringList seen{focusName(FmTraco)};
    for (int i = 1; i < visits.size(); ++i) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        press(FmTraco, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        seen << focusName(FmTraco);
    }
    QCOMPARE(seen, visits);
    // The bars answer the keys once reached.
    FmTraco->ScrollBar2->setFocus(Qt::TabFocusReason);
    // The bar's value is read, not assumed, and one Left must lower it by exactly one, so the bar
    // must not be at its minimum here.
    const int width = FmTraco->ScrollBar2->value();
    press(FmTraco, Qt::Key_Left);
    QCOMPARE(FmTraco->ScrollBar2->value(), width - 1);
    FmTraco->Button2->click();
}

void TestDialogFocus::tabThroughTheFigureDialog_data()
{
    QTest::addColumn<bool>("optionsOn");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QStringList>("visits");
    const QStringList off{"Edit1", "Edit2", "CheckBox1", "CheckBox2", "SpinEdit1", "Button1", "Button2", "Edit1"};
    const QStringList on{"Edit1",     "Edit2",     "RadioButton3", "Edit3",   "Edit4",   "CheckBox1",
                         "CheckBox2", "SpinEdit1", "Button1",      "Button2", "Edit1"};
    // Both lists begin and end with Edit1, so the reversed list is also a walk that starts where
    // the opener puts the focus.
    const auto backwards = [](QStringList list) {
        std::reverse(list.begin(), list.end());
        return list;
    };
    QTest::newRow("Tab, options off") << false << true << off;
    QTest::newRow("Shift+Tab, options off") << false << false << backwards(off);
    QTest::newRow("Tab, options on") << true << true << on;
    QTest::newRow("Shift+Tab, options on") << true << false << backwards(on);
}

// The border spin box passes the focus on like every other control, both ways.
void TestDialogFocus::tabThroughTheFigureDialog()
{
    QFETCH(bool, optionsOn);
    QFETCH(bool, forward);
    QFETCH(QStringList, visits);
    // One flag sets both check boxes. With them on, RadioButton3, Edit3 and Edit4 join the walk
    // between Edit2 and CheckBox1.
    FmFigura->CheckBox1->setChecked(optionsOn);
    FmFigura->CheckBox2->setChecked(optionsOn);
    FmFigura->RadioButton3->setChecked(true);
    // Edit1 starts empty and the spin box at 2 so that the 7 typed at the end shows where it went:
    // Edit1 must read exactly 7 and the spin box must still hold 2.
    FmFigura->Edit1->clear();
    FmFigura->SpinEdit1->setValue(2);
    // A failed QCOMPARE returns from the test at once. The guard still closes the dialog and
    // resets its options then, so one failed row does not spoil the next.
    const auto restore = qScopeGuard([] {
        FmFigura->Button2->click();
        FmFigura->CheckBox1->setChecked(false);
        FmFigura->CheckBox2->setChecked(false);
        FmFigura->SpinEdit1->setValue(0);
    });
    QVERIFY(activateControl(QStringLiteral("BotFigura")));
    QStringList seen{focusName(FmFigura)};
    for (int i = 1; i < visits.size(); ++i) {
        press(FmFigura, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        seen << focusName(FmFigura);
    }
    QCOMPARE(seen, visits);
    // What is typed now goes where the focus is, not into the spin box passed on the way.
    press(FmFigura, Qt::Key_7);
    QCOMPARE(FmFigura->Edit1->text(), QStringLiteral("7"));
    QCOMPARE(FmFigura->SpinEdit1->value(), 2);
}

void TestDialogFocus::arrowsMoveTheChoiceAndSpaceKeepsIt()
{
    QVERIFY(activateControl(QStringLiteral("BotFigura")));
    QVERIFY(QTest::qWaitForWindowActive(FmFigura));
    // The alignment choices and the sizes take part only when enabled.
    FmFigura->CheckBox1->setChecked(true);
    FmFigura->CheckBox2->setChecked(true);
    FmFigura->RadioButton3->setChecked(true);
    // Starting from Edit3, a step back must enter the radio group at its checked button.
    FmFigura->Edit3->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusName(FmFigura), QStringLiteral("Edit3"));
    press(FmFigura, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusName(FmFigura), QStringLiteral("RadioButton3"));
    // Space on a radio button that is already checked must not clear it.
    press(FmFigura, Qt::Key_Space);
    QVERIFY(FmFigura->RadioButton3->isChecked());
    // An arrow inside the group moves the focus and the check together, unlike Tab, which leaves
    // the group.
    press(FmFigura, Qt::Key_Down);
    QCOMPARE(focusName(FmFigura), QStringLiteral("RadioButton4"));
    QVERIFY(FmFigura->RadioButton4->isChecked());
    FmFigura->Button2->click();
}

void TestDialogFocus::focusIsDrawnFromTheStart()
{
    // The dialogs are shown directly, so those without a row in the opener table are covered as
    // well.
    for (OrvelDialog *dialog : FmHTML->findChildren<OrvelDialog *>()) {
        dialog->showModeless();
        // Styles look at this window attribute before drawing a focus frame. Qt normally sets it
        // at the first focus change by keyboard, and no key has been pressed yet, so showing the
        // dialog must have set it.
        QVERIFY2(dialog->testAttribute(Qt::WA_KeyboardFocusChange), qPrintable(dialog->objectName()));
        dialog->hide();
    }
    QVERIFY(activateControl(QStringLiteral("BotCores")));
    QVERIFY(QTest::qWaitForWindowActive(FmCor));

    // A focused bar looks different from the same bar without the focus.
    QScrollBar *bar = FmCor->ScrollBar1;
    // hasFocus() is true only in the active window and may come a little later through the event
    // loop, so the check is retried.
    QTRY_VERIFY(bar->hasFocus());
    // The same bar is grabbed twice and only the focus moves in between, so a difference in the
    // pictures comes from how the focus is drawn.
    const QImage focused = bar->grab().toImage();
    FmCor->ScrollBar2->setFocus(Qt::TabFocusReason);
    const QImage unfocused = bar->grab().toImage();
    QVERIFY(focused != unfocused);
    FmCor->hide();
}

QTEST_MAIN(TestDialogFocus)
#include "tst_dialog_focus.moc"
