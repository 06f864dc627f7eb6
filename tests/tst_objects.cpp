// The figure and horizontal rule dialogs, driven through their openers and real controls.

#include "TestSupport.h"

#include "widgets/BorderSpinBox.h"
#include "dialogs/Figura.h"
#include "dialogs/TracoHorizontal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// Maps a test row's 0-based index to the dialog's 1-based radio names, so 2 gives RadioButton3.
// Only 0 to 5 are in range for QList::at. The list is built at each call and so reads FmFigura as
// it stands then.
QRadioButton *figureRadio(int index)
{
    const QList<QRadioButton *> radios{FmFigura->RadioButton1, FmFigura->RadioButton2, FmFigura->RadioButton3,
                                       FmFigura->RadioButton4, FmFigura->RadioButton5, FmFigura->RadioButton6};
    return radios.at(index);
}

// Index 0 to 2, as in setRule: 0 writes align="left", 2 writes align="right", and 1 is the
// starting choice, which writes no align at all.
QRadioButton *ruleRadio(int index)
{
    return QList<QRadioButton *>{FmTraco->RadioButton1, FmTraco->RadioButton2, FmTraco->RadioButton3}.at(index);
}

// The line edit inside the spin box. Keystrokes sent here arrive as a user's typing does, while
// setValue would skip the text and its settling on focus out.
QLineEdit *borderText()
{
    return FmFigura->SpinEdit1->findChild<QLineEdit *>();
}

// One complete state of the figure dialog. The tests fill it by position in braces, so the field
// order matters, and height comes before width.
struct FigureSetting
{
    QString address, alt;
    // When false, the radio choice is still set in the dialog but the tag gets no ALIGN.
    bool alignmentOn;
    int radio; // 0 to 5, RadioButton1 to RadioButton6
    // When true, Height and Width are both written, even if empty. When false, neither is,
    // whatever the two fields hold.
    bool dimensionsOn;
    QString height, width;
    // From 0 to 10, the range of the spin box; 0 writes no Border.
    int border;
};

// Puts every control into a known state through setters, which work on disabled controls and on a
// hidden dialog too. It overwrites the alternative text the opener has copied, so a test that
// wants that copy kept passes Edit2's own text back in.
void fillFigure(const FigureSetting &s)
{
    FmFigura->Edit1->setText(s.address);
    FmFigura->Edit2->setText(s.alt);
    FmFigura->CheckBox1->setChecked(s.alignmentOn);
    // Checking one radio button unchecks the others of its group, so one call is enough to replace
    // the earlier choice.
    figureRadio(s.radio)->setChecked(true);
    FmFigura->CheckBox2->setChecked(s.dimensionsOn);
    FmFigura->Edit3->setText(s.height);
    FmFigura->Edit4->setText(s.width);
    FmFigura->SpinEdit1->setValue(s.border);
}

// The same for the rule dialog, whether it is open or hidden. The scroll bars clamp what they are
// given to 1 to 200 for the width and 1 to 100 for the thickness.
void setRule(int radio, int width, int thickness)
{
    ruleRadio(radio)->setChecked(true);
    FmTraco->ScrollBar2->setValue(width);
    FmTraco->ScrollBar3->setValue(thickness);
}

} // namespace

// QTest keeps the cells of a data table by meta type, which the "setting" column of
// figureInsert_data relies on. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FigureSetting)

class TestObjects : public QObject
{
    Q_OBJECT

    EditorFixture fixture;

private slots:
    // Runs once for the whole class, so all tests share the same dialogs, and values left by one
    // test are still there in the next.
    void initTestCase() { fixture.start(); }
    void cleanupTestCase() { fixture.stop(); }
    // Runs after every test and every data row, also after a failed one, so the next opener starts
    // with both dialogs hidden. Hiding does not put any value back.
    void cleanup()
    {
        FmFigura->hide();
        FmTraco->hide();
    }

    // Must run first: nothing has touched the dialogs yet.
    void startingState();

    // From here on the dialogs may hold anything an earlier test left, so a test sets the values
    // it relies on before it checks them.
    void figureEnablingRule();
    void figureOpenerCopiesSelection_data();
    void figureOpenerCopiesSelection();
    void figureInsert_data();
    void figureInsert();
    void figureInsertUsesSelectionOfTheMoment();
    void figureSecondUseWritesTheSameTag();
    void figureCancelAndCloseBoxKeepEverything_data();
    void figureCancelAndCloseBoxKeepEverything();
    void typedBorderSettlesOnFocusOut_data();
    void typedBorderSettlesOnFocusOut();
    void insertIsOneUndoStep_data();
    void insertIsOneUndoStep();

