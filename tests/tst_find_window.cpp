// The Localizar window on the real editing area: the field filled from the selection, finding
// with wrap-around, F3 and Shift+F3 after the window closes, Replace, and Replace All as one
// undo step through the gate.

#include "FindWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// The selection on the screen, in global coordinates, from its first character to its last.
QRect selectionOnScreen()
{
    // cursorRectAt() answers in viewport coordinates, so both corners are mapped through the
    // viewport. The corners come from the two ends of the selection, which outlines it properly
    // when both ends lie on one line; over several lines the right edge could fall left of the
    // left one and the rectangle would be empty.
    const QRect first = memo()->cursorRectAt(memo()->selectionStart());
    const QRect last = memo()->cursorRectAt(memo()->selectionEnd());
    return QRect(memo()->viewport()->mapToGlobal(first.topLeft()), memo()->viewport()->mapToGlobal(last.bottomRight()));
}

} // namespace

// All the tests share one running editor and its one find window, started before the first test
// and stopped after the last. What a test leaves behind therefore reaches the next one unless
// init() clears it or the test puts it back itself.
class TestFindWindow : public QObject
{
    Q_OBJECT
    EditorFixture editor;

private slots:
    void initTestCase() { editor.start(); }
    void cleanupTestCase() { editor.stop(); }
    void init();
    void windowAndControls();
    void openFillsTheField_data();
    void openFillsTheField();
    void findNext_data();
    void findNext();
    void enterInTheFieldFinds();
    void againAfterTheWindowCloses();
    void replaceOnlyAMatch();
    void replaceAllIsOneStep();
    void replaceAllWithNothingToReplace();
    void contextMenuItems();
    void escStopsALongReplaceAll();
    void windowMovesOffTheMatch_data();
    void windowMovesOffTheMatch();
};

// Qt Test calls this before each test function and again before each data row. It does not touch
// the window's check boxes or the syntax colouring, so a test that changes those has to set them
// as it needs or restore them.
void TestFindWindow::init()
{
    setDocument(QString());
    findWindow()->hide();
    findWindow()->EditLocalizar->clear();
    findWindow()->EditSubstituir->clear();
    // Forgets the messages recorded so far, so that a comparison with editor.dialogs.informations
    // sees those of the current row alone.
    editor.dialogs.reset();
}

void TestFindWindow::windowAndControls()
{
    trigger("AtalhoLocalizar");
    TFmLocalizar *window = findWindow();
    QVERIFY(window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("FmLocalizar"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Localizar"));
    QCOMPARE(window->parentWidget(), FmHTML);
    QVERIFY(window->BotLocalizarProxima->isDefault());
    QVERIFY(!window->BarraProgresso->isVisible());
    // The tab order, from the field the window opens in.
    QStringList order;
    // The focus chain is a ring through all the widgets of the window, labels and hidden ones too,
    // so the inner loop skips what Tab would not stop at. It ends because the field it starts from
    // qualifies itself. The window must be visible, or the loop would never find a stop.
    QWidget *widget = window->EditLocalizar;
    for (int i = 0; i < 9; ++i, widget = widget->nextInFocusChain()) {
        while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible())
            widget = widget->nextInFocusChain();
        order << widget->objectName();
    }
    QCOMPARE(order, (QStringList{"EditLocalizar", "EditSubstituir", "CheckMaiusculas", "CheckPalavraInteira",
                                 "CheckExpressaoRegular", "BotLocalizarProxima", "BotSubstituir", "BotSubstituirTodas", "BotFechar"}));
    // The captions are compared with their & marks, which pins the access keys as well: D, I, X,
    // P, S and T, each used once. Fechar has none.
    const QStringList captions = {window->CheckMaiusculas->text(), window->CheckPalavraInteira->text(),
                                  window->CheckExpressaoRegular->text(),
                                  window->BotLocalizarProxima->text(), window->BotSubstituir->text(),
                                  window->BotSubstituirTodas->text(), window->BotFechar->text()};
    QCOMPARE(captions, (QStringList{QStringLiteral("&Diferenciar maiúsculas e minúsculas"),
                                    QStringLiteral("Palavra &inteira"), QStringLiteral("E&xpressão regular"),
                                    QStringLiteral("Localizar &próxima"),
                                    QStringLiteral("&Substituir"), QStringLiteral("Substituir &todas"),
                                    QStringLiteral("Fechar")}));
    // A screen reader names every control: the fields by their labels.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        // The progress bar takes no Tab focus but is checked all the same; labels and inner helper
        // widgets are passed over.
        if (!(control->focusPolicy() & Qt::TabFocus) && control != window->BarraProgresso)
            continue;
        // The interface can be null, so it is tested before its name is read. Taking out the & and
        // trimming keeps a name made of nothing but a mark or spaces from counting as one.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible && !accessible->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed().isEmpty(),
                 qPrintable(control->objectName()));
    }
    // Unless a name is set on it, Qt names a line edit after the label whose buddy it is, so
    // losing that link would show here.
    QCOMPARE(QAccessible::queryAccessibleInterface(window->EditLocalizar)->text(QAccessible::Name).remove(QLatin1Char('&')),
             QStringLiteral("Localizar:"));
    QTest::keyClick(window->EditLocalizar, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void TestFindWindow::openFillsTheField_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("field");

    QTest::newRow("selection on one line") << "um dois tres" << 3 << 7 << "dois";
    // The anchor lies after the position, as when dragging to the left; the text taken is the
    // same, from 3 to 7.
    QTest::newRow("selected backwards") << "um dois tres" << 7 << 3 << "dois";
    // CR and LF count as one position each, so 0 to 6 covers "um", the break and "do". A selection
    // with a break in it leaves the field as it was.
    QTest::newRow("selection over a break") << "um\r\ndois" << 0 << 6 << "antes";
    QTest::newRow("no selection") << "um dois" << 2 << 2 << "antes";
}

