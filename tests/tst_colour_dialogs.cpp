// The colour mixer in its three dialogs, the New page dialog, the font colour dialog and the
// colour code dialog, driven through their real controls.

#include "TestSupport.h"
#include "document/DocumentSession.h"
#include "widgets/ColourSwatch.h"
#include "dialogs/Cor.h"
#include "dialogs/CorFonte.h"
#include "dialogs/Novo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// One dialog's mixer, found by the controls' names.
struct Mixer
{
    // These pointers are borrowed: the controls belong to the dialog they were found in, so a
    // Mixer can be copied freely and needs no clean-up. The arrays are indexed by channel, 0 red,
    // 1 green, 2 blue. The decimals entries stay null unless the mixer is that of FmCor, so code
    // that serves every dialog has to test them before use.
    OrvelDialog *dialog = nullptr;
    QScrollBar *bars[3] = {};
    ColourSwatch *swatches[3] = {};
    ColourSwatch *mixed = nullptr;
    QLineEdit *text = nullptr;
    QLineEdit *decimals[3] = {};
};

// Any name other than the first two yields FmCor, so a misspelt dialog name in a data row is not
// reported here. It shows up later, as a missing control or a wrong value.
OrvelDialog *dialogNamed(const QString &name)
{
    if (name == "FmNovo")
        return FmNovo;
    if (name == "FmCorFonte")
        return FmCorFonte;
    return FmCor;
}

// Searches the dialog's whole child tree for an exact object name and type. A miss ends the test
// program through qFatal instead of returning null, which is why callers use the result without
// checking it.
template <typename T> T *control(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("%s has no control %s", qPrintable(dialog->objectName()), name);
    return found;
}

// Hides the different control names of the three dialogs behind one structure. The same name can
// mean different things: Edit1 is the colour text in FmCorFonte but the red decimal field in
// FmCor, so the names have to be chosen per dialog and cannot be shared.
Mixer mixerOf(const QString &dialogName)
{
    Mixer m;
    m.dialog = dialogNamed(dialogName);
    const char *bars[3];
    const char *text;
    if (dialogName == "FmNovo") {
        bars[0] = "BarVerm", bars[1] = "BarVerde", bars[2] = "BarAzul", text = "EditCorHex";
    } else if (dialogName == "FmCorFonte") {
        bars[0] = "ScrollBar1", bars[1] = "BarVerde", bars[2] = "BarAzul", text = "Edit1";
    } else {
        bars[0] = "ScrollBar1", bars[1] = "ScrollBar2", bars[2] = "ScrollBar3", text = "Edit4";
        m.decimals[0] = control<QLineEdit>(m.dialog, "Edit1");
        m.decimals[1] = control<QLineEdit>(m.dialog, "Edit2");
        m.decimals[2] = control<QLineEdit>(m.dialog, "Edit3");
    }
    // The swatch names are the same in all three dialogs, so unlike the bar names they need no
    // branch.
    const char *swatches[3] = {"Shape1", "Shape2", "Shape3"};
    for (int i = 0; i < 3; ++i) {
        m.bars[i] = control<QScrollBar>(m.dialog, bars[i]);
        m.swatches[i] = control<ColourSwatch>(m.dialog, swatches[i]);
    }
    m.mixed = control<ColourSwatch>(m.dialog, "Shape4");
    m.text = control<QLineEdit>(m.dialog, text);
    return m;
}

// Moves the bars one after another, so the display passes through intermediate colours before it
// reaches r, g, b. A bar that already stands at its value emits no valueChanged. A test that needs
// an update in every channel must therefore start from other values.
void setBars(const Mixer &m, int r, int g, int b)
{
    m.bars[0]->setValue(r);
    m.bars[1]->setValue(g);
    m.bars[2]->setValue(b);
}

// Keyboard focus exists only in an active window: without this step QApplication::focusWidget()
// may be null or belong to another window. The result is false when the window does not become
// active within the wait, so callers wrap it in QVERIFY.
bool activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Rebuilds the style option that QScrollBar fills in for itself, because its own function for that
// is protected. The style then computes where the part lies for the bar's present value and range,
// in the bar's coordinates, so the rectangle is out of date once the value changes.
QRect barPart(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    // initFrom() covers the general widget state but not the orientation flag. The flag is set
    // without a test, so this helper suits horizontal bars only.
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// Ends every line with CR LF, the last one included, so the expected page finishes with a line
// break. An empty string in the list becomes a blank line.
QString crlfLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + "\r\n";
    return text;
}

// The leading blanks are part of the text that is compared, and the line also closes the HEAD
// element opened on the line before it.
const QString kMarkerLine = QStringLiteral("           <!-- Orvel HTML --> </HEAD>");

} // namespace

