// The editing area's six operations against a plain model of the document, the gate, and undo.

#include "MemoModel.h"
#include "TestSupport.h"

#include "mainwindow/MemoMenu.h"
#include "codec/Windows1252.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// Counts as two positions, so each break in a document adds 2 to the carets and selections that
// the tests expect.
const QString CRLF = QStringLiteral("\r\n");

// Joins zero to four pieces. The pieces outside ASCII (ç, ã, U+00A0, € and U+0081) are among those
// that gate_data expects to be stored unchanged, so no numeric reference is expected in their
// place. CR and LF occur only as a pair, which randomPosition relies on.
QString randomText(QRandomGenerator &rng)
{
    static const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral("<B>"), QStringLiteral(" "), CRLF, CRLF + CRLF,
        QStringLiteral("ção"), QStringLiteral("\u00A0"), QStringLiteral("€"), QStringLiteral("x y"),
        QStringLiteral("\t"), QStringLiteral("\u0081"),
    };
    QString result;
    const int count = int(rng.bounded(5)); // empty texts included
    for (int i = 0; i < count; ++i)
        result += pieces.at(int(rng.bounded(pieces.size())));
    return result;
}

// A position that does not split a CR LF pair.
int randomPosition(QRandomGenerator &rng, const QString &text)
{
    // The bound is exclusive, so the + 1 makes the end of the text a possible result. An empty
    // text gives bounded(1), which is 0.
    int pos = int(rng.bounded(int(text.size()) + 1));
    // In "a\r\nb" position 2 lies between CR and LF and becomes 3. The size check comes before
    // at(pos), because pos may equal the size, where there is no character to read.
    if (pos > 0 && pos < text.size() && text.at(pos - 1) == QLatin1Char('\r')
        && text.at(pos) == QLatin1Char('\n'))
        ++pos;
    return pos;
}

} // namespace

// The tests share one editor, started once. Qt Test calls init() before each test function and
// each data row, so a test begins with an empty document. The clipboard is not reset there, so a
// test that pastes puts its own text on it first. A slot ending in _data supplies the rows for the
// slot of the same name.
class TestMemo : public QObject
{
    Q_OBJECT

    EditorFixture editor;

private slots:
    void initTestCase() { editor.start(); }
    void cleanupTestCase() { editor.stop(); }
    void init() { memo()->ClearLines(); }

    void operationsAgreeWithModel();
    void workedPageExample();
    void appendLineCases_data();
    void appendLineCases();
    void setLineCases_data();
    void setLineCases();
    void replaceSelectionEmptyWithoutSelection();
    void selectedTextAcrossBreak();
    void longWrappedLineIsOneLine();
    void emptinessTest();
    void gate_data();
    void gate();
    void gateOnTypingAndPaste();
    void eachCommandIsOneUndoStep();
    void typingAroundACommandIsStepsOfItsOwn();
    void typedTextGoesThroughTheGate_data();
    void typedTextGoesThroughTheGate();
    void tabIsNeverInserted();
    void clipboardKeepsTheDocumentsCharacters_data();
    void clipboardKeepsTheDocumentsCharacters();
    void randomCommandsOnALongWrappedDocument();
    void contextMenu_data();
    void contextMenu();
    void settings();
    void longUnbrokenRunsWrapAnywhere();
};