void TestFindWindow::openFillsTheField()
{
    QFETCH(QString, document);
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, field);
    // Put in after init() has cleared the field, so that a field left alone can be told from one
    // that was emptied.
    findWindow()->EditLocalizar->setText(QStringLiteral("antes"));
    setDocument(document, anchor, position);
    trigger("AtalhoLocalizar");
    QCOMPARE(findWindow()->EditLocalizar->text(), field);
    // The whole text of the field is selected, so typing at once replaces it, whether it came from
    // the document or was there before.
    QCOMPARE(findWindow()->EditLocalizar->selectedText(), field);
    // The window's own focusWidget() is asked, which holds even when the system has not made the
    // window active.
    QCOMPARE(findWindow()->focusWidget(), findWindow()->EditLocalizar);
}

void TestFindWindow::findNext_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<int>("start"); // -1: the "not found" box
    QTest::addColumn<int>("end");

    // The caret at 1 stands inside the first "um" (0 to 2), so that one no longer counts and the
    // match is the one at 8.
    QTest::newRow("after the caret") << "um dois um" << 1 << "um" << false << false << false << 8 << 10;
    // From 9, inside the last "um", nothing is left ahead; the search goes on from 0 and finds 0
    // to 2.
    QTest::newRow("on from the start") << "um dois um" << 9 << "um" << false << false << false << 0 << 2;
    // Plain search folds both case and accents, and the offsets found are still those of the
    // document: "AÇÃO" is 2 to 6.
    QTest::newRow("accents and case") << QStringLiteral("x AÇÃO") << 0 << QStringLiteral("acao") << false << false << false
                                      << 2 << 6;
    QTest::newRow("case kept") << QStringLiteral("AÇÃO ação") << 0 << QStringLiteral("ação") << true << false << false << 5 << 9;
    // "caso" also occurs at 0, but the "s" after it makes it part of a longer word.
    QTest::newRow("whole word") << "casos caso" << 0 << "caso" << false << true << false << 6 << 10;
    QTest::newRow("on the next line") << "um\r\ndois" << 0 << "dois" << false << false << false << 4 << 8;
    QTest::newRow("nowhere") << "um dois" << 0 << "zz" << false << false << false << -1 << -1;
    // With "Expressão regular" on.
    QTest::newRow("regex after the caret") << "a1 b22 c333" << 1 << "[a-z]\\d+" << false << false << true << 3 << 6;
    QTest::newRow("regex on from the start") << "a1 b22" << 4 << "a\\d" << false << false << true << 0 << 2;
    // In a pattern \n stands for the whole CR LF pair, yet the match is given in document offsets:
    // "m" at 1, the break at 2 and 3, "d" at 4, so it ends at 5.
    QTest::newRow("regex across a break") << "um\r\ndois" << 0 << "m\\nd" << false << false << true << 1 << 5;
    // ^ matches at the start of each line, not just of the document: the "um" at 1 has an "x"
    // before it, the one at 5 follows the break.
    QTest::newRow("regex at a line's start") << "xum\r\num" << 0 << "^um" << false << false << true << 5 << 7;
    QTest::newRow("regex, case folded") << "x ABC" << 0 << "abc" << false << false << true << 2 << 5;
    QTest::newRow("regex, case kept") << "ABC abc" << 0 << "abc" << true << false << true << 4 << 7;
    QTest::newRow("regex, accents kept") << QStringLiteral("acao ação") << 0 << QStringLiteral("a.ão") << false << false << true
                                         << 5 << 9;
    // Unlike the plain search, a regular expression folds case but not accents, so "acao" does not
    // find "ação".
    QTest::newRow("regex, no accent folding") << QStringLiteral("ação") << 0 << "acao" << false << false << true << -1 << -1;
    // The pattern matches "caso" inside "casos" too; the whole-word rule is applied to what
    // matched, and rejects it.
    QTest::newRow("regex, whole word") << "casos caso" << 0 << "cas\\w" << false << true << true << 6 << 10;
    QTest::newRow("regex, nowhere") << "um dois" << 0 << "\\d" << false << false << true << -1 << -1;
}

