// The font face and size command (answered by the scripted dialogs), the Latin character dialog and
// the comment command, driven through their real controls.

#include "TestSupport.h"

#include "dialogs/Comentario.h"
#include "dialogs/Latinos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives three markup commands through their menu items and buttons and checks the text, caret and
// selection they leave in the memo. Each test puts a document with a selection in place, activates
// a control, works in FmLatinos or FmComentario where one opens, and then reads the memo. The font
// command asks the fixture's scripted dialogs instead, which hand out the fonts queued in
// fontAnswers. The two forms live for the whole run and keep their fields and choices between
// tests, so a test sets the field text it relies on, and the start-up test has to run first.
QFont fontOf(const QString &face, int size, bool bold = false)
{
    QFont font(face);
    font.setPointSize(size);
    font.setBold(bold);
    return font;
}

// Clicks as a user could: a hidden or disabled button fails the test instead of silently ignoring
// the click. A failed QVERIFY returns from this helper only, so the calling test goes on with the
// failure recorded.
void click(QAbstractButton *button)
{
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Finds an accent choice by its object name, RadioButton1 to RadioButton6: acute, grave,
// circumflex, tilde, umlaut and cedilla in that order. The result is null for a name the form does
// not have.
QRadioButton *accent(const QString &name)
{
    return FmLatinos->findChild<QRadioButton *>(name);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the first test depends on
// that.
class TestMarkupDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }
    void init();

    // Runs first: the dialogs as start-up leaves them.
    void latinosStartsOnAcuteWithEveryAccentEnabled();

    void fontCommandWritesFaceAndSize_data();
    void fontCommandWritesFaceAndSize();
    void fontCancelChangesNothing();

    void latinosInsertsEntity_data();
    void latinosInsertsEntity();
    void latinosEmptyFieldOnlyCloses();
    void latinosCedillaFollowsTheField();
    void latinosCedillaChoiceMovesToAcuteWhenDisabled();
    void latinosActsOnTheSelectionOfTheMoment();
    void latinosKeepsLetterAndAccentBetweenShowings();
    void latinosEnterAndFecharWriteNothing();

    void commentButtonWrapsSelectionWithoutDialog();
    void commentButtonWithoutSelectionShowsFieldAsLeft();
    void commentMenuOffersSelectionForEditing();
    void commentMenuWithoutSelectionKeepsField();
    void commentEmptyFieldOnlyCloses();
    void commentCancelarKeepsTypedText();
    void commentKeepsLineBreaksOfSelection();
    void commentKeepsLongSelectionWhole();
    void commentActsOnTheSelectionOfTheMoment();

private:
    // One started program serves all the tests; its dialogs member holds the scripted font answers
    // and counts the requests.
    EditorFixture m_editor;
};

// Qt Test calls this before each test and before each data row. Resetting the script makes
// fontCalls start from zero, which the exact counts below need. Hiding the forms does not clear
// their fields.
void TestMarkupDialogs::init()
{
    m_editor.dialogs.reset();
    FmLatinos->hide();
    FmComentario->hide();
}

// The cedilla is enabled here although the field is empty. That holds only for the start-up state:
// after the field has been edited, an empty field disables it.
void TestMarkupDialogs::latinosStartsOnAcuteWithEveryAccentEnabled()
{
    ACTIVATE("Latinos1");
    QVERIFY(FmLatinos->isVisible());
    QCOMPARE(FmLatinos->Edit1->text(), QString());
    QVERIFY(FmLatinos->RadioButton1->isChecked());
    for (int i = 1; i <= 6; ++i)
        QVERIFY(accent(QStringLiteral("RadioButton%1").arg(i))->isEnabled());
}

