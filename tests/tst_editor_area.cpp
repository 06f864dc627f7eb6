// The editing area on its own: keys, mouse, geometry, undo grouping and what assistive technology
// reads and writes through the accessibility interfaces.

#include "core/TextEncoding.h"
#include "core/Windows1252.h"
#include "editor/TextArea.h"

#include <QAccessible>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace {

QByteArray bytesOf(const TextArea &area)
{
    return Windows1252::encode(area.text(0, area.length()));
}

void load(TextArea &area, const QByteArray &bytes)
{
    area.load(TextStore::fromCompact(bytes));
}

QPoint pointOf(const TextArea &area, qsizetype pos)
{
    const QRect rect = area.cursorRectAt(pos);
    return QPoint(rect.left(), rect.center().y());
}

} // namespace

class TestEditorArea : public QObject
{
    Q_OBJECT

    TextArea *area = nullptr;

private slots:
    void init()
    {
        area = new TextArea;
        // The gate of a Windows-1252 document, as the program sets it.
        area->setGate([](QStringView text) { return TextEncoding::admit(TextEncoding::Encoding::Windows1252, text); });
        QFont font = area->font();
        font.setPixelSize(11);
        area->setFont(font);
        area->resize(300, 200);
        area->show();
        area->activateWindow();
        area->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(area));
    }
    void cleanup() { delete area; }

    void keys_data();
    void keys();
    void verticalMovementKeepsX();
    void pageDownMovesAndScrolls();
    void scrollBarAndWheelMoveTheView_data();
    void scrollBarAndWheelMoveTheView();
    void positionAndPointRoundTrip_data();
    void positionAndPointRoundTrip();
    void rowsNeverPassTheRightEdge();
    void mouseSelects();
    void dropFromOutsideGoesThroughTheGate();
    void typingIsOneStepUntilTheCaretJumps();
    void inputMethodCommitsThroughTheGate_data();
    void inputMethodCommitsThroughTheGate();
    void inputMethodSeesTheCaretsLine();
    void accessibleTextCountsABreakAsOne_data();
    void accessibleTextCountsABreakAsOne();
    void accessibleSelectionBothWays();
    void accessibleEditsAreGatedAndUndoable();
};

void TestEditorArea::keys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("anchorAfter");
    QTest::addColumn<int>("caretAfter");
    const QByteArray two("ab cd\r\nef");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("right over a break") << two << 5 << int(Qt::Key_Right) << none << two << 7 << 7;
    QTest::newRow("left over a break") << two << 7 << int(Qt::Key_Left) << none << two << 5 << 5;
    QTest::newRow("shift right selects") << two << 1 << int(Qt::Key_Right) << shift << two << 1 << 2;
    QTest::newRow("ctrl right to next word") << two << 0 << int(Qt::Key_Right) << ctrl << two << 3 << 3;
    QTest::newRow("ctrl right across a break") << two << 5 << int(Qt::Key_Right) << ctrl << two << 7 << 7;
    QTest::newRow("ctrl left to word start") << two << 5 << int(Qt::Key_Left) << ctrl << two << 3 << 3;
    QTest::newRow("ctrl shift left") << two << 9 << int(Qt::Key_Left) << (ctrl | shift) << two << 9 << 7;
    QTest::newRow("home of row") << two << 9 << int(Qt::Key_Home) << none << two << 7 << 7;
    QTest::newRow("end of row") << two << 1 << int(Qt::Key_End) << none << two << 5 << 5;
    QTest::newRow("ctrl end") << two << 0 << int(Qt::Key_End) << ctrl << two << 9 << 9;
    QTest::newRow("ctrl shift home") << two << 8 << int(Qt::Key_Home) << (ctrl | shift) << two << 8 << 0;
    QTest::newRow("backspace joins lines") << two << 7 << int(Qt::Key_Backspace) << none
                                           << QByteArray("ab cdef") << 5 << 5;
    QTest::newRow("delete a break") << two << 5 << int(Qt::Key_Delete) << none << QByteArray("ab cdef") << 5 << 5;
    QTest::newRow("ctrl backspace a word") << two << 5 << int(Qt::Key_Backspace) << ctrl
                                           << QByteArray("ab \r\nef") << 3 << 3;
    QTest::newRow("ctrl delete a word") << two << 0 << int(Qt::Key_Delete) << ctrl
                                        << QByteArray("cd\r\nef") << 0 << 0;
    QTest::newRow("enter inserts CR LF") << two << 1 << int(Qt::Key_Return) << none
                                         << QByteArray("a\r\nb cd\r\nef") << 3 << 3;
    QTest::newRow("tab inserts nothing") << two << 1 << int(Qt::Key_Tab) << none << two << 1 << 1;
    QTest::newRow("typing") << two << 1 << int(Qt::Key_X) << none << QByteArray("axb cd\r\nef") << 2 << 2;
}