// Applies the same random operation to the model and to the real area, then compares text,
// selection, caret and emptiness after each step. An error is therefore reported at the step that
// caused it, before later steps can hide it.
void TestMemo::operationsAgreeWithModel()
{
    // The fixed seed repeats the same sequence in each run, so a step number from a failure
    // message can be reached again. Adding or reordering a draw from rng changes all the steps
    // after it.
    QRandomGenerator rng(20261215);
    Model model;
    TMemo *m = memo();
    for (int step = 0; step < 4000; ++step) {
        // Ten values weight the choice: three for selecting, two each for ReplaceSelection,
        // AppendLine and SetLine, and one for ClearLines. That last one acts in one of eight
        // draws, so the document is emptied about 50 times in 4000 steps.
        const int op = int(rng.bounded(10));
        const QString t = randomText(rng);
        QString what;
        switch (op) {
        case 0:
        case 1:
        case 2: {
            const int a = randomPosition(rng, model.text);
            // One draw in three makes both ends equal, giving a plain caret. Otherwise b may come
            // before a, which gives a backward selection.
            const int b = rng.bounded(3) == 0 ? a : randomPosition(rng, model.text);
            model.anchor = a;
            model.caret = b;
            m->select(a, b);
            what = QStringLiteral("select %1..%2").arg(a).arg(b);
            break;
        }
        case 3:
        case 4:
            model.replaceSelection(t);
            m->ReplaceSelection(t);
            what = QStringLiteral("ReplaceSelection");
            break;
        case 5:
        case 6:
            model.appendLine(t);
            m->AppendLine(t);
            what = QStringLiteral("AppendLine");
            break;
        case 7:
        case 8: {
            const int index = int(rng.bounded(model.lineCount() + 2)) - 1; // -1 and past the end too
            model.setLine(index, t);
            m->SetLine(index, t);
            what = QStringLiteral("SetLine %1").arg(index);
            break;
        }
        case 9:
            if (rng.bounded(8) == 0) { // rarely, so documents grow
                model.clearLines();
                m->ClearLines();
                what = QStringLiteral("ClearLines");
            }
            break;
        }
        // The two texts go in through one arg call, so a percent sign in the first could not be
        // taken for a place marker. The bytes are kept in a variable because the checks below use
        // a pointer into them.
        const QByteArray context = QStringLiteral("step %1: %2 with \"%3\"").arg(step).arg(what, t).toUtf8();
        QVERIFY2(m->WholeText() == model.text, context.constData());
        // Start and end are ordered whichever way the selection was made, so the caret is compared
        // as well: it alone tells a backward selection from a forward one.
        QVERIFY2(m->selectionStart() == model.selStart(), context.constData());
        QVERIFY2(m->selectionEnd() == model.selEnd(), context.constData());
        QVERIFY2(m->caretPosition() == model.caret, context.constData());
        QVERIFY2(m->SelectedText() == model.selected(), context.constData());
        QVERIFY2(m->isEmpty() == model.text.isEmpty(), context.constData());
    }
}

void TestMemo::workedPageExample()
{
    // The text and the selection across its break are leftovers that ClearLines has to remove;
    // otherwise they would show up in the expected result.
    setDocument(QStringLiteral("old\r\ntext"), 1, 5);
    TMemo *m = memo();
    m->ClearLines();
    for (const char *line : {"a", "b", "c"})
        m->AppendLine(QString::fromLatin1(line));
    m->SetLine(3, QStringLiteral("d"));
    m->ReplaceSelection(QStringLiteral("e"));
    // After "de" there is no final break, so the first empty append just adds one. The next two
    // find a final break and add one empty line each. From then on "f" and "g" get a break after
    // them.
    for (int i = 0; i < 3; ++i)
        m->AppendLine(QString());
    m->AppendLine(QStringLiteral("f"));
    m->AppendLine(QStringLiteral("g"));
    const QString expected = QStringLiteral("a\r\nb\r\nc\r\nde\r\n\r\n\r\nf\r\ng\r\n");
    QCOMPARE(m->WholeText(), expected);
    QCOMPARE(m->caretPosition(), int(expected.size()));
}

void TestMemo::appendLineCases_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("after");
    // The rows fix one rule. When the document is empty or ends in a break, the text is added with
    // a break after it. Otherwise a break goes in first and the text stays without one, so "abc"
    // plus "x" ends in "x".
    QTest::newRow("empty document") << "" << "x" << "x\r\n";
    QTest::newRow("no final break") << "abc" << "x" << "abc\r\nx";
    QTest::newRow("final break") << "abc\r\n" << "x" << "abc\r\nx\r\n";
    QTest::newRow("empty text, no final break") << "abc" << "" << "abc\r\n";
    QTest::newRow("empty text, final break") << "abc\r\n" << "" << "abc\r\n\r\n";
    QTest::newRow("empty text, empty document") << "" << "" << "\r\n";
}

void TestMemo::appendLineCases()
{
    QFETCH(QString, before);
    QFETCH(QString, line);
    QFETCH(QString, after);
    setDocument(before, 0, int(before.size())); // a selection is given up, its text stays
    memo()->AppendLine(line);
    QCOMPARE(memo()->WholeText(), after);
    QCOMPARE(memo()->caretPosition(), int(after.size()));
    QCOMPARE(memo()->SelectedText(), QString());
}