// Anchor and position are character offsets in which a line break counts as two, so "um\r\ndois"
// is selected whole by 0 to 8. The face goes into the attribute without escaping, and of the font
// only face and point size are written.
void TestMarkupDialogs::fontCommandWritesFaceAndSize_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("after");

    QTest::newRow("menu, selection") << "FonteTamanho1" << fontOf("Arial", 5) << "a texto b" << 2 << 7
                                     << "a <Font Face=\"Arial\" Size=\"5\">texto</font> b";
    QTest::newRow("button, nothing selected") << "BotFontes" << fontOf("Times New Roman", 1) << "ab" << 1 << 1
                                              << "a<Font Face=\"Times New Roman\" Size=\"1\"></font>b";
    QTest::newRow("bold is not written") << "BotFontes" << fontOf("Arial", 7, true) << "x" << 0 << 1
                                         << "<Font Face=\"Arial\" Size=\"7\">x</font>";
    QTest::newRow("face written as given") << "FonteTamanho1" << fontOf("A\"&<b", 3) << "x" << 0 << 1
                                           << "<Font Face=\"A\"&<b\" Size=\"3\">x</font>";
    QTest::newRow("several lines") << "FonteTamanho1" << fontOf("Arial", 2) << "um\r\ndois" << 0 << 8
                                   << "<Font Face=\"Arial\" Size=\"2\">um\r\ndois</font>";
}

void TestMarkupDialogs::fontCommandWritesFaceAndSize()
{
    QFETCH(QString, control);
    QFETCH(QFont, font);
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, after);

    setDocument(before, anchor, position);
    // One answer for one request. With the queue empty the scripted dialog acts as cancelled,
    // which fontCancelChangesNothing uses.
    m_editor.dialogs.fontAnswers.push_back(font);
    QVERIFY(activateControl(control));

    QCOMPARE(m_editor.dialogs.fontCalls, 1);
    QCOMPARE(memo()->WholeText(), after);
    // The caret belongs after the closing tag: the old end of the selection moved on by the length
    // of both tags. In the first row 44 - 9 + 7 = 42, just past "</font>". The same sum works for
    // an empty selection, where anchor and position are equal.
    const int end = int(after.size()) - int(before.size()) + qMax(anchor, position);
    QCOMPARE(memo()->caretPosition(), end);
    QCOMPARE(memo()->SelectedText(), QString());
}

// No font is queued, so both requests count as cancelled. The selection must survive as well as
// the text.
void TestMarkupDialogs::fontCancelChangesNothing()
{
    for (const char *control : {"FonteTamanho1", "BotFontes"}) {
        setDocument(QStringLiteral("a texto b"), 2, 7);
        QVERIFY(activateControl(QLatin1String(control)));
        QCOMPARE(memo()->WholeText(), QStringLiteral("a texto b"));
        QCOMPARE(memo()->selectionStart(), 2);
        QCOMPARE(memo()->selectionEnd(), 7);
    }
    // Two calls show that each control really asked for a font; otherwise an inactive control
    // would pass as a cancel.
    QCOMPARE(m_editor.dialogs.fontCalls, 2);
}

// The entity is "&", the first character of the field, the accent's name and ";". So "ab" with the
// circumflex gives "&acirc;", and "7" with the acute gives "&7acute;". A selection is not
// replaced: the entity goes in after its end, as in "Espanha&ntilde;".
void TestMarkupDialogs::latinosInsertsEntity_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("after");

    QTest::newRow("acute at the caret") << "a" << "RadioButton1" << "xy" << 1 << 1 << "x&aacute;y";
    QTest::newRow("grave, capital") << "E" << "RadioButton2" << "" << 0 << 0 << "&Egrave;";
    QTest::newRow("circumflex, first character only") << "ab" << "RadioButton3" << "" << 0 << 0 << "&acirc;";
    QTest::newRow("tilde after the selection") << "n" << "RadioButton4" << "Espanha" << 0 << 7
                                               << "Espanha&ntilde;";
    QTest::newRow("umlaut") << "o" << "RadioButton5" << "" << 0 << 0 << "&ouml;";
    QTest::newRow("cedilla") << "c" << "RadioButton6" << "" << 0 << 0 << "&ccedil;";
    QTest::newRow("cedilla, capital") << "C" << "RadioButton6" << "" << 0 << 0 << "&Ccedil;";
    QTest::newRow("no check that it is a letter") << "7" << "RadioButton1" << "" << 0 << 0 << "&7acute;";
    QTest::newRow("selection over a line break stays") << "u" << "RadioButton5" << "um\r\ndois" << 0 << 8
                                                       << "um\r\ndois&uuml;";
}