void TestFindWindow::findNext()
{
    QFETCH(QString, document);
    QFETCH(int, caret);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(bool, regex);
    QFETCH(int, start);
    QFETCH(int, end);
    setDocument(document, caret);
    fill(needle, QString(), matchCase, wholeWord, regex);
    QTest::mouseClick(findWindow()->BotLocalizarProxima, Qt::LeftButton);
    if (start < 0) {
        // A failed search names the text in its message and leaves the caret where it was, with
        // nothing selected.
        QCOMPARE(editor.dialogs.informations, QStringList{QStringLiteral("Texto não encontrado: \"%1\"").arg(needle)});
        QCOMPARE(selection(), qMakePair(caret, caret));
    } else {
        QCOMPARE(editor.dialogs.informations, QStringList());
        QCOMPARE(selection(), qMakePair(start, end));
        // The caret ends up behind the match, which is what lets the next search go on instead of
        // finding the same one again.
        QCOMPARE(memo()->caretPosition(), end);
    }
    QVERIFY(!findWindow()->RotuloErro->isVisible());
    QCOMPARE(memo()->WholeText(), document);
}

void TestFindWindow::enterInTheFieldFinds()
{
    setDocument(QStringLiteral("abc abc"), 0);
    fill(QStringLiteral("abc"));
    QTest::keyClick(findWindow()->EditLocalizar, Qt::Key_Return);
    QCOMPARE(selection(), qMakePair(0, 3)); // a match at the caret comes first
    // The search goes on from the end of the first match, 3, and so reaches 4 to 7.
    QTest::keyClick(findWindow()->EditLocalizar, Qt::Key_Return);
    QCOMPARE(selection(), qMakePair(4, 7));
}

void TestFindWindow::againAfterTheWindowCloses()
{
    setDocument(QStringLiteral("um UM um"), 0);
    // "um" stands at 0 and 6 and "UM" at 3. Case matters here, which shows below that the option
    // outlives the window along with the text.
    fill(QStringLiteral("um"), QString(), true);
    QTest::mouseClick(findWindow()->BotLocalizarProxima, Qt::LeftButton);
    QCOMPARE(selection(), qMakePair(0, 2));
    QTest::mouseClick(findWindow()->BotFechar, Qt::LeftButton);
    QVERIFY(!findWindow()->isVisible());
    trigger("AtalhoLocalizarProxima"); // case kept: "UM" is passed over
    QCOMPARE(selection(), qMakePair(6, 8));
    trigger("AtalhoLocalizarAnterior");
    QCOMPARE(selection(), qMakePair(0, 2));
    trigger("AtalhoLocalizarAnterior"); // on from the end
    QCOMPARE(selection(), qMakePair(6, 8));
    // Searching again neither brings the window back nor, as the next check shows, says anything
    // on wrapping round.
    QVERIFY(!findWindow()->isVisible());
    QCOMPARE(editor.dialogs.informations, QStringList());
}