void TestMemo::setLineCases_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    const QString abc = QStringLiteral("a\r\nb\r\nc");
    const QString abcBreak = QStringLiteral("a\r\nb\r\nc\r\n");
    // The caret ends up right after the new text: "a", CR, LF and "t" take four positions, so it
    // is 4. The break that follows the line is kept.
    QTest::newRow("middle line") << abc << 1 << "a\r\nt\r\nc" << 4;
    QTest::newRow("first line") << abc << 0 << "t\r\nb\r\nc" << 1;
    QTest::newRow("last line without break") << abc << 2 << "a\r\nb\r\nt" << 7;
    QTest::newRow("empty last line after final break") << abcBreak << 3 << "a\r\nb\r\nc\r\nt" << 10;
    // Here the lines are 0 to 3, so index 4 does nothing. The caret stays at 0, where the test
    // placed it, and does not jump to the end.
    QTest::newRow("past the last line") << abcBreak << 4 << QString(abcBreak) << 0;
    QTest::newRow("negative index") << abc << -1 << QString(abc) << 0;
    QTest::newRow("empty document") << "" << 0 << "t" << 1;
}

void TestMemo::setLineCases()
{
    QFETCH(QString, before);
    QFETCH(int, index);
    QFETCH(QString, after);
    QFETCH(int, caret);
    setDocument(before, 0);
    memo()->SetLine(index, QStringLiteral("t"));
    QCOMPARE(memo()->WholeText(), after);
    QCOMPARE(memo()->caretPosition(), caret);
}

void TestMemo::replaceSelectionEmptyWithoutSelection()
{
    setDocument(QStringLiteral("abc"), 1);
    memo()->ReplaceSelection(QString());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    QCOMPARE(memo()->caretPosition(), 1);
    // Without a selection this command must leave the text alone. It does not act like the Delete
    // key, which would take the "b" after the caret.
    ACTIVATE("BotExcluir");
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    memo()->select(0, 2);
    ACTIVATE("BotExcluir");
    QCOMPARE(memo()->WholeText(), QStringLiteral("c"));
}

void TestMemo::selectedTextAcrossBreak()
{
    // Positions 1 to 5 cover "m", CR, LF and "d". The break comes back as the two stored
    // characters, not as a single separator.
    setDocument(QStringLiteral("um\r\ndois"), 1, 5);
    QCOMPARE(memo()->SelectedText(), QStringLiteral("m\r\nd"));
    memo()->select(5, 1); // backwards
    QCOMPARE(memo()->SelectedText(), QStringLiteral("m\r\nd"));
}

void TestMemo::longWrappedLineIsOneLine()
{
    // The space at index 7 allows one ordinary wrap, and the 1992 letters after it need more. If
    // SetLine counted rows on screen, index 1 would hit part of this line and not "next".
    const QString longLine = QString(2000, QLatin1Char('w')).replace(7, 1, QLatin1Char(' '));
    setDocument(longLine + QStringLiteral("\r\nnext"));
    memo()->SetLine(1, QStringLiteral("t"));
    QCOMPARE(memo()->WholeText(), longLine + QStringLiteral("\r\nt"));
}

void TestMemo::emptinessTest()
{
    QVERIFY(memo()->isEmpty());
    // A lone break has no visible text but is still content, so isEmpty has to look at the stored
    // characters.
    setDocument(QStringLiteral("\r\n"));
    QVERIFY(!memo()->isEmpty());
}