// Qt Test runs the private slots in the order of their declaration, and the dialogs are shared
// objects that keep their state from one test to the next. Keep mixerAtStart first: once another
// test has moved the bars of FmCorFonte or FmCor, nothing here puts them back. Tests that depend
// on a bar position, a text or a document set it themselves or rely on cleanup() for FmNovo.
class TestColourDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test and cleanupTestCase once after the
    // last, so one running editor serves every test and every data row.
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }
    void cleanup();

    // Runs first: the state every mixer is created in.
    void mixerAtStart_data();
    void mixerAtStart();
    void layout_data();
    void layout();
    void tabOrder_data();
    void tabOrder();

    void barChangesUpdateDisplay_data();
    void barChangesUpdateDisplay();
    void decimalAndSwatchesBeforeColourText();
    void keysAndMouseStepBars_data();
    void keysAndMouseStepBars();
    void draggingUpdatesWhileMoving();
    void sameValueRunsNothing();

    void novoOkBuildsPage_data();
    void novoOkBuildsPage();
    void novoColourFieldsTakeMixerTextOnEntering();
    void novoEnteringAtStartTakesWhite();
    void novoReturningWindowKeepsTypedColour();
    void novoMovingBarsChangesNoField();
    void novoCancelResets();
    void novoCloseBoxKeepsFields();
    void novoOkIsOneUndoStep();

    void corFonteInsertsTag_data();
    void corFonteInsertsTag();
    void corFonteCancelLeavesDocument();

    void corInsertsColourText_data();
    void corInsertsColourText();
    void corCancelLeavesDocument();

private:
    EditorFixture m_editor;
};

// Qt Test calls this after each data row as well as after each plain test, also when the test has
// failed. A failure in the middle therefore leaves no dialog open for the next one.
void TestColourDialogs::cleanup()
{
    // Every test starts from the New page dialog's values at start.
    control<QPushButton>(FmNovo, "Button1")->click();
    // Hiding does not reset anything. FmCorFonte and FmCor go into the next test with the colour
    // last mixed, which is why the tests using them call setBars() before they look at the
    // display.
    for (QWidget *dialog : {static_cast<QWidget *>(FmNovo), static_cast<QWidget *>(FmCorFonte),
                            static_cast<QWidget *>(FmCor)})
        dialog->hide();
}

void TestColourDialogs::mixerAtStart_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal"); // empty where the mixer has no decimal fields

    // This row has to stay first: cleanup() clicks Button1 of FmNovo after every row, so a later
    // row would see the values after a reset and not those the dialog was created with.
    QTest::newRow("Novo") << "FmNovo" << 255 << "#FFFFFF" << "";
    QTest::newRow("CorFonte") << "FmCorFonte" << 0 << "#000000" << "";
    QTest::newRow("Cor") << "FmCor" << 0 << "#000000" << "0";
}

void TestColourDialogs::mixerAtStart()
{
    QFETCH(QString, dialog);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(QString, decimal);

    const Mixer m = mixerOf(dialog);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m.bars[i]->value(), position);
    QCOMPARE(m.swatches[0]->fill(), QColor(position, 0, 0));
    QCOMPARE(m.swatches[1]->fill(), QColor(0, position, 0));
    QCOMPARE(m.swatches[2]->fill(), QColor(0, 0, position));
    QCOMPARE(m.mixed->fill(), QColor(position, position, position));
    QCOMPARE(m.text->text(), text);
    // The mixed text can be typed into only in FmCor; in the other two dialogs it is a plain
    // display of the bars.
    QCOMPARE(m.text->isReadOnly(), dialog != "FmCor");
    // The entries are null for FmNovo and FmCorFonte, so the loop checks something only for FmCor.
    // Its decimal fields are read-only even though its colour text is not.
    for (QLineEdit *field : m.decimals) {
        if (field) {
            QCOMPARE(field->text(), decimal);
            QVERIFY(field->isReadOnly());
        }
    }
    QVERIFY(!m.dialog->isVisible());
}

void TestColourDialogs::layout_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry"); // in the dialog's client area

    // EditTitulo sits inside a frame, so its own geometry() would be relative to that frame. The
    // expected numbers are relative to the dialog.
    QTest::newRow("Novo title in its frame") << "FmNovo" << "EditTitulo" << QRect(16, 16, 337, 21);
    QTest::newRow("Novo wallpaper") << "FmNovo" << "EditPapel" << QRect(112, 200, 249, 21);
    QTest::newRow("Novo green bar") << "FmNovo" << "BarVerde" << QRect(216, 112, 105, 16);
    QTest::newRow("Novo mixed swatch") << "FmNovo" << "Shape4" << QRect(288, 168, 73, 21);
    QTest::newRow("Novo Ok") << "FmNovo" << "BotOk" << QRect(96, 248, 75, 25);
    QTest::newRow("CorFonte red bar") << "FmCorFonte" << "ScrollBar1" << QRect(16, 32, 121, 16);
    QTest::newRow("CorFonte mixed swatch") << "FmCorFonte" << "Shape4" << QRect(184, 32, 57, 57);
    QTest::newRow("CorFonte colour text") << "FmCorFonte" << "Edit1" << QRect(184, 96, 57, 19);
    QTest::newRow("Cor blue decimal") << "FmCor" << "Edit3" << QRect(160, 104, 57, 21);
    QTest::newRow("Cor mixed swatch") << "FmCor" << "Shape4" << QRect(272, 40, 65, 81);
    QTest::newRow("Cor colour text") << "FmCor" << "Edit4" << QRect(240, 152, 81, 21);
}