    void ruleOpenerCopiesNothing();
    void ruleLabelsFollowBars_data();
    void ruleLabelsFollowBars();
    void ruleInsert_data();
    void ruleInsert();
    void ruleInsertUsesSelectionOfTheMoment();
    void ruleInsertKeepsValues();
    void ruleCancelResets();
    void ruleCloseBoxChangesNothing();
};

void TestObjects::startingState()
{
    QVERIFY(!FmFigura->isVisible());
    QVERIFY(FmFigura->Edit1->text().isEmpty());
    QVERIFY(FmFigura->Edit2->text().isEmpty());
    // A radio button is chosen even though its group is disabled, so ticking the alignment box
    // alone already gives a definite ALIGN.
    QVERIFY(FmFigura->RadioButton1->isChecked());
    QVERIFY(!FmFigura->CheckBox1->isChecked());
    QVERIFY(!FmFigura->CheckBox2->isChecked());
    QVERIFY(!FmFigura->GroupBox3->isEnabled());
    QVERIFY(!FmFigura->GroupBox4->isEnabled());
    QVERIFY(!FmFigura->Edit3->isEnabled());
    // The border belongs to neither of the two switched groups and can be edited at once.
    QVERIFY(FmFigura->SpinEdit1->isEnabled());
    QCOMPARE(FmFigura->SpinEdit1->value(), 0);
    QCOMPARE(FmFigura->SpinEdit1->minimum(), 0);
    QCOMPARE(FmFigura->SpinEdit1->maximum(), 10);

    QVERIFY(!FmTraco->isVisible());
    QVERIFY(FmTraco->RadioButton2->isChecked());
    QCOMPARE(FmTraco->ScrollBar2->value(), 100);
    QCOMPARE(FmTraco->ScrollBar3->value(), 1);
    QCOMPARE(FmTraco->Label1->text(), QStringLiteral("100%"));
    QCOMPARE(FmTraco->Label2->text(), QStringLiteral("1"));

    // With nothing changed the first uses write the bare tags.
    setDocument("x", 1);
    ACTIVATE("Imagem1");
    // Inserting leaves the caret right behind the tag, which is why the rule written next follows
    // the image without a new caret position.
    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);
    ACTIVATE("Traohorizontal1");
    QTest::mouseClick(FmTraco->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), QStringLiteral("x<img src=\"\"><hr>"));
}

// Each tick box switches its own group and leaves the other alone. Real clicks are used, so the
// signals a user would cause do the work.
void TestObjects::figureEnablingRule()
{
    ACTIVATE("Imagem1");
    FmFigura->CheckBox1->setChecked(false);
    FmFigura->CheckBox2->setChecked(false);

    // The first pass ticks both boxes, the second unticks both. Between the two clicks of a pass
    // the groups are in opposite states, which shows that neither box acts on the other's group.
    for (bool ticked : {true, false}) {
        QTest::mouseClick(FmFigura->CheckBox1, Qt::LeftButton);
        QCOMPARE(FmFigura->CheckBox1->isChecked(), ticked);
        QCOMPARE(FmFigura->GroupBox3->isEnabled(), ticked);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(figureRadio(i)->isEnabled(), ticked);
        QCOMPARE(FmFigura->GroupBox4->isEnabled(), !ticked); // still as "Dimensões" left it

        QTest::mouseClick(FmFigura->CheckBox2, Qt::LeftButton);
        QCOMPARE(FmFigura->GroupBox4->isEnabled(), ticked);
        QCOMPARE(FmFigura->Edit3->isEnabled(), ticked);
        QCOMPARE(FmFigura->Edit4->isEnabled(), ticked);
        // The second click must not have changed the alignment group either.
        QCOMPARE(FmFigura->GroupBox3->isEnabled(), ticked);
        QVERIFY(FmFigura->SpinEdit1->isEnabled());
    }
}