void TestMemo::gate_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("stored");
    // U+1F600 is two UTF-16 units in a QString. The gate has to join them before writing the
    // decimal number 128512; handling each unit alone would give two references.
    QTest::newRow("emoji, one reference for the pair") << QStringLiteral("a😀b") << "a&#128512;b";
    QTest::newRow("outside the code page") << QStringLiteral("ş") << "&#351;";
    // In Windows-1252 byte 0x80 is the euro sign, so the control character U+0080 has no byte of
    // its own and becomes a reference. U+0081 is different: its byte is unassigned and is kept as
    // it is.
    QTest::newRow("C1 control that byte 0x80 does not hold") << QStringLiteral("\u0080") << "&#128;";
    QTest::newRow("euro sign is in the code page") << QStringLiteral("€") << QStringLiteral("€");
    QTest::newRow("unassigned byte kept") << QStringLiteral("\u0081") << QStringLiteral("\u0081");
    QTest::newRow("Latin-1 kept") << QStringLiteral("çãé\u00A0ÿ") << QStringLiteral("çãé\u00A0ÿ");
    // Qt's text classes use U+2029 to separate paragraphs. Here it must become text on the same
    // line, not split the line in two.
    QTest::newRow("paragraph separator is no break") << QStringLiteral("a\u2029b") << "a&#8233;b";
}

void TestMemo::gate()
{
    QFETCH(QString, input);
    QFETCH(QString, stored);
    // The gate is checked alone first and then through ReplaceSelection, which shows whether a
    // failure lies in the conversion or in the way the area applies it.
    QCOMPARE(Windows1252::gate(input), stored);
    memo()->ReplaceSelection(input);
    QCOMPARE(memo()->WholeText(), stored);
    // What is stored is what will be saved: it encodes without loss.
    QCOMPARE(Windows1252::decode(Windows1252::encode(memo()->WholeText())), stored);
}

void TestMemo::gateOnTypingAndPaste()
{
    FmHTML->activateWindow();
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_A);
    // The event carries the letter as its text with no known key code, so the area has to take
    // what was typed from the text and pass it through the gate.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ş"));
    QApplication::sendEvent(memo(), &typed);
    QTest::keyClick(memo(), Qt::Key_B);
    QCOMPARE(memo()->WholeText(), QStringLiteral("a&#351;b"));

    memo()->ClearLines();
    // The pasted text needs two changes: its lone LF becomes CR LF and the emoji becomes a
    // reference. The new break itself must come through the gate as a break.
    QApplication::clipboard()->setText(QStringLiteral("x\n😀"));
    ACTIVATE("Colar1");
    QCOMPARE(memo()->WholeText(), QStringLiteral("x\r\n&#128512;"));
}

void TestMemo::eachCommandIsOneUndoStep()
{
    FmHTML->activateWindow();
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("abc"));
    memo()->ReplaceSelection(QStringLiteral("<B></B>"));
    {
        // What is inserted while this object lives counts as one undo step, so the braces matter:
        // they end the group before undo is called. Without it the first undo would remove just
        // the ">".
        MemoCommand command(memo());
        memo()->ReplaceSelection(QStringLiteral("<hr"));
        memo()->ReplaceSelection(QStringLiteral(" size=\"3\""));
        memo()->ReplaceSelection(QStringLiteral(">"));
    }
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<B></B><hr size=\"3\">"));
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<B></B>"));
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    // Two redos bring back the pair of tags and then the whole hr tag, so the group is a single
    // step in both directions.
    memo()->redo();
    memo()->redo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<B></B><hr size=\"3\">"));
}

void TestMemo::typingAroundACommandIsStepsOfItsOwn()
{
    FmHTML->activateWindow();
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("abc"));
    // With nothing selected the command inserts the empty pair of tags and leaves the caret behind
    // it, which is why "xy" lands after the closing tag. The three undo steps are "abc", the tags
    // and "xy".
    ACTIVATE("BotNegrito");
    QTest::keyClicks(memo(), QStringLiteral("xy"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<B></B>xy"));

    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<B></B>"));
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    QTest::keyClick(memo(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<B></B>"));
    // Ctrl+Y and Ctrl+Shift+Z both redo, and each restores one step: first the tags, then "xy".
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc<B></B>xy"));
}

void TestMemo::typedTextGoesThroughTheGate_data()
{
    QTest::addColumn<QStringList>("keys"); // the text of each key event, in order
    QTest::addColumn<QString>("stored");
    QTest::newRow("emoji as one event") << QStringList{QStringLiteral("a"), QStringLiteral("😀"), QStringLiteral("b")}
                                        << QStringLiteral("a&#128512;b");
    QTest::newRow("letter outside the code page") << QStringList{QStringLiteral("ş")} << QStringLiteral("&#351;");
    QTest::newRow("accented letters kept") << QStringList{QStringLiteral("ç"), QStringLiteral("ã")} << QStringLiteral("çã");
    // Half of a pair has no partner to join, so its own number is written: 0xD83D is 55357. The
    // row shows that such input neither vanishes nor blocks the typing.
    QTest::newRow("lone surrogate") << QStringList{QString(QChar(0xD83D))} << QStringLiteral("&#55357;");
}

void TestMemo::typedTextGoesThroughTheGate()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, stored);
    FmHTML->activateWindow();
    memo()->setFocus();
    for (const QString &text : keys) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(memo(), &typed);
    }
    QCOMPARE(memo()->WholeText(), stored);
}