void TestFindWindow::replaceOnlyAMatch()
{
    // Selects just the "u" of the first "um". The search goes on past it, so the match found is
    // the one at 3, not the one at 0.
    setDocument(QStringLiteral("um um um"), 0, 1);
    fill(QStringLiteral("um"), QStringLiteral("dois"));
    // The selection is no match: Substituir only finds the next one.
    QTest::mouseClick(findWindow()->BotSubstituir, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um um um"));
    QCOMPARE(selection(), qMakePair(3, 5));
    // Now the selection is a match: "dois" takes the place of 3 to 5, and the next "um", moved
    // from 6 to 8 by the two extra characters, is selected.
    QTest::mouseClick(findWindow()->BotSubstituir, Qt::LeftButton);
    QCOMPARE(memo()->WholeText(), QStringLiteral("um dois um"));
    QCOMPARE(selection(), qMakePair(8, 10));
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("um um um"));
}

void TestFindWindow::replaceAllIsOneStep()
{
    // Three of these match "ação" with case and accents folded. "acção" does not: it has one
    // letter more.
    const QString before = QStringLiteral("<p>ação</p>\r\nAÇÃO e acao\r\nacção");
    setDocument(before, 0);
    // π is not in Windows-1252, and the expected text has it as the character reference &#960;,
    // 960 being its code point.
    fill(QStringLiteral("ação"), QStringLiteral("π"));
    QTest::mouseClick(findWindow()->BotSubstituirTodas, Qt::LeftButton);
    QCOMPARE(editor.dialogs.informations, QStringList{QStringLiteral("3 ocorrências substituídas.")});
    // Through the gate, as typing would put it.
    const QString after = QStringLiteral("<p>&#960;</p>\r\n&#960; e &#960;\r\nacção");
    QCOMPARE(memo()->WholeText(), after);
    // One undo has to take back all three replacements together.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), before);
    memo()->redo();
    QCOMPARE(memo()->WholeText(), after);
    memo()->undo();
    memo()->undo(); // one step further back: before the text was put in
    QCOMPARE(memo()->WholeText(), QString());
}

void TestFindWindow::replaceAllWithNothingToReplace()
{
    setDocument(QStringLiteral("um dois"), 0);
    fill(QStringLiteral("tres"), QStringLiteral("quatro"));
    QTest::mouseClick(findWindow()->BotSubstituirTodas, Qt::LeftButton);
    // With no match the message is the one a search gives, not a count of zero.
    QCOMPARE(editor.dialogs.informations, QStringList{QStringLiteral("Texto não encontrado: \"tres\"")});
    QCOMPARE(memo()->WholeText(), QStringLiteral("um dois"));
    memo()->undo(); // no step was added: this takes back putting the text in
    QCOMPARE(memo()->WholeText(), QString());
}

void TestFindWindow::contextMenuItems()
{
    QMenu menu;
    addFindAndColourMenu(menu, FmHTML->findController(), FmHTML->colouring());
    QStringList captions;
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator())
            captions << action->text();
    }
    QCOMPARE(captions, (QStringList{QStringLiteral("Locali&zar...\tCtrl+F"), QStringLiteral("Realce de sinta&xe")}));
    // Found by object name, which works because the action is a child of the menu.
    QAction *colour = menu.findChild<QAction *>(QStringLiteral("MenuRealceSintaxe"));
    QVERIFY(colour && colour->isCheckable() && colour->isChecked());
    QVERIFY(memo()->formatter());
    colour->trigger();
    QVERIFY(!memo()->formatter());
    // The check mark is set when the menu is filled, so a second menu is built to see the new
    // state.
    QMenu again;
    addFindAndColourMenu(again, FmHTML->findController(), FmHTML->colouring());
    QAction *colourAgain = again.findChild<QAction *>(QStringLiteral("MenuRealceSintaxe"));
    QVERIFY(!colourAgain->isChecked());
    // Also switches the colouring back on for the tests that follow, which share this editor.
    colourAgain->trigger();
    QVERIFY(memo()->formatter());
    menu.findChild<QAction *>(QStringLiteral("MenuLocalizar"))->trigger();
    QVERIFY(findWindow()->isVisible());
}