void TestColourDialogs::layout()
{
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(QRect, geometry);

    QWidget *const window = dialogNamed(dialog);
    // The local string named control hides the helper template of that name in this function, so
    // the lookup is written out here and a missing widget fails the row through QVERIFY instead of
    // ending the program.
    QWidget *const widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    // mapTo() adds up the offsets of all parents between the widget and the dialog, so a control
    // nested in a frame and one placed directly on the dialog are compared in the same
    // coordinates.
    QCOMPARE(QRect(widget->mapTo(window, QPoint()), widget->size()), geometry);
}

void TestColourDialogs::tabOrder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("Novo") << "FmNovo"
                          << QStringList{"EditTitulo", "EditCorFundo", "EditCorTexto", "EditCorLink",
                                         "EditLinkVisitado", "EditClicado", "EditPapel", "BarVerm",
                                         "BarVerde", "BarAzul", "EditCorHex", "BotOk", "Button1"};
    QTest::newRow("CorFonte") << "FmCorFonte"
                              << QStringList{"ScrollBar1", "BarVerde", "BarAzul", "Edit1", "Button1",
                                             "Button2"};
    // Edit4 comes after both buttons, although it is the field the user may edit. The read-only
    // decimal fields are tab stops too.
    QTest::newRow("Cor") << "FmCor"
                         << QStringList{"ScrollBar1", "ScrollBar2", "ScrollBar3", "Edit1", "Edit2",
                                        "Edit3", "Button1", "Button2", "Edit4"};
}

void TestColourDialogs::tabOrder()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);

    OrvelDialog *const window = dialogNamed(dialog);
    window->showModeless();
    QVERIFY(activate(window));
    window->findChild<QWidget *>(order.first())->setFocus(Qt::OtherFocusReason);
    QStringList visited;
    // Runs one time more than there are names, to show that Tab wraps round. For CorFonte, six
    // names give seven entries, the seventh being ScrollBar1 again. A control that takes the focus
    // without being listed shifts the rest and fails the comparison.
    for (int i = 0; i <= order.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.first()});
}

void TestColourDialogs::barChangesUpdateDisplay_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("decimals"); // empty where the mixer has none

    QTest::newRow("Novo orange") << "FmNovo" << 255 << 128 << 0 << "#FF8000" << QStringList();
    // Each channel is written as two upper-case hexadecimal digits with a leading zero: 10 gives
    // 0A, 0 gives 00 and 171, which is 10 * 16 + 11, gives AB.
    QTest::newRow("Novo 10 0 171") << "FmNovo" << 10 << 0 << 171 << "#0A00AB" << QStringList();
    QTest::newRow("CorFonte orange") << "FmCorFonte" << 255 << 128 << 0 << "#FF8000" << QStringList();
    // 15 and 16 lie on either side of the step from one hexadecimal digit to two: 0F needs the
    // padding zero, 10 does not.
    QTest::newRow("CorFonte 15 16 171") << "FmCorFonte" << 15 << 16 << 171 << "#0F10AB"
                                        << QStringList();
    QTest::newRow("Cor red 200") << "FmCor" << 200 << 0 << 0 << "#C80000"
                                 << QStringList{"200", "0", "0"};
    QTest::newRow("Cor 16 255 10") << "FmCor" << 16 << 255 << 10 << "#10FF0A"
                                   << QStringList{"16", "255", "10"};
}

void TestColourDialogs::barChangesUpdateDisplay()
{
    QFETCH(QString, dialog);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, text);
    QFETCH(QStringList, decimals);

    const Mixer m = mixerOf(dialog);
    // From a different colour in every channel, so every bar really moves.
    setBars(m, 100, 101, 102);
    // None of the rows uses 100, 101 or 102, so each of the three bars changes here and each
    // channel's update is exercised.
    setBars(m, r, g, b);

    QCOMPARE(m.swatches[0]->fill(), QColor(r, 0, 0));
    QCOMPARE(m.swatches[1]->fill(), QColor(0, g, 0));
    QCOMPARE(m.swatches[2]->fill(), QColor(0, 0, b));
    QCOMPARE(m.mixed->fill(), QColor(r, g, b));
    QCOMPARE(m.text->text(), text);
    for (int i = 0; i < decimals.size(); ++i)
        QCOMPARE(m.decimals[i]->text(), decimals[i]);
}

void TestColourDialogs::decimalAndSwatchesBeforeColourText()
{
    const Mixer m = mixerOf("FmCor");
    // Starting from black leaves the green bar as the single source of the change, so the captured
    // values can only come from the step to 77.
    setBars(m, 0, 0, 0);
    QString decimalWhenTextChanged;
    QColor channelWhenTextChanged, mixedWhenTextChanged;
    // The slot runs inside setText() of the colour text, in the middle of the bar's own update. It
    // therefore records how far the other displays have got at that moment: if the text were
    // written first, the old 0 and black would be captured.
    const auto connection = connect(m.text, &QLineEdit::textChanged, this, [&] {
        decimalWhenTextChanged = m.decimals[1]->text();
        channelWhenTextChanged = m.swatches[1]->fill();
        mixedWhenTextChanged = m.mixed->fill();
    });
    m.bars[1]->setValue(77);
    // The lambda holds references to local variables, so the connection must be gone before this
    // function returns; later changes of Edit4 would otherwise write to dead variables.
    disconnect(connection);

    // 77 is 4 * 16 + 13, hence 4D in the green pair.
    QCOMPARE(m.text->text(), QStringLiteral("#004D00"));
    QCOMPARE(decimalWhenTextChanged, QStringLiteral("77"));
    QCOMPARE(channelWhenTextChanged, QColor(0, 77, 0));
    QCOMPARE(mixedWhenTextChanged, QColor(0, 77, 0));
}