void TestMarkupDialogs::latinosInsertsEntity()
{
    QFETCH(QString, letter);
    QFETCH(QString, choice);
    QFETCH(QString, before);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, after);

    setDocument(before, anchor, position);
    ACTIVATE("BotLatinos");
    // The letter is set before the accent is chosen, because the cedilla can be clicked only while
    // the field holds "c" or "C".
    FmLatinos->Edit1->setText(letter);
    click(accent(choice));
    QVERIFY(accent(choice)->isChecked());
    click(FmLatinos->Button1);

    QCOMPARE(memo()->WholeText(), after);
    // The caret ends after the entity and nothing stays selected. For "Espanha" selected whole
    // that is 15 - 7 + 7 = 15.
    QCOMPARE(memo()->caretPosition(), int(after.size()) - int(before.size()) + qMax(anchor, position));
    QCOMPARE(memo()->SelectedText(), QString());
    QVERIFY(!FmLatinos->isVisible());
}

void TestMarkupDialogs::latinosEmptyFieldOnlyCloses()
{
    setDocument(QStringLiteral("a texto b"), 2, 7);
    ACTIVATE("Latinos1");
    FmLatinos->Edit1->clear();
    click(FmLatinos->Button1);
    QVERIFY(!FmLatinos->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("a texto b"));
    // With nothing to insert the memo is left alone, down to its selection.
    QCOMPARE(memo()->SelectedText(), QStringLiteral("texto"));
}

// The cedilla is enabled only while the whole field is exactly "c" or "C". A second letter, a
// trailing space or an empty field disables it, and the other five accents stay enabled
// throughout.
void TestMarkupDialogs::latinosCedillaFollowsTheField()
{
    ACTIVATE("Latinos1");
    QLineEdit *field = FmLatinos->Edit1;
    QRadioButton *cedilla = FmLatinos->RadioButton6;
    field->clear();
    QVERIFY(!cedilla->isEnabled());

    // Each step goes on from the text the one before it left, so the rows cannot be reordered
    // singly.
    const struct
    {
        const char *keys; // typed at the end of the field; "\b" is Backspace
        const char *field;
        bool enabled;
    } steps[] = {
        {"c", "c", true}, {"c", "cc", false}, {"\b", "c", true}, {"\b", "", false},
        {"C", "C", true}, {" ", "C ", false}, {"\b", "C", true},
    };
    for (const auto &step : steps) {
        if (step.keys[0] == '\b')
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, QLatin1String(step.keys));
        // The text is compared first, so that a keystroke that never arrived is not mistaken for a
        // wrong enabled state.
        QCOMPARE(field->text(), QLatin1String(step.field));
        QCOMPARE(cedilla->isEnabled(), step.enabled);
        for (int i = 1; i <= 5; ++i)
            QVERIFY(accent(QStringLiteral("RadioButton%1").arg(i))->isEnabled());
    }
    // An already accented letter does not count as "c".
    field->setText(QStringLiteral("ç"));
    QVERIFY(!cedilla->isEnabled());
}

// A cedilla under any letter but c would be an entity that does not exist.
void TestMarkupDialogs::latinosCedillaChoiceMovesToAcuteWhenDisabled()
{
    setDocument(QString(), 0);
    ACTIVATE("Latinos1");
    FmLatinos->Edit1->setText(QStringLiteral("c"));
    click(FmLatinos->RadioButton6);
    // The field now holds "ca", which disables the cedilla while it is the chosen accent, and the
    // choice falls back to the acute. Only the first character is used, hence "&cacute;" below.
    QTest::keyClicks(FmLatinos->Edit1, QStringLiteral("a"));
    QVERIFY(!FmLatinos->RadioButton6->isChecked());
    QVERIFY(FmLatinos->RadioButton1->isChecked());
    click(FmLatinos->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("&cacute;"));

    // Back on "c" the cedilla is offered again but not chosen again by itself.
    ACTIVATE("Latinos1");
    FmLatinos->Edit1->setText(QStringLiteral("c"));
    QVERIFY(FmLatinos->RadioButton6->isEnabled());
    QVERIFY(FmLatinos->RadioButton1->isChecked());

    // A grave chosen before the field changes stays chosen.
    click(FmLatinos->RadioButton2);
    FmLatinos->Edit1->setText(QStringLiteral("e"));
    QVERIFY(FmLatinos->RadioButton2->isChecked());
}

