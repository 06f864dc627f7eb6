// Regular expressions in the Localizar window on the real editing area (finding the next match is
// in tst_find_window's table): the box and its note on accents, finding backwards with wrap-around,
// empty matches that move on, a pattern that does not compile, Replace and Replace All with groups
// as one undo step through the gate of a Windows-1252 and of a UTF-8 page, Esc in a long one.

#include "FindWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The last argument to fill() ticks the regular-expression box, so a test that wants plain text
// has to untick it afterwards, as boxOffFindsPlainText does.
void fillRegex(const QString &pattern, const QString &with = QString(), bool matchCase = false, bool wholeWord = false)
{
    fill(pattern, with, matchCase, wholeWord, true);
}

// QTest::mouseClick delivers press and release before it returns, so the tests can check the
// result on the very next line.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// One editor serves the whole class: it is started before the first test and stopped after the
// last, and init() clears what a test leaves behind. A test loads a document with a caret or
// selection, fills the find window, then presses its buttons or triggers the menu shortcuts. What
// came of it is read from the selection, the text, the window's error label and the list of
// dialogs shown.
class TestRegexWindow : public QObject
{
    Q_OBJECT
    EditorFixture editor;

private slots:
    void initTestCase() { editor.start(); }
    void cleanupTestCase() { editor.stop(); }
    void init();
    void boxAndNote();
    void emptyMatchesMoveOn();
    void findPrevious();
    void findPreviousFarBack();
    void badPatternSearchesNothing_data();
    void badPatternSearchesNothing();
    void replaceOneWithGroups();
    void replaceAllWithGroups_data();
    void replaceAllWithGroups();
    void boxOffFindsPlainText();
    void selectionFillsTheFieldEscaped();
    void tooManyPathsIsTold();
    void escStopsALongReplaceAll();
};

// Runs before every test function and every data row, so no test may count on what an earlier one
// left.
void TestRegexWindow::init()
{
    // The UTF-8 row of replaceAllWithGroups leaves its encoding on the shared editing area, hence
    // the reset.
    memo()->setEncoding(TextEncoding::Encoding::Windows1252);
    setDocument(QString());
    findWindow()->hide();
    findWindow()->CheckExpressaoRegular->setChecked(false);
    editor.dialogs.reset();
}

void TestRegexWindow::boxAndNote()
{
    trigger("AtalhoLocalizar");
    TFmLocalizar *window = findWindow();
    QCOMPARE(window->CheckExpressaoRegular->text(), QStringLiteral("E&xpressão regular"));
    // A child widget counts as visible only while its window is shown, so these checks mean
    // something only after the shortcut above has opened the window.
    QVERIFY(!window->RotuloAcentos->isVisible());
    QVERIFY(!window->RotuloErro->isVisible());
    // Its access key, a letter no other control of the window has.
    QStringList keys;
    // mnemonic() turns the letter after "&" into a key sequence: "E&xpressão regular" gives
    // "Alt+X". A text without "&" gives an empty string.
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        keys << QKeySequence::mnemonic(button->text()).toString();
    for (const QLabel *label : window->findChildren<QLabel *>())
        keys << QKeySequence::mnemonic(label->text()).toString();
    // Without this the empty strings of controls with no access key would count as duplicates and
    // fail the set comparison below.
    keys.removeAll(QString());
    QCOMPARE(keys.count(QStringLiteral("Alt+X")), 1);
    // A set drops repeated entries, so equal sizes mean that no two controls share a key.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    window->CheckExpressaoRegular->click();
    QVERIFY(window->RotuloAcentos->isVisible());
    QCOMPARE(window->RotuloAcentos->text(), QStringLiteral("Acentos não são ignorados"));
    // The note has to fit inside the window and, in the next check, stay clear of the box it
    // belongs to.
    QVERIFY(window->rect().contains(window->RotuloAcentos->geometry()));
    QVERIFY(!window->RotuloAcentos->geometry().intersects(window->CheckExpressaoRegular->geometry()));
    window->CheckExpressaoRegular->click();
    QVERIFY(!window->RotuloAcentos->isVisible());
}