void TestMemo::tabIsNeverInserted()
{
    FmHTML->activateWindow();
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("a"));
    // QTest sends keys straight to the widget it is given, so the "b" below still reaches the area
    // even if Tab has moved the focus elsewhere.
    QTest::keyClick(memo(), Qt::Key_Tab);
    QTest::keyClick(memo(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClicks(memo(), QStringLiteral("b"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("ab"));
}

void TestMemo::clipboardKeepsTheDocumentsCharacters_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("left"); // the document after the command
    // Contains characters that are easily lost on the way: Qt's plain-text conversions turn U+00A0
    // into an ordinary space, and U+0081 has no assigned meaning in the code page. The test builds
    // the same string again, so both must change together.
    const QString picked = QStringLiteral("a\u00A0€\r\n\u0081ÿ");
    QTest::newRow("copy") << QStringLiteral("Copiar1") << QStringLiteral("<") + picked + QStringLiteral(">");
    QTest::newRow("cut") << QStringLiteral("Recortar1") << QStringLiteral("<>");
}

void TestMemo::clipboardKeepsTheDocumentsCharacters()
{
    QFETCH(QString, command);
    QFETCH(QString, left);
    const QString picked = QStringLiteral("a\u00A0€\r\n\u0081ÿ");
    // The picked text has seven characters, so the selection runs from 1 to 8 and leaves the angle
    // brackets out. After a cut they remain as "<>".
    setDocument(QStringLiteral("<") + picked + QStringLiteral(">"), 1, 1 + int(picked.size()));
    QVERIFY(activateControl(command));
    QCOMPARE(memo()->WholeText(), left);
    // Other programs get the breaks of this desktop (LF); the paste below makes them CR LF again.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a\u00A0€\n\u0081ÿ"));

    // The paste goes behind the ">", so the check for the ending sees the pasted copy and cannot
    // be satisfied by the original, which has ">" after it.
    memo()->select(int(left.size()), int(left.size()));
    ACTIVATE("Colar1");
    QVERIFY(memo()->WholeText().endsWith(picked));
    // Comparing bytes shows what a save would write: € is the single byte 0x80, and the break is
    // CR LF again.
    QCOMPARE(Windows1252::encode(memo()->WholeText().right(picked.size())), QByteArray("a\xa0\x80\r\n\x81\xff"));
}

void TestMemo::contextMenu_data()
{
    // The document "um dois", "dois" selected by the mouse's menu key and the menu's item chosen.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("after");
    QTest::newRow("cut") << QStringLiteral("Recor&tar\tCtrl+X") << QStringLiteral("um ");
    QTest::newRow("delete") << QStringLiteral("&Excluir\tDel") << QStringLiteral("um ");
    QTest::newRow("paste") << QStringLiteral("Co&lar\tCtrl+V") << QStringLiteral("um colado");
    QTest::newRow("undo") << QStringLiteral("&Desfazer\tCtrl+Z") << QStringLiteral("um");
    // The null string marks this row for the test, which then runs a second menu to cut. It still
    // compares equal to the empty document at the end, because QString treats null and empty as
    // equal.
    QTest::newRow("select all, then cut") << QStringLiteral("&Selecionar tudo") << QString();
}

void TestMemo::contextMenu()
{
    QFETCH(QString, item);
    QFETCH(QString, after);
    // Two calls make two undo steps, so the undo row takes back just " dois" and leaves "um"
    // without the space.
    memo()->ReplaceSelection(QStringLiteral("um"));
    memo()->ReplaceSelection(QStringLiteral(" dois"));
    memo()->select(3, 7);
    QApplication::clipboard()->setText(QStringLiteral("colado"));

    // A right click opens the menu that TMemo builds; its items are read while it is up.
    QStringList captions;
    QList<bool> enabled;
    // The timer is set before the click because the open menu holds up sendEvent; the lambda runs
    // in the menu's own event loop. A failing QVERIFY in here leaves only the lambda, and the
    // captions then stay empty for the comparison below.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction *action : menu->actions()) {
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            enabled << action->isEnabled();
            if (action->text() == item)
                action->trigger();
        }
        // Triggering an action from code does not close the menu, so it is closed here to let
        // sendEvent return.
        menu->close();
    });
    // Position 5 lies inside the selection from 3 to 7, so the click lands on selected text, and
    // the cut, delete and paste rows depend on that selection.
    const QPoint at = memo()->cursorRectAt(5).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, memo()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo()->viewport(), &click);

    // The editing items come first; the program's own commands follow them.
    QCOMPARE(captions.mid(0, 9), (QStringList{QStringLiteral("&Desfazer\tCtrl+Z"), QStringLiteral("&Refazer\tCtrl+Y"),
                                    QStringLiteral("-"), QStringLiteral("Recor&tar\tCtrl+X"),
                                    QStringLiteral("&Copiar\tCtrl+C"), QStringLiteral("Co&lar\tCtrl+V"),
                                    QStringLiteral("&Excluir\tDel"), QStringLiteral("-"),
                                    QStringLiteral("&Selecionar tudo")}));
    // The list has one entry per action, separators included, and those count as enabled. The one
    // false is redo, since nothing has been undone yet.
    QCOMPARE(enabled.mid(0, 9), (QList<bool>{true, false, true, true, true, true, true, true, true}));
    // The main window adds find, find in files, go to line and colouring, the encodings and line
    // breaks, the page check, new page and table, the browser and a new window, and the
    // preferences, in that order.
    QCOMPARE(captions.mid(9), (QStringList{QStringLiteral("-"), QStringLiteral("Locali&zar...\tCtrl+F"),
                                 QStringLiteral("Localizar em &arquivos...\tCtrl+Shift+F"),
                                 QStringLiteral("&Ir para a linha...\tCtrl+Shift+G"),
                                 QStringLiteral("Realce de sinta&xe"), QStringLiteral("-"),
                                 QStringLiteral("Codifica&ção"), QStringLiteral("Reabrir com codi&ficação"),
                                 QStringLiteral("&Quebras de linha"), QStringLiteral("-"),
                                 QStringLiteral("Verificar pá&gina\tF8"), QStringLiteral("Nova página HTML&5..."),
                                 QStringLiteral("Inserir ta&bela..."), QStringLiteral("-"),
                                 QStringLiteral("&Visualizar no navegador"),
                                 QStringLiteral("Nova &janela\tCtrl+Shift+N"), QStringLiteral("-"),
                                 QStringLiteral("&Preferências")}));
    if (after.isNull()) { // everything is selected: a second menu cuts it
        QCOMPARE(memo()->SelectedText(), QStringLiteral("um dois"));
        QMenu menu;
        addEditingMenu(menu, *memo());
        // Index 3 is cut, counting the separator after undo and redo, as in the captions above.
        menu.actions().at(3)->trigger();
    }
    QCOMPARE(memo()->WholeText(), after);

    // With nothing to undo, select or paste, only what can run is enabled.
    memo()->ClearLines();
    QApplication::clipboard()->clear();
    QMenu menu;
    addEditingMenu(menu, *memo());
    QList<bool> idle;
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator())
            idle << action->isEnabled();
    }
    // Undo and redo are compared with the area's own state, because earlier edits may still be in
    // its history. The five false values are cut, copy, paste, delete and select all, which have
    // nothing to work on here.
    QCOMPARE(idle, (QList<bool>{memo()->canUndo(), memo()->canRedo(), false, false, false, false, false}));
}