void TestColourDialogs::keysAndMouseStepBars_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("input"); // a key name, or the part of the bar that is clicked
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");

    QTest::newRow("Novo Right") << "FmNovo" << 0 << 100 << "Right" << 101 << "#650000";
    QTest::newRow("Novo Left") << "FmNovo" << 0 << 100 << "Left" << 99 << "#630000";
    QTest::newRow("CorFonte Down") << "FmCorFonte" << 1 << 16 << "Down" << 17 << "#001100";
    QTest::newRow("CorFonte Up") << "FmCorFonte" << 1 << 16 << "Up" << 15 << "#000F00";
    // PageDown moves by one here, just like an arrow key: the page step of these bars is 1. The
    // trough rows below rely on the same step, so a click beside the thumb moves 0 to 1 or 255 to
    // 254.
    QTest::newRow("Cor PageDown") << "FmCor" << 2 << 9 << "PageDown" << 10 << "#00000A";
    QTest::newRow("Cor PageUp") << "FmCor" << 2 << 9 << "PageUp" << 8 << "#000008";
    QTest::newRow("Cor End") << "FmCor" << 0 << 9 << "End" << 255 << "#FF0000";
    QTest::newRow("Novo Home") << "FmNovo" << 2 << 200 << "Home" << 0 << "#000000";
    QTest::newRow("Cor right arrow button") << "FmCor" << 0 << 127 << "add line" << 128 << "#800000";
    QTest::newRow("Novo left arrow button") << "FmNovo" << 1 << 1 << "sub line" << 0 << "#000000";
    QTest::newRow("CorFonte left arrow button") << "FmCorFonte" << 2 << 11 << "sub line" << 10
                                                << "#00000A";
    // The trough rows start at the far end, 0 for a click on the right and 255 for one on the
    // left, so the part to be clicked has its full length and its centre is well away from the
    // thumb.
    QTest::newRow("CorFonte trough right of thumb") << "FmCorFonte" << 0 << 0 << "add page" << 1
                                                    << "#010000";
    QTest::newRow("Cor trough left of thumb") << "FmCor" << 1 << 255 << "sub page" << 254 << "#00FE00";
}

void TestColourDialogs::keysAndMouseStepBars()
{
    QFETCH(QString, dialog);
    QFETCH(int, channel);
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(int, expected);
    QFETCH(QString, text);

    const Mixer m = mixerOf(dialog);
    m.dialog->showModeless();
    QVERIFY(activate(m.dialog));
    // Clears what earlier rows left in the other two channels; the mixed colour checked at the end
    // must consist of the tested channel alone.
    setBars(m, 0, 0, 0);
    QScrollBar *const bar = m.bars[channel];
    bar->setValue(start);

    const QMap<QString, Qt::Key> keys = {
        {"Right", Qt::Key_Right},   {"Left", Qt::Key_Left},         {"Down", Qt::Key_Down},
        {"Up", Qt::Key_Up},         {"PageDown", Qt::Key_PageDown}, {"PageUp", Qt::Key_PageUp},
        {"End", Qt::Key_End},       {"Home", Qt::Key_Home}};
    const QMap<QString, QStyle::SubControl> parts = {{"add line", QStyle::SC_ScrollBarAddLine},
                                                     {"sub line", QStyle::SC_ScrollBarSubLine},
                                                     {"add page", QStyle::SC_ScrollBarAddPage},
                                                     {"sub page", QStyle::SC_ScrollBarSubPage}};
    if (keys.contains(input)) {
        // The click lands on the thumb because a click in the trough would already change the
        // value. It must give the focus and leave the bar at its start value, so that the key
        // alone accounts for the step.
        QTest::mouseClick(bar, Qt::LeftButton, {}, barPart(bar, QStyle::SC_ScrollBarSlider).center());
        QVERIFY(bar->hasFocus()); // a click gives the bar the focus, as Tab does
        QCOMPARE(bar->value(), start);
        QTest::keyClick(bar, keys.value(input));
    } else {
        const QRect part = barPart(bar, parts.value(input));
        // The style returns an empty rectangle for a part it does not show, and a click at its
        // centre would hit something else.
        QVERIFY(!part.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, part.center());
    }
    QCOMPARE(bar->value(), expected);
    QCOMPARE(m.text->text(), text);
    QColor alone(0, 0, 0);
    // Builds the colour with the expected value in the tested channel and 0 elsewhere. With the
    // other bars at 0, the channel swatch and the mixed swatch must both show it.
    alone.setRgb(channel == 0 ? expected : 0, channel == 1 ? expected : 0, channel == 2 ? expected : 0);
    QCOMPARE(m.swatches[channel]->fill(), alone);
    QCOMPARE(m.mixed->fill(), alone);
}