// Positions count the line break as two characters: "Logotipo" is 3 to 11, "dois" 13 to 17.
void TestObjects::figureOpenerCopiesSelection_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("alt");

    // The document is "um Logotipo\r\ndois"; the field held "antigo" before opening.
    QTest::newRow("menu, selection") << "Imagem1" << 3 << 11 << "Logotipo";
    // Anchor behind position: the copied text must not depend on the direction of the selection.
    QTest::newRow("menu, backwards selection") << "Imagem1" << 11 << 3 << "Logotipo";
    // The caret stands inside "Logotipo", yet the word under it is not taken; only a real
    // selection replaces the text.
    QTest::newRow("menu, nothing selected") << "Imagem1" << 5 << 5 << "antigo";
    QTest::newRow("button, selection") << "BotFigura" << 0 << 2 << "um";
    // 17 is the end of the document (2 + 1 + 8 + 2 + 4).
    QTest::newRow("button, nothing selected") << "BotFigura" << 17 << 17 << "antigo";
}

void TestObjects::figureOpenerCopiesSelection()
{
    QFETCH(QString, opener);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, alt);

    // A text no row selects, so a copied selection and a field left alone can be told apart.
    FmFigura->Edit2->setText(QStringLiteral("antigo"));
    setDocument("um Logotipo\r\ndois", anchor, position);
    QVERIFY(activateControl(opener));
    QVERIFY(FmFigura->isVisible());
    QCOMPARE(FmFigura->Edit2->text(), alt);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um Logotipo\r\ndois")); // opening writes nothing
}

// Pins the tag exactly, blanks included. The attributes come in a fixed order: src, ALT, ALIGN,
// Height, Width, Border. The ones that are off, and an empty alt or a border of 0, leave no trace.
void TestObjects::figureInsert_data()
{
    QTest::addColumn<FigureSetting>("setting");
    QTest::addColumn<QString>("tag");

    // address, alt, alignment on, radio, dimensions on, height, width, border
    QTest::newRow("address only") << FigureSetting{"foto.gif", "", false, 0, false, "", "", 0}
                                  << R"(<img src="foto.gif">)";
    QTest::newRow("alt last") << FigureSetting{"foto.gif", "Logotipo", false, 2, false, "", "", 0}
                              << R"(<img src="foto.gif" ALT="Logotipo" >)";
    // The ALT piece ends with a blank and the ALIGN piece begins with one, hence two blanks
    // between them here and one before ">" in the row above.
    QTest::newRow("alt, Middle") << FigureSetting{"foto.gif", "Logotipo", true, 2, false, "", "", 0}
                                 << R"(<img src="foto.gif" ALT="Logotipo"  ALIGN="Middle">)";
    // RadioButton6 is chosen but the alignment box is off, so no ALIGN appears.
    QTest::newRow("dimensions, border 2") << FigureSetting{"foto.gif", "", false, 5, true, "40", "120", 2}
                                          << R"(<img src="foto.gif" Height="40" Width="120" Border="2">)";
    // Once the dimensions are ticked, empty fields are written as empty attributes, just as the
    // empty address is.
    QTest::newRow("dimensions empty") << FigureSetting{"", "", false, 0, true, "", "", 0}
                                      << R"(<img src="" Height="" Width="">)";
    // The height and width fields hold text, but with their box off it stays out of the tag.
    QTest::newRow("alignment off, edits off") << FigureSetting{"a", "", false, 5, false, "1", "2", 10}
                                              << R"(<img src="a" Border="10">)";
    // This row and the next ones, with "alt, Middle" above, cover all six alignments: 0 Left, 1
    // Right, 2 Middle, 3 Bottom, 4 TextTop, 5 Top.
    QTest::newRow("RadioButton1") << FigureSetting{"a", "", true, 0, false, "", "", 0}
                                  << R"(<img src="a" ALIGN="Left">)";
    QTest::newRow("RadioButton2") << FigureSetting{"a", "", true, 1, false, "", "", 0}
                                  << R"(<img src="a" ALIGN="Right">)";
    QTest::newRow("RadioButton4") << FigureSetting{"a", "", true, 3, false, "", "", 0}
                                  << R"(<img src="a" ALIGN="Bottom">)";
    QTest::newRow("RadioButton5") << FigureSetting{"a", "", true, 4, false, "", "", 0}
                                  << R"(<img src="a" ALIGN="TextTop">)";
    // Height and width are texts, not numbers: "50%" and "x" reach the tag as typed, and so does
    // the blank in the address.
    QTest::newRow("RadioButton6, all on")
        << FigureSetting{"b c", "d", true, 5, true, "50%", "x", 1}
        << R"(<img src="b c" ALT="d"  ALIGN="Top" Height="50%" Width="x" Border="1">)";
}