// Random selections and commands on a document wider and longer than the area, checked against the
// model after every step: the commands' caret and layout handling must hold up (run under ASan too).
void TestMemo::randomCommandsOnALongWrappedDocument()
{
    QRandomGenerator rng(20261216);
    Model model;
    QString line;
    // The 60 words make a line of 590 characters. Eighty of them with their breaks give 47360
    // characters, far more than the area can show at once.
    for (int i = 0; i < 60; ++i)
        line += QStringLiteral("palavra%1 ").arg(i);
    for (int i = 0; i < 80; ++i)
        model.text += line + CRLF;
    memo()->load(editor::TextStore::fromWindows1252(Windows1252::encode(model.text)));
    FmHTML->activateWindow();
    memo()->setFocus();
    // Kept beside the real clipboard because its text comes back with LF breaks, while a paste
    // puts CR LF into the document. The model needs the latter form.
    QString clipboard = QStringLiteral("colado");
    QApplication::clipboard()->setText(clipboard);

    for (int step = 0; step < 1500; ++step) {
        const int anchor = randomPosition(rng, model.text);
        const int caret = randomPosition(rng, model.text);
        memo()->select(anchor, caret);
        model.anchor = anchor;
        model.caret = caret;
        switch (rng.bounded(6)) {
        case 0:
            ACTIVATE("BotExcluir");
            model.replaceSelection(QString());
            break;
        case 1:
            ACTIVATE("BotNegrito");
            // The argument is built before the call, so the selected text is read while it is
            // still in the model. With an empty selection the result is the bare pair of tags.
            model.replaceSelection(QStringLiteral("<B>") + model.selected() + QStringLiteral("</B>"));
            break;
        case 2:
            ACTIVATE("BotRecortar");
            // A cut with nothing selected leaves the clipboard alone, so the remembered text must
            // stay too. It has to be read before the model drops the selection.
            if (model.anchor != model.caret)
                clipboard = model.selected();
            model.replaceSelection(QString());
            break;
        case 3:
            ACTIVATE("BotColar");
            model.replaceSelection(clipboard);
            break;
        case 4:
            // Extends the selection by a page, which works the layout without changing the text.
            // The caret's landing place needs no model, since the next step sets both ends again.
            QTest::keyClick(memo(), Qt::Key_PageDown, Qt::ShiftModifier);
            model.anchor = memo()->selectionStart() == model.selStart() ? model.selStart() : model.selEnd();
            break;
        default:
            QTest::keyClick(memo(), Qt::Key_Escape);
            break;
        }
        // Only the text is compared here, and the message gives the step alone because the
        // document is too long to print.
        if (memo()->WholeText() != model.text)
            QFAIL(qPrintable(QStringLiteral("step %1: the document differs from the model").arg(step)));
    }
}