void TestColourDialogs::draggingUpdatesWhileMoving()
{
    const Mixer m = mixerOf("FmCorFonte");
    m.dialog->showModeless();
    QVERIFY(activate(m.dialog));
    setBars(m, 0, 0, 0);
    QScrollBar *const bar = m.bars[0];

    // Pressing on the thumb starts a drag, while pressing in the trough would step the bar. Both
    // later positions are measured from this point, so the second move goes 40 pixels from the
    // grip, not 60.
    const QPoint grip = barPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(20, 0));
    QVERIFY(bar->isSliderDown());
    // How many units 20 pixels are worth depends on the style's thumb and trough sizes, so the
    // test takes the value from the bar and checks that the display agrees with it while the
    // button is still down.
    const int first = bar->value();
    QVERIFY(first > 0);
    QCOMPARE(m.text->text(), QString::asprintf("#%02X0000", first));
    QCOMPARE(m.mixed->fill(), QColor(first, 0, 0));

    QTest::mouseMove(bar, grip + QPoint(40, 0));
    const int second = bar->value();
    QVERIFY(second > first);
    QCOMPARE(m.swatches[0]->fill(), QColor(second, 0, 0));
    QCOMPARE(m.text->text(), QString::asprintf("#%02X0000", second));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(40, 0));
    QCOMPARE(bar->value(), second);
}

void TestColourDialogs::sameValueRunsNothing()
{
    const Mixer m = mixerOf("FmCor");
    setBars(m, 12, 34, 56);
    m.text->clear();
    QTest::keyClicks(m.text, "tom");
    // Setting a bar to the value it already has emits no valueChanged, so the mixer's update does
    // not run and the typed text survives.
    for (QScrollBar *bar : m.bars)
        bar->setValue(bar->value());
    QCOMPARE(m.text->text(), QStringLiteral("tom"));
    QCOMPARE(m.decimals[0]->text(), QStringLiteral("12"));

    // The next real change overwrites the typed text.
    m.bars[2]->setValue(57);
    // The text is rebuilt from all three bars, not just the one that moved: 12, 34 and 57 give 0C,
    // 22 and 39.
    QCOMPARE(m.text->text(), QStringLiteral("#0C2239"));
}

void TestColourDialogs::novoOkBuildsPage_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("wallpaper");
    QTest::addColumn<QStringList>("page");

    QTest::newRow("values at start")
        << QStringLiteral("Título da Página") << "#FFFFFF" << ""
        << QStringList{"<HTML>", QStringLiteral("<HEAD> <Title>Título da Página</Title>"), kMarkerLine,
                       "<Body BgColor=\"#FFFFFF\" Text=\"#000000\" Link=\"#0000FF\" VLink=\"#FF0000\""
                       " ALink=\"#00FF00\">",
                       "", "", "</Body>", "</HTML>"};
    // A wallpaper adds a BackGround attribute at the end of the Body tag. With an empty field, as
    // in the row above, the attribute is left out altogether.
    QTest::newRow("wallpaper")
        << "Minha casa" << "#FFFFFF" << "fundo.jpg"
        << QStringList{"<HTML>", "<HEAD> <Title>Minha casa</Title>", kMarkerLine,
                       "<Body BgColor=\"#FFFFFF\" Text=\"#000000\" Link=\"#0000FF\" VLink=\"#FF0000\""
                       " ALink=\"#00FF00\" BackGround=\"fundo.jpg\">",
                       "", "", "</Body>", "</HTML>"};
    // The wallpaper is tested for being empty, not for being blank, so a single space still
    // produces the attribute. An empty title or colour, in contrast, leaves its tag or attribute
    // in place with nothing in it.
    QTest::newRow("single blank wallpaper")
        << "" << "" << " "
        << QStringList{"<HTML>", "<HEAD> <Title></Title>", kMarkerLine,
                       "<Body BgColor=\"\" Text=\"#000000\" Link=\"#0000FF\" VLink=\"#FF0000\""
                       " ALink=\"#00FF00\" BackGround=\" \">",
                       "", "", "</Body>", "</HTML>"};
    // A long title must stay on one line of the document, with no line break added where the
    // editing area ends. The same row shows that a colour name goes into the tag as it was typed.
    const QString longTitle = QString(300, QLatin1Char('T'));
    QTest::newRow("title wider than the editing area")
        << longTitle << "navy" << ""
        << QStringList{"<HTML>", "<HEAD> <Title>" + longTitle + "</Title>", kMarkerLine,
                       "<Body BgColor=\"navy\" Text=\"#000000\" Link=\"#0000FF\" VLink=\"#FF0000\""
                       " ALink=\"#00FF00\">",
                       "", "", "</Body>", "</HTML>"};
}