void TestObjects::figureInsert()
{
    QFETCH(FigureSetting, setting);
    QFETCH(QString, tag);

    // Selects "SEL", which the tag must replace while the blanks around it stay.
    setDocument("antes SEL depois", 6, 9);
    ACTIVATE("Imagem1");
    // Filled after opening, because the opener has just put "SEL" into the alternative text; the
    // row's own alt has to win.
    fillFigure(setting);
    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);

    QCOMPARE(memo()->WholeText(), "antes " + tag + " depois");
    // The caret ends behind the tag: for "address only" the tag has 20 characters, so it stands at
    // 26.
    QCOMPARE(memo()->caretPosition(), 6 + tag.size());
    QVERIFY(memo()->SelectedText().isEmpty());
    QVERIFY(!FmFigura->isVisible());
}

// The opener reads the selection for the alternative text, but the place of the tag is decided
// only when the insert button is clicked.
void TestObjects::figureInsertUsesSelectionOfTheMoment()
{
    setDocument("um Logotipo dois", 3, 11);
    ACTIVATE("BotFigura");
    // Passing Edit2's text back keeps the "Logotipo" the opener copied.
    fillFigure({"f.png", FmFigura->Edit2->text(), false, 0, false, "", "", 0});
    QCOMPARE(FmFigura->Edit2->text(), QStringLiteral("Logotipo"));

    memo()->select(12, 16); // the user selects "dois" while the dialog is open
    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um Logotipo <img src=\"f.png\" ALT=\"Logotipo\" >"));

    // With only a caret the tag goes in there.
    ACTIVATE("BotFigura");
    // The dialog was opened with nothing selected, so "Logotipo" is still its alternative text;
    // only then does the caret move to 2, behind "um".
    memo()->select(2, 2);
    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um<img src=\"f.png\" ALT=\"Logotipo\" > Logotipo <img "
                                                 "src=\"f.png\" ALT=\"Logotipo\" >"));
}

void TestObjects::figureSecondUseWritesTheSameTag()
{
    // Only the 8 letters are selected. The "|" stays behind them and later separates the two tags.
    setDocument("Logotipo|", 0, 8);
    ACTIVATE("Imagem1");
    fillFigure({"foto.gif", FmFigura->Edit2->text(), true, 3, true, "4", "5", 6});
    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);
    // What is left without the closing "|" is the first tag alone, the pattern for the second.
    const QString first = memo()->WholeText().chopped(1);
    QCOMPARE(first, QStringLiteral(
                        R"(<img src="foto.gif" ALT="Logotipo"  ALIGN="Bottom" Height="4" Width="5" Border="6">)"));

    // Nothing selected: the alternative text stays and every value is written again.
    memo()->select(first.size() + 1, first.size() + 1);
    ACTIVATE("Imagem1");
    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), first + "|" + first);
}

void TestObjects::figureCancelAndCloseBoxKeepEverything_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("close box") << true;
}

// Either way of leaving the figure dialog writes nothing and keeps its values, unlike Button2 of
// the rule dialog, which resets them.
void TestObjects::figureCancelAndCloseBoxKeepEverything()
{
    QFETCH(bool, closeBox);

    setDocument("abc", 1, 2);
    ACTIVATE("Imagem1");
    fillFigure({"c.png", "alt", true, 4, true, "1", "2", 3});
    if (closeBox)
        QVERIFY(FmFigura->close());
    else
        QTest::mouseClick(FmFigura->Button2, Qt::LeftButton);

    QVERIFY(!FmFigura->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    // The selection made before opening has to survive as well.
    QCOMPARE(memo()->SelectedText(), QStringLiteral("b"));

    // Without this the next opening would copy the selected "b" over "alt".
    memo()->select(3, 3);
    ACTIVATE("Imagem1");
    QCOMPARE(FmFigura->Edit1->text(), QStringLiteral("c.png"));
    QVERIFY(FmFigura->CheckBox1->isChecked());
    // fillFigure counts from 0, so its 4 is RadioButton5, the TextTop of the tag below.
    QVERIFY(FmFigura->RadioButton5->isChecked());
    QVERIFY(FmFigura->GroupBox3->isEnabled());
    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(),
             QStringLiteral(R"(abc<img src="c.png" ALT="alt"  ALIGN="TextTop" Height="1" Width="2" Border="3">)"));
}

