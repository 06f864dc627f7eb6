// The undo history on its own: how edits join steps, and the save point that says whether the
// document still equals its file.

#include "editor/UndoHistory.h"

#include <QTest>

namespace {

editor::TextEdit typed(qsizetype at, const char *text)
{
    return {at, {}, QString::fromLatin1(text)};
}

// Plays a script on a history: t = type one character after the last, x = type far away (a new
// step), c = a command of two edits, u = undo, r = redo, s = save point.
void play(editor::UndoHistory &history, const QString &script, qsizetype &caret)
{
    for (const QChar op : script) {
        switch (op.toLatin1()) {
        case 't':
            history.record(editor::UndoStep::Kind::Typing, typed(caret, "a"), caret, caret, caret + 1, caret + 1);
            ++caret;
            break;
        case 'x':
            history.record(editor::UndoStep::Kind::Typing, typed(0, "b"), 0, 0, 1, 1);
            caret = 1;
            break;
        case 'c':
            history.openCommand();
            history.record(editor::UndoStep::Kind::Command, typed(caret, "<B>"), caret, caret, caret + 3, caret + 3);
            history.record(editor::UndoStep::Kind::Command, typed(caret + 3, "</B>"), caret + 3, caret + 3, caret + 7, caret + 7);
            history.closeStep();
            caret += 7;
            break;
        case 'u':
            if (history.canUndo())
                caret = history.takeUndo().caretBefore;
            break;
        case 'r':
            if (history.canRedo())
                caret = history.takeRedo().caretAfter;
            break;
        case 's': history.setSavePoint(); break;
        case 'e': // a command that changes nothing
            history.openCommand();
            history.closeStep();
            break;
        }
    }
}

} // namespace

class TestEditorUndo : public QObject
{
    Q_OBJECT

private slots:
    void typingCoalescesAndCommandsStayWhole();
    void savePoint_data();
    void savePoint();
    void emptyCommandOpenIsNoChange();
};

void TestEditorUndo::typingCoalescesAndCommandsStayWhole()
{
    editor::UndoHistory history;
    history.record(editor::UndoStep::Kind::Typing, {0, {}, "a"}, 0, 0, 1, 1);
    history.record(editor::UndoStep::Kind::Typing, {1, {}, "b"}, 1, 1, 2, 2);
    history.openCommand();
    history.record(editor::UndoStep::Kind::Command, {2, {}, "<B>"}, 2, 2, 5, 5);
    history.record(editor::UndoStep::Kind::Command, {5, {}, "</B>"}, 5, 5, 9, 9);
    history.closeStep();
    history.record(editor::UndoStep::Kind::Typing, {9, {}, "x"}, 9, 9, 10, 10);
    history.record(editor::UndoStep::Kind::Typing, {3, {}, "y"}, 3, 3, 4, 4); // caret jumped: a new step

    QList<int> editsPerStep;
    while (history.canUndo())
        editsPerStep.prepend(int(history.takeUndo().edits.size()));
    QCOMPARE(editsPerStep, (QList<int>{2, 2, 1, 1}));
    const editor::UndoStep redone = history.takeRedo();
    QCOMPARE(redone.caretAfter, 2);
    QCOMPARE(redone.caretBefore, 0);
}

void TestEditorUndo::savePoint_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("atSavePoint");
    QTest::newRow("nothing done") << "" << true;
    QTest::newRow("typed") << "t" << false;
    QTest::newRow("typed, undone") << "tttu" << true;
    QTest::newRow("typed, undone, redone") << "tttur" << false;
    QTest::newRow("saved") << "tts" << true;
    // Typing on after a save must not join the saved step: undo comes back to the file's text.
    QTest::newRow("saved, typed on") << "ttst" << false;
    QTest::newRow("saved, typed on, undone") << "ttstu" << true;
    QTest::newRow("saved, undone") << "ttsu" << false;
    QTest::newRow("saved, undone, redone") << "ttsur" << true;
    QTest::newRow("command, undone") << "cu" << true;
    QTest::newRow("saved, command, undone") << "tscu" << true;
    // Undone past the save point and then a new edit: no undo or redo leads back to the file.
    QTest::newRow("saved, undone, new edit") << "tsux" << false;
    QTest::newRow("saved, undone, new edit, undone") << "tsuxu" << false;
    QTest::newRow("saved, undone, new edit, undone twice") << "tsuxuu" << false;
    QTest::newRow("saved, command that changes nothing") << "tse" << true;
}

void TestEditorUndo::savePoint()
{
    QFETCH(QString, script);
    QFETCH(bool, atSavePoint);
    editor::UndoHistory history;
    qsizetype caret = 0;
    play(history, script, caret);
    QCOMPARE(history.atSavePoint(), atSavePoint);
}

void TestEditorUndo::emptyCommandOpenIsNoChange()
{
    // While a command is open and has changed nothing yet, the document still equals its file; its
    // first edit makes the difference.
    editor::UndoHistory history;
    history.setSavePoint();
    history.openCommand();
    QVERIFY(history.atSavePoint());
    history.record(editor::UndoStep::Kind::Command, typed(0, "<B>"), 0, 0, 3, 3);
    QVERIFY(!history.atSavePoint());
    history.closeStep();
    history.takeUndo();
    QVERIFY(history.atSavePoint());
}

QTEST_APPLESS_MAIN(TestEditorUndo)
#include "tst_editor_undo.moc"