void TestColourDialogs::novoOkBuildsPage()
{
    QFETCH(QString, title);
    QFETCH(QString, background);
    QFETCH(QString, wallpaper);
    QFETCH(QStringList, page);

    // The old text, its selection and the file name are there to be lost: Ok must replace the
    // whole document, not just the selected part, and leave the new page without a name.
    setDocument("velho\r\ntexto", 2, 8);
    FmHTML->session().nameFile("/tmp/velho.html");
    FmNovo->showModeless();
    control<QLineEdit>(FmNovo, "EditTitulo")->setText(title);
    // The text is set directly, without entering the field, since entering a colour field replaces
    // its content with the mixer's text.
    control<QLineEdit>(FmNovo, "EditCorFundo")->setText(background);
    control<QLineEdit>(FmNovo, "EditPapel")->setText(wallpaper);
    // Moves a bar away from 255, so that the check after Ok can tell a reset from a bar that was
    // not touched.
    control<QScrollBar>(FmNovo, "BarVerde")->setValue(3);

    QTest::mouseClick(control<QPushButton>(FmNovo, "BotOk"), Qt::LeftButton);

    const QString expected = crlfLines(page);
    QCOMPARE(memo()->WholeText(), expected);
    // The caret ends up behind the final line break, at the very end of the page.
    QCOMPARE(memo()->caretPosition(), expected.size());
    QCOMPARE(memo()->selectionStart(), memo()->selectionEnd());
    QVERIFY(FmHTML->DocumentFileName.isEmpty());
    QVERIFY(!FmNovo->isVisible());
    // Ok resets the fields and the bars.
    QCOMPARE(control<QLineEdit>(FmNovo, "EditTitulo")->text(), QStringLiteral("Título da Página"));
    QCOMPARE(control<QLineEdit>(FmNovo, "EditCorFundo")->text(), QStringLiteral("#FFFFFF"));
    QCOMPARE(control<QLineEdit>(FmNovo, "EditPapel")->text(), QString());
    QCOMPARE(control<QScrollBar>(FmNovo, "BarVerde")->value(), 255);
    QCOMPARE(control<QLineEdit>(FmNovo, "EditCorHex")->text(), QStringLiteral("#FFFFFF"));
    // The page replaced the old text as one step.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("velho\r\ntexto"));
}

void TestColourDialogs::novoColourFieldsTakeMixerTextOnEntering()
{
    const Mixer m = mixerOf("FmNovo");
    FmNovo->showModeless();
    QVERIFY(activate(FmNovo));
    setBars(m, 255, 128, 0);
    auto *const title = control<QLineEdit>(FmNovo, "EditTitulo");
    auto *const background = control<QLineEdit>(FmNovo, "EditCorFundo");
    auto *const text = control<QLineEdit>(FmNovo, "EditCorTexto");
    auto *const link = control<QLineEdit>(FmNovo, "EditCorLink");
    auto *const clicked = control<QLineEdit>(FmNovo, "EditClicado");

    title->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), background);
    QCOMPARE(background->text(), QStringLiteral("#FF8000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), text);
    QCOMPARE(text->text(), QStringLiteral("#FF8000"));

    // A typed colour gives way to the mixer's text when the field is entered again.
    text->selectAll();
    QTest::keyClicks(text, "preto");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), background);
    // The bar moves while the background field has the focus. That field keeps #FF8000, because
    // the mixer's text is taken at the moment of entering and is not followed afterwards; the text
    // field, entered next, gets 64 as 40 in the blue pair.
    m.bars[2]->setValue(64);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(text->text(), QStringLiteral("#FF8040"));
    QCOMPARE(background->text(), QStringLiteral("#FF8000"));

    // A click enters a field as well; fields not entered keep their text.
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), clicked);
    QCOMPARE(clicked->text(), QStringLiteral("#FF8040"));
    QCOMPARE(link->text(), QStringLiteral("#0000FF"));
    QCOMPARE(title->text(), QStringLiteral("Título da Página"));

    setDocument("");
    QTest::mouseClick(control<QPushButton>(FmNovo, "BotOk"), Qt::LeftButton);
    // Index 3 is the Body line, after the HTML, HEAD and marker lines. The fields that were
    // entered supply BgColor, Text and ALink; Link and VLink still have their values from the
    // start.
    QCOMPARE(memo()->WholeText().split("\r\n").at(3),
             QStringLiteral("<Body BgColor=\"#FF8000\" Text=\"#FF8040\" Link=\"#0000FF\" "
                            "VLink=\"#FF0000\" ALink=\"#FF8040\">"));
}

void TestColourDialogs::novoEnteringAtStartTakesWhite()
{
    FmNovo->showModeless();
    QVERIFY(activate(FmNovo));
    auto *const title = control<QLineEdit>(FmNovo, "EditTitulo");
    title->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(control<QLineEdit>(FmNovo, "EditCorFundo")->text(), QStringLiteral("#FFFFFF"));
    // This is the telling check. The background is white at the start anyway, but the text colour
    // starts as #000000, so tabbing through the field without mixing anything turns it white as
    // well.
    QCOMPARE(control<QLineEdit>(FmNovo, "EditCorTexto")->text(), QStringLiteral("#FFFFFF"));
}

void TestColourDialogs::novoReturningWindowKeepsTypedColour()
{
    FmNovo->showModeless();
    QVERIFY(activate(FmNovo));
    auto *const background = control<QLineEdit>(FmNovo, "EditCorFundo");
    QTest::mouseClick(background, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), background);
    background->setText("azul");

    // Looking at the document and coming back is no new entering of the field.
    QVERIFY(activate(FmHTML));
    QVERIFY(activate(FmNovo));
    // When a window becomes active again, Qt sends its focus widget another focus-in event, with
    // ActiveWindowFocusReason. Replacing the text on every focus-in would lose the typed word
    // here.
    QCOMPARE(QApplication::focusWidget(), background);
    QCOMPARE(background->text(), QStringLiteral("azul"));
}