void TestEditorArea::keys()
{
    QFETCH(QByteArray, text);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QByteArray, after);
    QFETCH(int, anchorAfter);
    QFETCH(int, caretAfter);
    load(*area, text);
    area->setSelection(caret, caret);
    QTest::keyClick(area, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(bytesOf(*area), after);
    QCOMPARE(area->anchor(), qsizetype(anchorAfter));
    QCOMPARE(area->caret(), qsizetype(caretAfter));
}

void TestEditorArea::verticalMovementKeepsX()
{
    load(*area, "abcdef\r\nab\r\nabcdef");
    area->setSelection(5, 5);
    QTest::keyClick(area, Qt::Key_Down);
    QCOMPARE(area->caret(), qsizetype(10)); // the end of the short line
    QTest::keyClick(area, Qt::Key_Down);
    QCOMPARE(area->caret(), qsizetype(17)); // back at the column it started from
    QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(area->anchor(), qsizetype(17));
    QCOMPARE(area->caret(), qsizetype(10));

    // Down moves by visual row inside one long wrapped line.
    QByteArray words;
    for (int i = 0; i < 200; ++i)
        words += "palavra ";
    load(*area, words);
    area->setSelection(0, 0);
    QTest::keyClick(area, Qt::Key_Down);
    QVERIFY(area->caret() > 0);
    QVERIFY(area->caret() < 80);
    QCOMPARE(area->cursorRectAt(area->caret()).top(), area->cursorRectAt(0).top() + area->cursorRectAt(0).height());
}

void TestEditorArea::pageDownMovesAndScrolls()
{
    load(*area, QByteArray("linha\r\n").repeated(500));
    area->setSelection(0, 0);
    QTest::keyClick(area, Qt::Key_PageDown);
    const qsizetype line = area->store().lineOf(area->caret());
    QVERIFY2(line > 5 && line < 30, QByteArray::number(line).constData());
    QVERIFY(area->topPosition() > 0);
    QVERIFY(!area->cursorRectAt(area->caret()).isNull()); // still on screen
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(area->caret(), area->length());
    QVERIFY(!area->cursorRectAt(area->caret()).isNull());
    QCOMPARE(area->verticalScrollBar()->value() > 0, true);
    QTest::keyClick(area, Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(area->anchor(), area->length());
    QVERIFY(area->caret() < area->length());
}

void TestEditorArea::scrollBarAndWheelMoveTheView_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("many lines") << QByteArray("linha de texto\r\n").repeated(3000) + "fim";
    QTest::newRow("one long line") << QByteArray("palavra ").repeated(40000) + "fim";
}

void TestEditorArea::scrollBarAndWheelMoveTheView()
{
    QFETCH(QByteArray, text);
    load(*area, text);
    QScrollBar *bar = area->verticalScrollBar();
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The bar counts lines and slices of long lines, not pixels.
    QVERIFY(bar->maximum() <= area->store().lineCount() + area->length() / TextArea::kSliceLength);
    QVERIFY(bar->maximum() > 10);

    bar->setValue(bar->maximum()); // dragged to the end: the last row is on screen
    QVERIFY(!area->cursorRectAt(area->length()).isNull());
    QVERIFY(area->cursorRectAt(0).isNull());
    bar->setValue(bar->maximum() / 2);
    const qsizetype middle = area->topPosition();
    QVERIFY(middle > area->length() / 4 && middle < area->length() * 3 / 4);
    bar->setValue(0);
    QCOMPARE(area->topPosition(), qsizetype(0));

    QWheelEvent down(QPointF(50, 50), area->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &down);
    QVERIFY(area->topPosition() > 0);
    QCOMPARE(area->caret(), qsizetype(0)); // the wheel moves the view, not the caret
}

void TestEditorArea::positionAndPointRoundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("from"); // the first position looked at; the view is scrolled to it
    QByteArray words;
    for (int i = 0; i < 3000; ++i)
        words += "texto" + QByteArray::number(i % 97) + (i % 7 ? " " : "\r\n");
    QTest::newRow("wrapped lines") << words << 0;
    QTest::newRow("wrapped lines, further down") << words << 9000;
    QTest::newRow("one unbroken run") << QByteArray(60000, 'Q') << 0;
    QTest::newRow("unbroken run, across slices") << QByteArray(60000, 'Q') << 4000;
    QTest::newRow("long line of words, middle") << QByteArray("abc def ").repeated(20000) << 80000;
}