// While the user types, the field takes any text. Only when the focus leaves is it read as a
// number and brought into 0 to 10.
void TestObjects::typedBorderSettlesOnFocusOut_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");

    QTest::newRow("15 goes to the upper bound") << "15" << 10;
    QTest::newRow("10") << "10" << 10;
    QTest::newRow("7") << "7" << 7;
    QTest::newRow("negative goes to 0") << "-3" << 0;
    QTest::newRow("letters read as 0") << "ab" << 0;
    QTest::newRow("empty reads as 0") << "" << 0;
    // Digits too many for an int still count as a large number and end at 10, not at 0 as letters
    // do.
    QTest::newRow("too long for an integer") << "99999999999999999999" << 10;
}

void TestObjects::typedBorderSettlesOnFocusOut()
{
    QFETCH(QString, typed);
    QFETCH(int, value);

    setDocument("", 0);
    // Starts from 4, which no row expects, so a field that never settled cannot pass. Filling
    // before opening works here because nothing is selected and the opener leaves the empty
    // alternative text alone.
    fillFigure({"f", "", false, 0, false, "", "", 4});
    // Focus moves only inside the active window; the user opens the dialog from the main window.
    FmHTML->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), FmHTML);
    ACTIVATE("Imagem1");
    // Activation arrives through the event loop, so it is waited for. Setting the focus before
    // that would not give the spin box the focus.
    QTRY_COMPARE(QApplication::activeWindow(), FmFigura);
    FmFigura->SpinEdit1->setFocus();
    QVERIFY(FmFigura->SpinEdit1->hasFocus());
    // The old "4" has to go first, or the typed characters would join it. For the empty row this
    // deletion is the whole input.
    borderText()->selectAll();
    QTest::keyClick(borderText(), Qt::Key_Delete);
    QTest::keyClicks(borderText(), typed);
    QCOMPARE(borderText()->text(), typed); // every keystroke was taken

    // Moving to another field is what makes the spin box settle; the value is read only
    // afterwards.
    FmFigura->Edit1->setFocus();
    QVERIFY(!FmFigura->SpinEdit1->hasFocus());
    QCOMPARE(FmFigura->SpinEdit1->value(), value);
    QCOMPARE(borderText()->text(), QString::number(value));

    QTest::mouseClick(FmFigura->Button1, Qt::LeftButton);
    // A settled 0 leaves the attribute out, so "-3", "ab" and the empty text all give the bare
    // tag.
    const QString border = value == 0 ? QString() : QStringLiteral(" Border=\"%1\"").arg(value);
    QCOMPARE(memo()->WholeText(), "<img src=\"f\"" + border + ">");
}

// In "um meio fim", 3 to 7 is "meio" and 11 is the end.
void TestObjects::insertIsOneUndoStep_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    const QString image = R"(<img src="u" ALT="v"  ALIGN="Right" Height="1" Width="2" Border="5">)";
    const QString rule = R"(<hr align="left" width="20%" size="7">)";
    // At the end of the text just written, the first piece could be merged into that writing.
    QTest::newRow("figure, selection") << "Imagem1" << 3 << 7 << "um " + image + " fim";
    QTest::newRow("figure, caret after the last writing") << "Imagem1" << 11 << 11 << "um meio fim" + image;
    // The rule goes behind the selection and keeps "meio", where the figure replaces it.
    QTest::newRow("rule, selection") << "Traohorizontal1" << 3 << 7 << "um meio" + rule + " fim";
    QTest::newRow("rule, caret after the last writing") << "Traohorizontal1" << 11 << 11 << "um meio fim" + rule;
}

// However many pieces a tag is put together from, a single undo must take it all away, bring back
// a replaced selection, and a single redo must restore it.
void TestObjects::insertIsOneUndoStep()
{
    QFETCH(QString, opener);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);

    setDocument("um meio fim", anchor, position);
    QVERIFY(activateControl(opener));
    // Both dialogs are filled though only one is open; the other stays hidden and writes nothing,
    // so one body serves all rows.
    fillFigure({"u", "v", true, 1, true, "1", "2", 5});
    setRule(0, 20, 7);
    QPushButton *insert = opener == "Imagem1" ? FmFigura->Button1 : FmTraco->Button1;
    QTest::mouseClick(insert, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), expected);

    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("um meio fim"));
    memo()->redo();
    QCOMPARE(memo()->WholeText(), expected);
}