void TestColourDialogs::novoMovingBarsChangesNoField()
{
    const Mixer m = mixerOf("FmNovo");
    FmNovo->showModeless();
    setBars(m, 1, 2, 3);
    QCOMPARE(m.text->text(), QStringLiteral("#010203"));
    // #010203 differs from every colour the fields start with, so a field equal to it could only
    // have been filled by the moving bars.
    for (const char *field : {"EditCorFundo", "EditCorTexto", "EditCorLink", "EditLinkVisitado", "EditClicado"})
        QVERIFY(control<QLineEdit>(FmNovo, field)->text() != m.text->text());
}

void TestColourDialogs::novoCancelResets()
{
    const Mixer m = mixerOf("FmNovo");
    setDocument("guardado", 0, 3);
    FmHTML->session().nameFile("/tmp/guardado.html");
    FmNovo->showModeless();
    // The order must match atStart below, because the two lists are compared index by index.
    const char *fields[] = {"EditTitulo", "EditCorFundo", "EditCorTexto", "EditCorLink",
                            "EditLinkVisitado", "EditClicado", "EditPapel"};
    for (const char *field : fields)
        control<QLineEdit>(FmNovo, field)->setText("mudado");
    // Red and green leave their starting position; blue stays at 255, so its check afterwards
    // shows no more than that it was left alone.
    setBars(m, 0, 10, 255);

    QTest::mouseClick(control<QPushButton>(FmNovo, "Button1"), Qt::LeftButton);

    QVERIFY(!FmNovo->isVisible());
    const QStringList atStart = {QStringLiteral("Título da Página"), "#FFFFFF", "#000000", "#0000FF",
                                 "#FF0000", "#00FF00", ""};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(control<QLineEdit>(FmNovo, fields[i])->text(), atStart[i]);
    for (QScrollBar *bar : m.bars)
        QCOMPARE(bar->value(), 255);
    QCOMPARE(m.swatches[0]->fill(), QColor(255, 0, 0));
    QCOMPARE(m.swatches[1]->fill(), QColor(0, 255, 0));
    QCOMPARE(m.mixed->fill(), QColor(255, 255, 255));
    QCOMPARE(m.text->text(), QStringLiteral("#FFFFFF"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("guardado"));
    QCOMPARE(FmHTML->DocumentFileName, QStringLiteral("/tmp/guardado.html"));
}

void TestColourDialogs::novoCloseBoxKeepsFields()
{
    const Mixer m = mixerOf("FmNovo");
    setDocument("guardado");
    FmNovo->showModeless();
    control<QLineEdit>(FmNovo, "EditTitulo")->setText("Rascunho");
    control<QLineEdit>(FmNovo, "EditPapel")->setText("ceu.png");
    setBars(m, 0, 0, 0);

    // Closing the window hides it and keeps the object, so the same controls can be read
    // afterwards. Unlike Button1, it leaves the fields and the bars as they were.
    QVERIFY(FmNovo->close());

    QVERIFY(!FmNovo->isVisible());
    QCOMPARE(control<QLineEdit>(FmNovo, "EditTitulo")->text(), QStringLiteral("Rascunho"));
    QCOMPARE(control<QLineEdit>(FmNovo, "EditPapel")->text(), QStringLiteral("ceu.png"));
    QCOMPARE(m.text->text(), QStringLiteral("#000000"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("guardado"));

    FmNovo->showModeless();
    QCOMPARE(control<QLineEdit>(FmNovo, "EditTitulo")->text(), QStringLiteral("Rascunho"));
}

void TestColourDialogs::novoOkIsOneUndoStep()
{
    setDocument("um\r\ndois", 3, 7);
    FmNovo->showModeless();
    QTest::mouseClick(control<QPushButton>(FmNovo, "BotOk"), Qt::LeftButton);
    QVERIFY(memo()->WholeText().startsWith("<HTML>\r\n"));

    // Uses the editor's own keys, where novoOkBuildsPage calls undo() directly. One Ctrl+Z must
    // bring back the whole old text, and Ctrl+Shift+Z the whole page.
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um\r\ndois"));
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(memo()->WholeText().endsWith("</Body>\r\n</HTML>\r\n"));
}

void TestColourDialogs::corFonteInsertsTag_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    // The caret goes behind the closing tag: 22 characters of opening tag, 3 of selected text and
    // 7 of closing tag make 32.
    QTest::newRow("selected word, red") << "Cor2" << QStringLiteral("Olá") << 0 << 3 << 255 << 0 << 0
                                        << QStringLiteral("<Font Color=\"#FF0000\">Olá</font>") << 32;
    QTest::newRow("nothing selected, black") << "BotCorFonte" << "ab" << 1 << 1 << 0 << 0 << 0
                                             << "a<Font Color=\"#000000\"></font>b" << 30;
    // Positions count CR and LF separately, so 1 to 7 covers both line breaks and "yz". The caret
    // is 1 + 22 + 6 + 7 = 36.
    QTest::newRow("selection over lines") << "BotCorFonte" << "x\r\nyz\r\nw" << 1 << 7 << 10 << 0 << 171
                                          << "x<Font Color=\"#0A00AB\">\r\nyz\r\n</font>w" << 36;
    // The anchor lies behind the caret. The tags must still enclose the text from the lower
    // position to the higher one, here 1 to 3.
    QTest::newRow("selection made backwards") << "Cor2" << "abcd" << 3 << 1 << 0 << 128 << 0
                                              << "a<Font Color=\"#008000\">bc</font>d" << 32;
}

void TestColourDialogs::corFonteInsertsTag()
{
    QFETCH(QString, opener);
    QFETCH(QString, document);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, expected);
    QFETCH(int, caret);

    const Mixer m = mixerOf("FmCorFonte");
    setDocument("");
    QVERIFY(activateControl(opener));
    QVERIFY(FmCorFonte->isVisible());
    setBars(m, r, g, b);
    // The dialog is modeless: the selection made after opening counts.
    setDocument(document, anchor, position);

    QTest::mouseClick(control<QPushButton>(FmCorFonte, "Button1"), Qt::LeftButton);

    QCOMPARE(memo()->WholeText(), expected);
    QCOMPARE(memo()->caretPosition(), caret);
    QCOMPARE(memo()->selectionStart(), memo()->selectionEnd());
    QVERIFY(!FmCorFonte->isVisible());
    // Nothing is reset: the next showing offers the same colour.
    QVERIFY(activateControl(opener));
    QCOMPARE(m.bars[0]->value(), r);
    QCOMPARE(m.bars[1]->value(), g);
    QCOMPARE(m.bars[2]->value(), b);
    // Takes the seven characters from the first # of the expected document, which is the colour
    // text, since none of the sample documents contains a # of its own.
    QCOMPARE(m.text->text(), expected.mid(expected.indexOf('#'), 7));
}