void TestEditorArea::positionAndPointRoundTrip()
{
    QFETCH(QByteArray, text);
    QFETCH(int, from);
    load(*area, text);
    area->setSelection(from, from);
    area->ensureCaretVisible();
    int checked = 0;
    for (qsizetype pos = area->topPosition(); pos < qMin<qsizetype>(area->length(), from + 600); ++pos) {
        if (pos > 0 && text.at(pos - 1) == '\r')
            continue; // between CR and LF is no position
        const QRect rect = area->cursorRectAt(pos);
        if (rect.isNull())
            break; // below the view
        QCOMPARE(area->positionAt(pointOf(*area, pos)), pos);
        ++checked;
    }
    QVERIFY2(checked > 100, QByteArray::number(checked).constData());
}

void TestEditorArea::rowsNeverPassTheRightEdge()
{
    load(*area, QByteArray(20000, 'W') + " " + QByteArray("muito longa ").repeated(500));
    for (qsizetype pos = 0; pos < 3000; pos += 7) {
        const QRect rect = area->cursorRectAt(pos);
        if (rect.isNull())
            break;
        QVERIFY2(rect.right() <= area->viewport()->width(), QByteArray::number(pos).constData());
    }
    QCOMPARE(area->store().lineCount(), 1);
}

void TestEditorArea::mouseSelects()
{
    load(*area, "um dois tres\r\nquatro cinco");
    QWidget *view = area->viewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pointOf(*area, 4));
    QCOMPARE(area->caret(), qsizetype(4));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, pointOf(*area, 16));
    QCOMPARE(area->anchor(), qsizetype(4));
    QCOMPARE(area->caret(), qsizetype(16));

    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, pointOf(*area, 5));
    QCOMPARE(area->selectionStart(), qsizetype(3));
    QCOMPARE(area->selectionEnd(), qsizetype(7));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, pointOf(*area, 5)); // the third click
    QCOMPARE(area->selectionStart(), qsizetype(0));
    QCOMPARE(area->selectionEnd(), qsizetype(12));

    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, pointOf(*area, 14));
    QTest::mouseMove(view, pointOf(*area, 20));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, pointOf(*area, 20));
    QCOMPARE(area->anchor(), qsizetype(14));
    QCOMPARE(area->caret(), qsizetype(20));
}

void TestEditorArea::dropFromOutsideGoesThroughTheGate()
{
    load(*area, "ab\r\ncd");
    QMimeData data;
    data.setText(QStringLiteral("😀\nx"));
    const QPoint at = pointOf(*area, 1);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &drop);
    QCOMPARE(bytesOf(*area), QByteArray("a&#128512;\r\nxb\r\ncd"));
    // The dropped text is selected and is one undo step.
    QCOMPARE(area->selectionStart(), qsizetype(1));
    QCOMPARE(area->selectionEnd(), qsizetype(13));
    area->undo();
    QCOMPARE(bytesOf(*area), QByteArray("ab\r\ncd"));
}

void TestEditorArea::typingIsOneStepUntilTheCaretJumps()
{
    load(*area, "");
    QTest::keyClicks(area, QStringLiteral("abc def"));
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, QStringLiteral("gh"));
    area->setSelection(1, 1);
    QTest::keyClicks(area, QStringLiteral("X"));
    QTest::keyClick(area, Qt::Key_Backspace);
    QTest::keyClick(area, Qt::Key_Backspace);
    QCOMPARE(bytesOf(*area), QByteArray("bc def\r\ngh"));
    const QList<QByteArray> expected = {"aXbc def\r\ngh", "abc def\r\ngh", "abc def", ""};
    for (const QByteArray &state : expected) {
        QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(bytesOf(*area), state);
    }
    QTest::keyClick(area, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(bytesOf(*area), QByteArray("abc def"));
}

void TestEditorArea::inputMethodCommitsThroughTheGate_data()
{
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("dead key then letter") << QStringLiteral("´") << QStringLiteral("é") << QByteArray("a\xe9" "b\r\nc");
    QTest::newRow("compose outside the code page") << QStringLiteral("ş") << QStringLiteral("ş")
                                                    << QByteArray("a&#351;b\r\nc");
    QTest::newRow("commit with a line break") << QString() << QStringLiteral("x\ny") << QByteArray("ax\r\nyb\r\nc");
}