void TestMemo::settings()
{
    TMemo *m = memo();
    QCOMPARE(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(m->geometry(), QRect(0, 32, 521, 369));
    // Typed text goes in; Tab never does (it only moves the focus on).
    QTest::keyClicks(m, QStringLiteral("a"));
    QTest::keyClick(m, Qt::Key_Tab);
    QTest::keyClicks(m, QStringLiteral("b"));
    QCOMPARE(m->WholeText(), QStringLiteral("ab"));
}

void TestMemo::longUnbrokenRunsWrapAnywhere()
{
    // A run with no place to break is cut into rows anywhere, and stays one line of the document.
    const QString run(20000, QLatin1Char('Q'));
    // The run starts at position 15, after the opening of the tag, so positions 20 and 2020 below
    // are both inside it.
    memo()->load(editor::TextStore::fromWindows1252(Windows1252::encode(QStringLiteral("<img src=\"data:") + run + QStringLiteral("\">"))));
    QCOMPARE(memo()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QRect first = memo()->cursorRectAt(20);
    const QRect below = memo()->cursorRectAt(20 + 2000);
    QVERIFY(!first.isNull());
    // A null rectangle is accepted for the farther position. If there is one, it must lie on a
    // lower row, which proves that the run was cut.
    QVERIFY(below.isNull() || below.top() > first.top());
    memo()->ReplaceSelection(run); // pasted or inserted by a command alike
    // The tag around the first run has 15 characters before it and 2 after it, hence 17, and the
    // total is 40017. The wrapping must add no characters and no lines.
    QCOMPARE(memo()->WholeText().size(), 2 * run.size() + 17);
    QCOMPARE(memo()->store().lineCount(), 1);
    memo()->load(editor::TextStore::fromWindows1252(Windows1252::encode(QString())));
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