// Esc while Replace All still looks through a long page: nothing changes, nothing is said.
void TestFindWindow::escStopsALongReplaceAll()
{
    const QByteArray page = QByteArrayLiteral("abc ").repeated(20 * 1024 * 1024); // 80 MB: several slices
    memo()->load(editor::TextStore::fromWindows1252(page));
    fill(QStringLiteral("abc"), QStringLiteral("x"));
    // Queued before the click because the click does not return until the command is over; the
    // timer fires when the running search lets events through. It is a single shot, so the second
    // run below is not disturbed.
    QTimer::singleShot(0, findWindow(), [] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(findWindow()->EditLocalizar, &esc);
    });
    QTest::mouseClick(findWindow()->BotSubstituirTodas, Qt::LeftButton);
    // Compares the stores themselves, which spares turning 80 MB into a string.
    QVERIFY(memo()->store().sameText(editor::TextStore::fromWindows1252(page)));
    QVERIFY(!memo()->canUndo());
    QCOMPARE(editor.dialogs.informations, QStringList());
    QVERIFY(!controller()->isBusy());
    // Esc went to the search, not to the window.
    QVERIFY(findWindow()->isVisible());
    // Without Esc the same command runs to the end.
    memo()->load(editor::TextStore::fromWindows1252(QByteArrayLiteral("abc ").repeated(9 * 1024 * 1024)));
    QTest::mouseClick(findWindow()->BotSubstituirTodas, Qt::LeftButton);
    // 9 * 1024 * 1024 repeats of "abc " hold 9437184 matches. Each "abc " of four characters
    // becomes "x " of two, hence the length checked next.
    QCOMPARE(editor.dialogs.informations, QStringList{QStringLiteral("9437184 ocorrências substituídas.")});
    QCOMPARE(memo()->length(), 2 * 9 * 1024 * 1024);
}

void TestFindWindow::windowMovesOffTheMatch_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("byOpening");
    // The line counts from 0 among the 20 lines built by the test; byOpening picks whether the
    // match is selected by a search or before the window opens.
    QTest::newRow("found near the top") << 2 << false;
    QTest::newRow("found near the bottom") << 16 << false;
    QTest::newRow("selected, then the window opened") << 9 << true;
}

// Wherever the user left the window, it does not hide the match it has just selected.
void TestFindWindow::windowMovesOffTheMatch()
{
    QFETCH(int, line);
    QFETCH(bool, byOpening);
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << (i == line ? QStringLiteral("um alvo aqui") : QStringLiteral("linha %1").arg(i));
    setDocument(lines.join(QStringLiteral("\r\n")), 0, 0);
    // Positions on the screen mean something only once the main window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(FmHTML));
    const int target = int(memo()->WholeText().indexOf(QStringLiteral("alvo")));
    // Puts the window over the match, whose centre then lies a third of the way across it and
    // halfway down. The window system may carry out a move later, so the lambda waits until the
    // match is covered; otherwise the test could pass without the window having to move.
    const auto coverTarget = [target] {
        const QPoint at = memo()->viewport()->mapToGlobal(memo()->cursorRectAt(target).center());
        findWindow()->move(at - QPoint(findWindow()->width() / 3, findWindow()->height() / 2));
        QTRY_VERIFY(findWindow()->frameGeometry().contains(at));
    };
    if (byOpening) {
        fill(QStringLiteral("alvo"));
        coverTarget();
        // Hidden while it covers the match, so that opening it again has to deal with the place
        // where it was left.
        findWindow()->hide();
        memo()->select(target, target + 4);
        trigger("AtalhoLocalizar");
    } else {
        fill(QStringLiteral("alvo"));
        coverTarget();
        QTest::mouseClick(findWindow()->BotLocalizarProxima, Qt::LeftButton);
    }
    QCOMPARE(selection(), qMakePair(target, target + 4));
    const QRect match = selectionOnScreen();
    // An empty rectangle might intersect nothing, and the check below would then pass without
    // proving anything.
    QVERIFY(!match.isEmpty());
    // The frame is tested, title bar included, and with a wait, since the move may arrive late.
    QTRY_VERIFY2(!findWindow()->frameGeometry().intersects(match),
                 qPrintable(QStringLiteral("window %1,%2 %3x%4 over the match at %5,%6")
                                .arg(findWindow()->frameGeometry().x()).arg(findWindow()->frameGeometry().y())
                                .arg(findWindow()->width()).arg(findWindow()->height())
                                .arg(match.x()).arg(match.y())));
    // Getting out of the way must not push the window off the screen or under a task bar: its
    // whole frame stays in the available area.
    const QRect available = findWindow()->screen()->availableGeometry();
    QVERIFY(available.contains(findWindow()->frameGeometry()));
}

QTEST_MAIN(TestFindWindow)
#include "tst_find_window.moc"