void TestEditorArea::inputMethodCommitsThroughTheGate()
{
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QByteArray, after);
    load(*area, "ab\r\nc");
    area->setSelection(1, 1);
    if (!preedit.isEmpty()) {
        QInputMethodEvent composing(preedit, {{QInputMethodEvent::Cursor, int(preedit.size()), 1, {}}});
        QApplication::sendEvent(area, &composing);
        area->viewport()->repaint(); // the preedit is laid out and drawn, not stored
        QCOMPARE(bytesOf(*area), QByteArray("ab\r\nc"));
    }
    QInputMethodEvent done;
    done.setCommitString(commit);
    QApplication::sendEvent(area, &done);
    QCOMPARE(bytesOf(*area), after);
    QCOMPARE(area->caret(), qsizetype(after.indexOf('b')));
}

void TestEditorArea::inputMethodSeesTheCaretsLine()
{
    load(*area, "um\r\ndois tres\r\nfim");
    area->setSelection(6, 9);
    const QWidget *widget = area; // as the input method asks
    QVERIFY(area->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(widget->inputMethodQuery(Qt::ImEnabled).toBool(), true);
    QCOMPARE(widget->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("dois tres"));
    QCOMPARE(widget->inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
    QCOMPARE(widget->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 2);
    QCOMPARE(widget->inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("is "));
    const QRect caret = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(caret.topLeft(), area->cursorRectAt(9).translated(area->viewport()->pos()).topLeft());
}

void TestEditorArea::accessibleTextCountsABreakAsOne_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all") << 0 << 11 << QStringLiteral("ab\ncd\n\nef\u00a0€");
    QTest::newRow("break and after") << 2 << 4 << QStringLiteral("\nc");
    QTest::newRow("two breaks") << 5 << 7 << QStringLiteral("\n\n");
    QTest::newRow("last line") << 7 << 9 << QStringLiteral("ef");
    QTest::newRow("special characters") << 9 << 12 << QStringLiteral("\u00a0€");
}

void TestEditorArea::accessibleTextCountsABreakAsOne()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    load(*area, "ab\r\ncd\r\n\r\nef\xa0\x80");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(area);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 11);
    QCOMPARE(text->text(start, end), expected);
    int lineStart = -1;
    int lineEnd = -1;
    QCOMPARE(text->textAtOffset(4, QAccessible::LineBoundary, &lineStart, &lineEnd), QStringLiteral("cd\n"));
    QCOMPARE(lineStart, 3);
    QCOMPARE(lineEnd, 6);
}

void TestEditorArea::accessibleSelectionBothWays()
{
    load(*area, "ab\r\ncd\r\n\r\nef");
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(area)->textInterface();
    text->setSelection(0, 7, 3); // backwards: the caret at the second offset
    QCOMPARE(area->anchor(), qsizetype(10));
    QCOMPARE(area->caret(), qsizetype(4));
    QCOMPARE(text->cursorPosition(), 3);
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 3);
    QCOMPARE(end, 7);

    area->setSelection(1, 8); // made in the area, read through the interface
    text->selection(0, &start, &end);
    QCOMPARE(start, 1);
    QCOMPARE(end, 6);
    QCOMPARE(text->cursorPosition(), 6);
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), 6);
    text->setCursorPosition(9);
    QCOMPARE(area->caret(), qsizetype(12));
}

void TestEditorArea::accessibleEditsAreGatedAndUndoable()
{
    load(*area, "ab\r\ncd");
    QAccessibleEditableTextInterface *edit = QAccessible::queryAccessibleInterface(area)->editableTextInterface();
    QVERIFY(edit);
    edit->insertText(3, QStringLiteral("X\nY"));
    QCOMPARE(bytesOf(*area), QByteArray("ab\r\nX\r\nYcd"));
    edit->replaceText(0, 2, QStringLiteral("😀"));
    QCOMPARE(bytesOf(*area), QByteArray("&#128512;\r\nX\r\nYcd"));
    edit->deleteText(9, 12);
    QCOMPARE(bytesOf(*area), QByteArray("&#128512;Ycd"));
    area->undo();
    QCOMPARE(bytesOf(*area), QByteArray("&#128512;\r\nX\r\nYcd"));
    area->undo();
    QCOMPARE(bytesOf(*area), QByteArray("ab\r\nX\r\nYcd"));
    area->undo();
    QCOMPARE(bytesOf(*area), QByteArray("ab\r\ncd"));

    // The whole value set at once: line breaks of any kind become CR LF.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(area);
    accessible->setText(QAccessible::Value, QStringLiteral("x\r\ny\nz\r\u00a0"));
    QCOMPARE(bytesOf(*area), QByteArray("x\r\ny\r\nz\r\n\xa0"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("x\ny\nz\n\u00a0"));
    area->undo();
    QCOMPARE(bytesOf(*area), QByteArray("ab\r\ncd"));
}

QTEST_MAIN(TestEditorArea)
#include "tst_editor_area.moc"