void TestRegexWindow::emptyMatchesMoveOn()
{
    // "^" matches nothing at each line's start: each F3 goes to the next line, then round again.
    setDocument(QStringLiteral("um\r\ndois\r\ntres"), 0);
    fillRegex(QStringLiteral("^"));
    click(findWindow()->BotLocalizarProxima);
    // Line starts are at 0, 4 and 10, as "um" and "dois" are each followed by a two-character
    // break. The caret begins at 0, where "^" already matches; an empty match at the caret has to
    // be passed over or the search would stay there for good.
    QCOMPARE(selection(), qMakePair(4, 4));
    trigger("AtalhoLocalizarProxima");
    QCOMPARE(selection(), qMakePair(10, 10));
    trigger("AtalhoLocalizarProxima");
    QCOMPARE(selection(), qMakePair(0, 0));
    // Backwards from 0 there is nothing before the caret, so the search goes round to the last
    // line start, 10.
    trigger("AtalhoLocalizarAnterior");
    QCOMPARE(selection(), qMakePair(10, 10));
    QCOMPARE(editor.dialogs.informations, QStringList());
}

void TestRegexWindow::findPrevious()
{
    // The three elements lie at 0-8, 9-17 and 18-26. The caret at 12 is inside the second, so
    // searching forward skips it and finds the third.
    setDocument(QStringLiteral("<b>1</b> <i>2</i> <b>3</b>"), 12);
    // \1 requires the closing tag to repeat the name the group took from the opening one.
    fillRegex(QStringLiteral("<(b|i)>\\d</\\1>"));
    click(findWindow()->BotLocalizarProxima);
    QCOMPARE(selection(), qMakePair(18, 26));
    // The shortcut must work from the last search with the window closed, and the final check
    // makes sure it does not open it again.
    findWindow()->hide();
    trigger("AtalhoLocalizarAnterior");
    QCOMPARE(selection(), qMakePair(9, 17));
    trigger("AtalhoLocalizarAnterior");
    QCOMPARE(selection(), qMakePair(0, 8));
    trigger("AtalhoLocalizarAnterior"); // on from the end
    QCOMPARE(selection(), qMakePair(18, 26));
    QVERIFY(!findWindow()->isVisible());
}

void TestRegexWindow::findPreviousFarBack()
{
    // Matches a few slices apart, one of them long enough to reach over where a slice ends.
    QString page = QStringLiteral("<b>um</b>") + QString(300000, QLatin1Char('.'));
    // The first element is 9 characters long, so the second starts at 9 + 300000 = 300009.
    const int second = int(page.size());
    page += QStringLiteral("<b>") + QString(100000, QLatin1Char('x')) + QStringLiteral("</b>") + QString(70000, QLatin1Char('.'));
    setDocument(page, int(page.size()));
    fillRegex(QStringLiteral("<b>\\w+</b>"));
    click(findWindow()->BotLocalizarProxima); // from the end: round to the first match
    QCOMPARE(selection(), qMakePair(0, 9));
    findWindow()->hide();
    // The search above moved the selection to the first match; the caret goes back to the end so
    // that the backward search has the whole page before it.
    memo()->select(int(page.size()), int(page.size()));
    trigger("AtalhoLocalizarAnterior");
    // The match is 3 + 100000 + 4 = 100007 characters long. It must come back whole: the pattern
    // needs both tags, so a piece cut off at a slice's end would not match.
    QCOMPARE(selection(), qMakePair(second, second + 100007));
    trigger("AtalhoLocalizarAnterior");
    QCOMPARE(selection(), qMakePair(0, 9));
    trigger("AtalhoLocalizarAnterior"); // on from the end
    QCOMPARE(selection(), qMakePair(second, second + 100007));
}

void TestRegexWindow::badPatternSearchesNothing_data()
{
    // The positions in the messages count from 0 in the pattern: "(um" and "um[" fail at 3, just
    // past their last character, and "*um" at 0.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("button"); // 0 find, 1 replace, 2 replace all
    QTest::addColumn<QString>("message");
    QTest::newRow("find") << "(um" << "" << 0 << QStringLiteral("Expressão inválida: falta fechar um parêntese (posição 3)");
    QTest::newRow("replace") << "um[" << "x" << 1
                             << QStringLiteral("Expressão inválida: falta o ] que fecha a classe de caracteres (posição 3)");
    QTest::newRow("replace all") << "*um" << "x" << 2
                                 << QStringLiteral("Expressão inválida: quantificador sem nada que se repita antes dele (posição 0)");
    // Here the pattern itself compiles; it has one group, and it is the replacement that asks for
    // a second.
    QTest::newRow("replacement's group") << "(um)" << "$2" << 2
                                         << QStringLiteral("Substituição inválida: a expressão não tem o grupo $2");
}