// Unlike the figure opener, this one takes nothing from the selection.
void TestObjects::ruleOpenerCopiesNothing()
{
    setDocument("abc def", 4, 7);
    // Set before opening, and each value differs from its starting one (RadioButton2, 100, 1), so
    // a reset on opening would show.
    setRule(2, 30, 4);
    ACTIVATE("Traohorizontal1");
    QVERIFY(FmTraco->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc def"));
    QCOMPARE(memo()->SelectedText(), QStringLiteral("def"));
    // Opening resets nothing either.
    QVERIFY(FmTraco->RadioButton3->isChecked());
    QCOMPARE(FmTraco->ScrollBar2->value(), 30);
    QCOMPARE(FmTraco->ScrollBar3->value(), 4);
}

// Each row starts a bar at a value and performs one user action. The page step is 1, the same as
// the arrow step, and both bars stop at their ends: 1 to 200 and 1 to 100.
void TestObjects::ruleLabelsFollowBars_data()
{
    QTest::addColumn<int>("bar"); // 2 or 3
    QTest::addColumn<int>("start");
    // A SliderAction kept as int, the type of the column, and cast back in the test.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");

    using S = QAbstractSlider;
    QTest::newRow("width page up moves by one") << 2 << 100 << int(S::SliderPageStepAdd) << 101 << "101%";
    QTest::newRow("width arrow down") << 2 << 100 << int(S::SliderSingleStepSub) << 99 << "99%";
    QTest::newRow("width stops at 200") << 2 << 200 << int(S::SliderSingleStepAdd) << 200 << "200%";
    QTest::newRow("width stops at 1") << 2 << 1 << int(S::SliderPageStepSub) << 1 << "1%";
    QTest::newRow("width to maximum") << 2 << 7 << int(S::SliderToMaximum) << 200 << "200%";
    // Only the width label carries a percent sign; the thickness is the bare number.
    QTest::newRow("thickness page down") << 3 << 50 << int(S::SliderPageStepSub) << 49 << "49";
    QTest::newRow("thickness to maximum") << 3 << 1 << int(S::SliderToMaximum) << 100 << "100";
    QTest::newRow("thickness to minimum") << 3 << 60 << int(S::SliderToMinimum) << 1 << "1";
}

void TestObjects::ruleLabelsFollowBars()
{
    QFETCH(int, bar);
    QFETCH(int, start);
    QFETCH(int, action);
    QFETCH(int, value);
    QFETCH(QString, label);

    ACTIVATE("Traohorizontal1");
    QScrollBar *scrollBar = bar == 2 ? FmTraco->ScrollBar2 : FmTraco->ScrollBar3;
    // The numbers do not match: ScrollBar2 belongs to Label1 and ScrollBar3 to Label2.
    QLabel *shown = bar == 2 ? FmTraco->Label1 : FmTraco->Label2;
    scrollBar->setValue(start);
    // Goes through the bar's own steps and limits, as a click on its arrows or trough does,
    // instead of setting the value directly.
    scrollBar->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(scrollBar->value(), value);
    QCOMPARE(shown->text(), label);
}

// An attribute is written only when it differs from the starting value: no align for the centre,
// no width at 100, no size at 1.
void TestObjects::ruleInsert_data()
{
    QTest::addColumn<int>("radio");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected"); // the caret ends right after the tag's ">"

    // The document is "Fim\r\nmais".
    QTest::newRow("defaults, caret") << 1 << 100 << 1 << 3 << 3 << "Fim<hr>\r\nmais";
    // The selected "Fim" is kept and the tag goes behind it, at 3.
    QTest::newRow("Fim selected, left, 50, 3")
        << 0 << 50 << 3 << 0 << 3 << "Fim<hr align=\"left\" width=\"50%\" size=\"3\">\r\nmais";
    QTest::newRow("right") << 2 << 100 << 1 << 9 << 9 << "Fim\r\nmais<hr align=\"right\">";
    QTest::newRow("centre, 200, 10") << 1 << 200 << 10 << 0 << 0 << "<hr width=\"200%\" size=\"10\">Fim\r\nmais";
    QTest::newRow("width 1, thickness 100") << 1 << 1 << 100 << 0 << 0 << "<hr width=\"1%\" size=\"100\">Fim\r\nmais";
    // Selected backwards, so the caret is at 1; the tag still goes to the far end of the
    // selection, 9, and not to the caret.
    QTest::newRow("selection over the break stays")
        << 2 << 100 << 1 << 9 << 1 << "Fim\r\nmais<hr align=\"right\">";
}

void TestObjects::ruleInsert()
{
    QFETCH(int, radio);
    QFETCH(int, width);
    QFETCH(int, thickness);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, expected);

    setDocument("Fim\r\nmais", anchor, position);
    ACTIVATE("Traohorizontal1");
    setRule(radio, width, thickness);
    QTest::mouseClick(FmTraco->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), expected);
    // The tag holds the only ">" of each expected text. In the first row it is at 6, so the caret
    // must be at 7.
    QCOMPARE(memo()->caretPosition(), expected.indexOf('>') + 1);
    QVERIFY(memo()->SelectedText().isEmpty());
    QVERIFY(!FmTraco->isVisible());
}