// The place of insertion is read when Button1 is clicked, not when the dialog opens, so the user
// may select elsewhere meanwhile.
void TestMarkupDialogs::latinosActsOnTheSelectionOfTheMoment()
{
    setDocument(QStringLiteral("um dois"), 0, 2);
    ACTIVATE("BotLatinos");
    FmLatinos->Edit1->setText(QStringLiteral("e"));
    click(FmLatinos->RadioButton3);
    memo()->select(3, 7);
    click(FmLatinos->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um dois&ecirc;"));
    // The new selection ends at 7 and "&ecirc;" has 7 characters, which puts the caret at 14.
    QCOMPARE(memo()->caretPosition(), 14);
}

void TestMarkupDialogs::latinosKeepsLetterAndAccentBetweenShowings()
{
    setDocument(QString(), 0);
    ACTIVATE("Latinos1");
    FmLatinos->Edit1->setText(QStringLiteral("e"));
    click(FmLatinos->RadioButton2);
    click(FmLatinos->Button1);

    // Opened this time through the button instead of the menu item: both show the same form, so
    // the letter and the grave are still there. The caret stood after the first entity, so the
    // second one follows it.
    ACTIVATE("BotLatinos");
    QCOMPARE(FmLatinos->Edit1->text(), QStringLiteral("e"));
    QVERIFY(FmLatinos->RadioButton2->isChecked());
    click(FmLatinos->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("&egrave;&egrave;"));

    // The cedilla's enabled state comes back too.
    ACTIVATE("Latinos1");
    FmLatinos->Edit1->setText(QStringLiteral("c"));
    click(FmLatinos->Button2);
    ACTIVATE("Latinos1");
    QVERIFY(FmLatinos->RadioButton6->isEnabled());
}

void TestMarkupDialogs::latinosEnterAndFecharWriteNothing()
{
    setDocument(QStringLiteral("ab"), 1);
    ACTIVATE("Latinos1");
    FmLatinos->Edit1->setText(QStringLiteral("a"));
    // Return in the field neither inserts nor closes.
    QTest::keyClick(FmLatinos->Edit1, Qt::Key_Return);
    QVERIFY(FmLatinos->isVisible());
    // Button2 closes the dialog without inserting, although the field has a letter in it.
    click(FmLatinos->Button2);
    QVERIFY(!FmLatinos->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("ab"));
}

// With text selected, the button writes the comment at once and neither opens the form nor touches
// its field. The caret goes after the comment: 2 + 6 for "<!--" and two spaces + 4 for "nota" + 5
// for two spaces and "-->" = 17.
void TestMarkupDialogs::commentButtonWrapsSelectionWithoutDialog()
{
    FmComentario->Edit1->setText(QStringLiteral("antes"));
    setDocument(QStringLiteral("a nota b"), 2, 6);
    ACTIVATE("BotComentario");
    QCOMPARE(memo()->WholeText(), QStringLiteral("a <!--  nota  --> b"));
    QCOMPARE(memo()->caretPosition(), 17);
    QVERIFY(!FmComentario->isVisible());
    QCOMPARE(FmComentario->Edit1->text(), QStringLiteral("antes"));
}

// With nothing selected the button opens the form and offers whatever the field last held. Nothing
// is written until Button1 is clicked, and the comment then goes in at the caret.
void TestMarkupDialogs::commentButtonWithoutSelectionShowsFieldAsLeft()
{
    FmComentario->Edit1->setText(QStringLiteral("antes"));
    setDocument(QStringLiteral("ab"), 1);
    ACTIVATE("BotComentario");
    QVERIFY(FmComentario->isVisible());
    QCOMPARE(FmComentario->Edit1->text(), QStringLiteral("antes"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("ab"));
    click(FmComentario->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("a<!--  antes  -->b"));
}

// Unlike the button, the menu item opens the form even with text selected and copies the selection
// over the old field text. Button1 then replaces the selection with the edited comment.
void TestMarkupDialogs::commentMenuOffersSelectionForEditing()
{
    FmComentario->Edit1->setText(QStringLiteral("antes"));
    setDocument(QStringLiteral("a nota b"), 2, 6);
    ACTIVATE("Comentrio1");
    QVERIFY(FmComentario->isVisible());
    QCOMPARE(FmComentario->Edit1->text(), QStringLiteral("nota"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("a nota b"));
    // The typing lands after "nota", as the field's cursor stands at the end of the text just set.
    // The comment now holds 11 characters, so the caret ends at 2 + 6 + 11 + 5 = 24.
    QTest::keyClicks(FmComentario->Edit1, QStringLiteral(" antiga"));
    click(FmComentario->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("a <!--  nota antiga  --> b"));
    QCOMPARE(memo()->caretPosition(), 24);
    QVERIFY(!FmComentario->isVisible());
}

// With nothing selected there is nothing to copy, so the menu item leaves the field as it was, and
// text used once is offered again at the next showing.
void TestMarkupDialogs::commentMenuWithoutSelectionKeepsField()
{
    FmComentario->Edit1->clear();
    setDocument(QStringLiteral("ab"), 1);
    ACTIVATE("Comentrio1");
    QTest::keyClicks(FmComentario->Edit1, QStringLiteral("fim"));
    click(FmComentario->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("a<!--  fim  -->b"));
    QCOMPARE(memo()->caretPosition(), 15);
    QVERIFY(!FmComentario->isVisible());

    ACTIVATE("Comentrio1");
    QCOMPARE(FmComentario->Edit1->text(), QStringLiteral("fim"));
}

// An empty field writes no comment at all, not even empty marks.
void TestMarkupDialogs::commentEmptyFieldOnlyCloses()
{
    FmComentario->Edit1->clear();
    setDocument(QStringLiteral("a nota b"), 2, 6);
    ACTIVATE("BotComentario");
    QVERIFY(!FmComentario->isVisible()); // the selection was commented at once
    setDocument(QStringLiteral("ab"), 1);
    ACTIVATE("Comentrio1");
    QCOMPARE(FmComentario->Edit1->text(), QString());
    click(FmComentario->Button1);
    QVERIFY(!FmComentario->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("ab"));
}

// Button2 discards nothing: the draft typed before closing is in the field when the form is shown
// again.
void TestMarkupDialogs::commentCancelarKeepsTypedText()
{
    FmComentario->Edit1->clear();
    setDocument(QStringLiteral("ab"), 1);
    ACTIVATE("BotComentario");
    QTest::keyClicks(FmComentario->Edit1, QStringLiteral("rascunho"));
    QTest::keyClick(FmComentario->Edit1, Qt::Key_Return); // presses no button
    QVERIFY(FmComentario->isVisible());
    click(FmComentario->Button2);
    QVERIFY(!FmComentario->isVisible());
    QCOMPARE(memo()->WholeText(), QStringLiteral("ab"));
    ACTIVATE("BotComentario");
    QCOMPARE(FmComentario->Edit1->text(), QStringLiteral("rascunho"));
}

void TestMarkupDialogs::commentKeepsLineBreaksOfSelection()
{
    const QString lines = QStringLiteral("um\r\ndois\r\n");
    // The lines take 2 + 2 + 4 + 2 = 10 characters, and the "<" in front shifts the selection to 1
    // to 11.
    setDocument(QStringLiteral("<") + lines + QStringLiteral(">"), 1, 11);
    ACTIVATE("Comentrio1");
    QCOMPARE(FmComentario->Edit1->text(), lines);
    click(FmComentario->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("<<!--  um\r\ndois\r\n  -->>"));
    // 1 + 6 + 10 + 5 = 22, the place right after "-->"; both line breaks count in full.
    QCOMPARE(memo()->caretPosition(), 22);

    // The button's direct wrap keeps them as well.
    setDocument(lines, 0, 10);
    ACTIVATE("BotComentario");
    QCOMPARE(memo()->WholeText(), QStringLiteral("<!--  um\r\ndois\r\n  -->"));
}

void TestMarkupDialogs::commentKeepsLongSelectionWhole()
{
    // 40003 characters go beyond the 32767 that a QLineEdit holds by default. The different ending
    // makes a cut tail show up in the comparison.
    const QString longText = QString(40000, QLatin1Char('x')) + QStringLiteral("fim");
    setDocument(longText, 0, int(longText.size()));
    ACTIVATE("Comentrio1");
    click(FmComentario->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("<!--  ") + longText + QStringLiteral("  -->"));
}

// The text and the place come from different moments. The field took "um" when the form opened,
// but the comment replaces what is selected at the click, which by then is "dois".
void TestMarkupDialogs::commentActsOnTheSelectionOfTheMoment()
{
    setDocument(QStringLiteral("um dois"), 0, 2);
    ACTIVATE("Comentrio1");
    memo()->select(3, 7);
    click(FmComentario->Button1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um <!--  um  -->"));
}

QTEST_MAIN(TestMarkupDialogs)
#include "tst_markup_dialogs.moc"