void TestRegexWindow::badPatternSearchesNothing()
{
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(int, button);
    QFETCH(QString, message);
    // "um" is selected from the start, so a search that ran after all would show as a moved
    // selection or a changed text.
    setDocument(QStringLiteral("um dois um"), 0, 2);
    fillRegex(pattern, with);
    // The order must match the numbers in the button column: 0 find, 1 replace, 2 replace all.
    QPushButton *buttons[] = {findWindow()->BotLocalizarProxima, findWindow()->BotSubstituir, findWindow()->BotSubstituirTodas};
    click(buttons[button]);
    QVERIFY(findWindow()->RotuloErro->isVisible());
    QCOMPARE(findWindow()->RotuloErro->text(), message);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um dois um"));
    QCOMPARE(selection(), qMakePair(0, 2));
    // The error goes to the window's label, not to a dialog.
    QCOMPARE(editor.dialogs.informations, QStringList());
    // A good pattern takes the message away.
    findWindow()->EditLocalizar->setText(QStringLiteral("d\\w+"));
    findWindow()->EditSubstituir->clear();
    click(findWindow()->BotLocalizarProxima);
    QVERIFY(!findWindow()->RotuloErro->isVisible());
    QCOMPARE(selection(), qMakePair(3, 7));
}

void TestRegexWindow::replaceOneWithGroups()
{
    setDocument(QStringLiteral("Silva, João; Souza, Ana"), 0);
    // The replacement mixes a named and a numbered reference. \w has to take accented letters too:
    // if it stopped before "ã", the first match would end at 9 instead of 11.
    fillRegex(QStringLiteral("(\\w+), (?<nome>\\w+)"), QStringLiteral("${nome} $1"));
    // The selection is no match: Substituir only finds the first.
    click(findWindow()->BotSubstituir);
    QCOMPARE(selection(), qMakePair(0, 11));
    QCOMPARE(memo()->WholeText(), QStringLiteral("Silva, João; Souza, Ana"));
    // Now the selection is a match, so it is replaced and the next one selected. "João Silva" is
    // 10 characters, one fewer than before, which puts "Souza, Ana" at 12-22.
    click(findWindow()->BotSubstituir);
    QCOMPARE(memo()->WholeText(), QStringLiteral("João Silva; Souza, Ana"));
    QCOMPARE(selection(), qMakePair(12, 22));
    click(findWindow()->BotSubstituir);
    QCOMPARE(memo()->WholeText(), QStringLiteral("João Silva; Ana Souza"));
    // Single replacements are separate undo steps: this takes back only the second.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("João Silva; Souza, Ana"));
}

void TestRegexWindow::replaceAllWithGroups_data()
{
    // "π" is code point 960 and has no place in Windows-1252, so there it becomes &#960;. The "ê"
    // exists in both encodings and stays as it is.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("after");
    QTest::newRow("Windows-1252: what it cannot hold is a reference")
        << int(TextEncoding::Encoding::Windows1252)
        << QStringLiteral("<li>&#960; um</li>\r\n<li>&#960; dois</li>\r\n<li>&#960; três</li>");
    QTest::newRow("UTF-8: as typed") << int(TextEncoding::Encoding::Utf8)
                                     << QStringLiteral("<li>π um</li>\r\n<li>π dois</li>\r\n<li>π três</li>");
}

void TestRegexWindow::replaceAllWithGroups()
{
    QFETCH(int, encoding);
    QFETCH(QString, after);
    memo()->setEncoding(TextEncoding::Encoding(encoding));
    const QString before = QStringLiteral("<p>um</p>\r\n<p>dois</p>\r\n<p>três</p>");
    setDocument(before, 31); // the caret at the end of "três"
    // "^" and "$" must match at each line, with "$" in front of the "\r\n", or the count would not
    // be 3 and the breaks would not survive.
    fillRegex(QStringLiteral("^<p>(.*)</p>$"), QStringLiteral("<li>π $1</li>"));
    click(findWindow()->BotSubstituirTodas);
    QCOMPARE(editor.dialogs.informations, QStringList{QStringLiteral("3 ocorrências substituídas.")});
    QCOMPARE(memo()->WholeText(), after);
    // Inside a match, the caret goes to where its replacement starts.
    QCOMPARE(selection(), qMakePair(int(after.lastIndexOf(QStringLiteral("<li>"))), int(after.lastIndexOf(QStringLiteral("<li>")))));
    // One undo brings back all three lines, and one redo replaces them again.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), before);
    memo()->redo();
    QCOMPARE(memo()->WholeText(), after);
}