void TestObjects::ruleInsertUsesSelectionOfTheMoment()
{
    // "um" is selected when the dialog opens. If that selection were remembered, the tag would
    // land at 2 instead of behind "dois" at 7.
    setDocument("um dois tres", 0, 2);
    ACTIVATE("Traohorizontal1");
    setRule(1, 100, 2);
    memo()->select(3, 7); // "dois", chosen after opening
    QTest::mouseClick(FmTraco->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um dois<hr size=\"2\"> tres"));
}

void TestObjects::ruleInsertKeepsValues()
{
    setDocument("a", 1);
    ACTIVATE("Traohorizontal1");
    setRule(0, 150, 1);
    // What counts is the value at the moment of inserting, not whether the bar was ever moved.
    FmTraco->ScrollBar2->setValue(100); // moved away and back: no width
    FmTraco->ScrollBar3->setValue(9);
    QTest::mouseClick(FmTraco->Button1, Qt::LeftButton);
    ACTIVATE("Traohorizontal1");
    // Inserting resets nothing, so the second tag equals the first and follows it directly.
    QCOMPARE(FmTraco->Label2->text(), QStringLiteral("9"));
    QTest::mouseClick(FmTraco->Button1, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), QStringLiteral("a<hr align=\"left\" size=\"9\"><hr align=\"left\" size=\"9\">"));
}

// Button2 puts the starting values back. The text and its selection stay as they were.
void TestObjects::ruleCancelResets()
{
    setDocument("abc", 0, 3);
    ACTIVATE("Traohorizontal1");
    setRule(2, 33, 44);
    QCOMPARE(FmTraco->Label1->text(), QStringLiteral("33%"));
    QTest::mouseClick(FmTraco->Button2, Qt::LeftButton);

    QVERIFY(!FmTraco->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    QCOMPARE(memo()->SelectedText(), QStringLiteral("abc"));

    // Opening alone resets nothing (see ruleOpenerCopiesNothing), so starting values found here
    // come from the cancel.
    ACTIVATE("Traohorizontal1");
    QVERIFY(FmTraco->RadioButton2->isChecked());
    QCOMPARE(FmTraco->ScrollBar2->value(), 100);
    QCOMPARE(FmTraco->ScrollBar3->value(), 1);
    QCOMPARE(FmTraco->Label1->text(), QStringLiteral("100%"));
    QCOMPARE(FmTraco->Label2->text(), QStringLiteral("1"));
    QTest::mouseClick(FmTraco->Button1, Qt::LeftButton);
    // "abc" is still selected, and the rule goes behind it.
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<hr>"));
}

// Closing by the window's box is not a cancel: the dialog keeps 33 and 44 for the next opening.
void TestObjects::ruleCloseBoxChangesNothing()
{
    setDocument("abc", 0, 3);
    ACTIVATE("Traohorizontal1");
    setRule(0, 33, 44);
    QVERIFY(FmTraco->close());
    QVERIFY(!FmTraco->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));

    ACTIVATE("Traohorizontal1");
    QVERIFY(FmTraco->RadioButton1->isChecked());
    QCOMPARE(FmTraco->Label1->text(), QStringLiteral("33%"));
    QCOMPARE(FmTraco->Label2->text(), QStringLiteral("44"));
}

// Creates the QApplication that the widgets need.
QTEST_MAIN(TestObjects)
#include "tst_objects.moc"