void TestColourDialogs::corFonteCancelLeavesDocument()
{
    const Mixer m = mixerOf("FmCorFonte");
    setDocument("texto", 0, 5);
    ACTIVATE("BotCorFonte");
    setBars(m, 1, 2, 3);
    QTest::mouseClick(control<QPushButton>(FmCorFonte, "Button2"), Qt::LeftButton);
    QVERIFY(!FmCorFonte->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("texto"));
    // Cancel keeps the mixed colour in this dialog, whereas in FmNovo it puts the bars back to
    // 255.
    QCOMPARE(m.text->text(), QStringLiteral("#010203"));
}

void TestColourDialogs::corInsertsColourText_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("typed"); // Edit4 retyped after mixing
    QTest::addColumn<QString>("typing");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");

    QTest::newRow("mixed colour replaces selection")
        << "BotCores" << "um texto" << 3 << 8 << false << "" << "um #FF8000" << 10;
    QTest::newRow("mixed colour at the caret")
        << "Maiscores1" << "ab" << 1 << 1 << false << "" << "a#FF8000b" << 8;
    // The field's content is inserted without checking or trimming, quotes and the blank at the
    // end included: 6 characters from position 12 put the caret at 18.
    QTest::newRow("typed text as typed")
        << "Maiscores1" << "<font color=>" << 12 << 12 << true << "\"red\" " << "<font color=\"red\" >" << 18;
    // With typed set and nothing to type, the field is merely cleared. Ok then replaces the
    // selection with an empty string, which deletes "abc" and leaves the caret at 1.
    QTest::newRow("empty field deletes the selection")
        << "BotCores" << "xabcx" << 1 << 4 << true << "" << "xx" << 1;
}

void TestColourDialogs::corInsertsColourText()
{
    QFETCH(QString, opener);
    QFETCH(QString, document);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(bool, typed);
    QFETCH(QString, typing);
    QFETCH(QString, expected);
    QFETCH(int, caret);

    const Mixer m = mixerOf("FmCor");
    setDocument(document, anchor, position);
    QVERIFY(activateControl(opener));
    QVERIFY(FmCor->isVisible());
    setBars(m, 255, 128, 0);
    // Typing has to come after the mixing, since any bar that moves rewrites Edit4.
    if (typed) {
        m.text->clear();
        QTest::keyClicks(m.text, typing);
    }

    QTest::mouseClick(control<QPushButton>(FmCor, "Button1"), Qt::LeftButton);

    QCOMPARE(memo()->WholeText(), expected);
    QCOMPARE(memo()->caretPosition(), caret);
    QCOMPARE(memo()->selectionStart(), memo()->selectionEnd());
    QVERIFY(!FmCor->isVisible());
    // Nothing is reset.
    QCOMPARE(m.text->text(), typed ? typing : QStringLiteral("#FF8000"));
    // Typing into Edit4 does not feed back into the mixer: the green decimal still shows the bar's
    // 128 whatever the field contains.
    QCOMPARE(m.decimals[1]->text(), QStringLiteral("128"));
}

void TestColourDialogs::corCancelLeavesDocument()
{
    setDocument("texto", 1, 4);
    ACTIVATE("BotCores");
    QTest::mouseClick(control<QPushButton>(FmCor, "Button2"), Qt::LeftButton);
    QVERIFY(!FmCor->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("texto"));
    // Cancel must leave the selection alone too: positions 1 to 4 of "texto" are still selected.
    QCOMPARE(memo()->SelectedText(), QStringLiteral("ext"));
}

// Supplies main() with a QApplication and runs the class. The moc file has to be included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestColourDialogs)
#include "tst_colour_dialogs.moc"