void TestRegexWindow::boxOffFindsPlainText()
{
    setDocument(QStringLiteral("a.c abc"), 0);
    fillRegex(QStringLiteral("a.c"), QStringLiteral("[$1]"));
    // As an expression "a.c" would match "abc" as well. With the box off, the dot and the "$1" of
    // the replacement are plain characters.
    findWindow()->CheckExpressaoRegular->setChecked(false);
    click(findWindow()->BotSubstituirTodas);
    QCOMPARE(memo()->WholeText(), QStringLiteral("[$1] abc"));
}

void TestRegexWindow::selectionFillsTheFieldEscaped()
{
    setDocument(QStringLiteral("x a.b(1) axb(1)"), 2, 8);
    // Ticks the box and leaves an old text in the field, which opening the window must replace
    // with the selection.
    fillRegex(QStringLiteral("antes"));
    findWindow()->hide();
    trigger("AtalhoLocalizar");
    // Unescaped, "(1)" would be a group that matches just "1", and the expression would not find
    // the very text it was taken from.
    QCOMPARE(findWindow()->EditLocalizar->text(), QStringLiteral("a\\.b\\(1\\)"));
    memo()->select(0, 0);
    click(findWindow()->BotLocalizarProxima);
    QCOMPARE(selection(), qMakePair(2, 8));
    // The search goes on from 8, finds nothing further and comes round to the same match.
    click(findWindow()->BotLocalizarProxima); // "axb(1)" is no match
    QCOMPARE(selection(), qMakePair(2, 8));
}

void TestRegexWindow::tooManyPathsIsTold()
{
    setDocument(QString(40, QLatin1Char('a')) + QStringLiteral("b"), 0);
    // A run of 40 letters can be split among the nested repeats in 2^39 ways, and the "b" after it
    // makes "$" fail for each. The search has to give up at a limit instead of trying them all.
    fillRegex(QStringLiteral("(a+)+$"), QString(), true);
    click(findWindow()->BotLocalizarProxima);
    QCOMPARE(findWindow()->RotuloErro->text(), QStringLiteral("A busca parou: a expressão tenta caminhos demais neste texto"));
    // Giving up is told in the label only; no dialog claims that nothing was found.
    QCOMPARE(editor.dialogs.informations, QStringList());
    QCOMPARE(selection(), qMakePair(0, 0));
}

// Esc while Replace All still looks through a long page: nothing changes, nothing is said.
void TestRegexWindow::escStopsALongReplaceAll()
{
    const QByteArray page = QByteArrayLiteral("abc\r\n").repeated(8 * 1024 * 1024); // 40 MB: several slices
    memo()->load(editor::TextStore::fromWindows1252(page));
    // Each "abc" would become "aabc", so even one replacement carried out would make the text
    // differ below.
    fillRegex(QStringLiteral("^(a)"), QStringLiteral("$1$1"));
    // The timer is set before the click, but can fire only once events are processed. The test
    // thus relies on Replace All letting events through while it searches.
    QTimer::singleShot(0, findWindow(), [] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(findWindow()->EditLocalizar, &esc);
    });
    click(findWindow()->BotSubstituirTodas);
    QVERIFY(memo()->store().sameText(editor::TextStore::fromWindows1252(page)));
    // A stopped run must not leave an empty undo step either.
    QVERIFY(!memo()->canUndo());
    QCOMPARE(editor.dialogs.informations, QStringList());
    // The controller has to be released after the stop, and Esc must have ended the search without
    // closing the window.
    QVERIFY(!controller()->isBusy());
    QVERIFY(findWindow()->isVisible());
}

// The widgets need the application object that QTEST_MAIN creates. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRegexWindow)
#include "tst_regex_window.moc"
