// The editing area on its own: keys, mouse, geometry, undo grouping and what assistive technology
// reads and writes through the accessibility interfaces.

#include "core/TextEncoding.h"
#include "codec/Windows1252.h"
#include "editor/AtSpiInsertText.h"
#include "editor/TextArea.h"
#include "editor/TextFormatter.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPainter>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

namespace {

QByteArray bytesOf(const editor::TextArea &area)
{
    return Windows1252::encode(area.text(0, area.length()));
}

void load(editor::TextArea &area, const QByteArray &bytes)
{
    area.load(editor::TextStore::fromWindows1252(bytes));
}

// Where each row of the area's only line starts, read as a person would: End on each row (the
// caret stops before the character where the row wraps), then one step right.
QList<qsizetype> rowStartsOf(editor::TextArea &area)
{
    QList<qsizetype> starts{0};
    for (;;) {
        area.setSelection(starts.last(), starts.last());
        QTest::keyClick(&area, Qt::Key_End);
        if (area.caret() >= area.length() || area.caret() < starts.last()) // a row going back ends the walk
            return starts;
        starts.append(area.caret() + 1);
    }
}

// The same from one layout of the whole line, as the area lays a line out (its margins are 4 px).
QList<qsizetype> wholeLineRowStarts(const editor::TextArea &area)
{
    QTextLayout layout(area.text(0, area.length()), area.font());
    QTextOption option;
    option.setWrapMode(area.wordWrapMode());
    option.setTabStopDistance(80);
    layout.setTextOption(option);
    QList<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(area.viewport()->width() - 8);
        starts.append(row.textStart());
    }
    layout.endLayout();
    return starts;
}

QPoint pointOf(const editor::TextArea &area, qsizetype pos)
{
    const QRect rect = area.cursorRectAt(pos);
    return QPoint(rect.left(), rect.center().y());
}

// Colours every `mark` in the text.
class MarkColour : public editor::TextFormatter
{
public:
    MarkColour(const editor::TextArea &area, QChar mark, const QColor &colour) : m_area(area), m_mark(mark), m_colour(colour) {}
    void setColour(const QColor &colour) { m_colour = colour; }
    QList<QTextLayout::FormatRange> formats(qsizetype start, qsizetype end) override
    {
        QTextCharFormat format;
        format.setForeground(m_colour);
        QList<QTextLayout::FormatRange> result;
        const QString text = m_area.text(start, end);
        for (int i = 0; i < text.size(); ++i) {
            if (text.at(i) == m_mark)
                result.append({i, 1, format});
        }
        return result;
    }

private:
    const editor::TextArea &m_area;
    QChar m_mark;
    QColor m_colour;
};

// Pixels of `image` within `rect` whose colour leans to `hue` (red, green or blue) well past the others.
int pixelsOf(const QImage &image, Qt::GlobalColor hue, const QRect &rect = QRect())
{
    const QRect within = rect.isNull() ? image.rect() : rect & image.rect();
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int own = hue == Qt::red ? c.red() : hue == Qt::green ? c.green() : c.blue();
            const int others = hue == Qt::red ? qMax(c.green(), c.blue())
                             : hue == Qt::green ? qMax(c.red(), c.blue()) : qMax(c.red(), c.green());
            count += own - others > 60;
        }
    }
    return count;
}

// The area with its drop routine in reach: a drag from its own selection needs a real drag to start.
class DropArea : public editor::TextArea
{
public:
    using editor::TextArea::dropText;
};

} // namespace

class TestEditorArea : public QObject
{
    Q_OBJECT

    DropArea *area = nullptr;

private slots:
    void init()
    {
        area = new DropArea;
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
    void scrollBarOfAPageThatFits_data();
    void scrollBarOfAPageThatFits();
    void positionAndPointRoundTrip_data();
    void positionAndPointRoundTrip();
    void rowsNeverPassTheRightEdge();
    void longLineRowsAreThoseOfTheWholeLine_data();
    void longLineRowsAreThoseOfTheWholeLine();
    void farJumpIntoALongLine();
    void mouseSelects();
    void dropFromOutsideGoesThroughTheGate();
    void paintingWhileTheLayoutsRunOverWithADropCaret();
    void clipboardBreaks_data();
    void clipboardBreaks();
    void dropOfTheOwnSelection_data();
    void dropOfTheOwnSelection();
    void typingIsOneStepUntilTheCaretJumps();
    void redoKeysAreTakenFromWindowShortcuts_data();
    void redoKeysAreTakenFromWindowShortcuts();
    void inputMethodCommitsThroughTheGate_data();
    void inputMethodCommitsThroughTheGate();
    void inputMethodSeesTheCaretsLine();
    void composedCharactersJoinTheTypingStep_data();
    void composedCharactersJoinTheTypingStep();
    void accessibleTextCountsABreakAsOne_data();
    void accessibleTextCountsABreakAsOne();
    void accessibleSelectionBothWays();
    void accessibleEditsAreGatedAndUndoable();
    void accessibilityBusInsertLength_data();
    void accessibilityBusInsertLength();
    void formatsDrawnUntilTheyChange();
    void formatsOfASliceFarIntoALine();
    void blinkingDrawsOnlyTheCaret();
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
    QVERIFY(bar->maximum() <= area->store().lineCount() + area->length() / editor::TextArea::kSliceLength);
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

void TestEditorArea::scrollBarOfAPageThatFits_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("fits");
    // The rows an area of the test's size shows, from one made as init() makes it.
    init();
    const int rows = (area->viewport()->height() - 4) / QFontMetrics(area->font()).height();
    cleanup();
    QVERIFY(rows > 3);
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("one short line") << QByteArray("<p>Ol\xe1</p>") << true;
    QTest::newRow("as many lines as rows") << QByteArray("linha\r\n").repeated(rows - 1) + "fim" << true;
    QTest::newRow("ending in a break, as many rows") << QByteArray("linha\r\n").repeated(rows - 1) << true;
    QTest::newRow("one line more than rows") << QByteArray("linha\r\n").repeated(rows) + "fim" << false;
    // Few lines, but one wraps into more rows than the screen has.
    QTest::newRow("a wrapped line past the bottom") << QByteArray("palavra ").repeated(rows * 20) << false;
}

// A page that fits the area has nothing to scroll: the bar shows no range, so no thumb over part of
// its track; one row more and it has one again.
void TestEditorArea::scrollBarOfAPageThatFits()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, fits);
    QScrollBar *bar = area->verticalScrollBar();
    load(*area, text);
    QCOMPARE(bar->maximum() == 0, fits);
    QCOMPARE(bar->value(), 0);
    if (fits) {
        // Lines added to past the bottom give it a range; undoing them takes it away again.
        area->replaceRange(area->length(), area->length(), QStringLiteral("\r\n").repeated(bar->pageStep() + 1));
        QVERIFY(bar->maximum() > 0);
        area->undo();
        QCOMPARE(bar->maximum(), 0);
        // So does a window too low to show it all, until it grows again.
        area->resize(area->width(), 30);
        QCoreApplication::processEvents();
        if (area->store().lineCount() > 2)
            QVERIFY(bar->maximum() > 0);
        area->resize(area->width(), 200);
        QCoreApplication::processEvents();
        QCOMPARE(bar->maximum(), 0);
    } else {
        bar->setValue(bar->maximum());
        QVERIFY(area->topPosition() > 0);
    }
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

void TestEditorArea::longLineRowsAreThoseOfTheWholeLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QList<int>>("edits"); // where a letter is typed, then a blank, then erased
    QByteArray base64;
    for (int i = 0; base64.size() < 100000; ++i)
        base64 += char("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"[(i * 37) % 64]);
    QByteArray mixed;
    for (int i = 0; mixed.size() < 30000; ++i)
        mixed += QByteArray(i % 7 == 0 ? "<a href=\"x.html\">" : "palavra ") + QByteArray(i % 13, 'w') + (i % 5 ? " " : "\t");
    QTest::newRow("words, 100 KB") << QByteArray("ol\xe1 c\xf3" "digo ").repeated(8400) << QList<int>{1023, 50000, 99990};
    QTest::newRow("one run without blanks, 100 KB") << QByteArray("data:image/png;base64,") + base64
                                                     << QList<int>{1024, 2048, 70001};
    QTest::newRow("tags, tabs and long words") << mixed << QList<int>{3, 1030, 20000};
    QTest::newRow("a little over a slice") << QByteArray("abc de ").repeated(150) << QList<int>{1000, 1049};
}

void TestEditorArea::longLineRowsAreThoseOfTheWholeLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QList<int>, edits);
    load(*area, line);
    QCOMPARE(rowStartsOf(*area), wholeLineRowStarts(*area));
    // Typing and erasing anywhere keeps every row as the whole line has it.
    for (const int at : edits) {
        area->setSelection(at, at);
        QTest::keyClicks(area, QStringLiteral("x"));
        QCOMPARE(rowStartsOf(*area), wholeLineRowStarts(*area));
        area->setSelection(at, at);
        QTest::keyClicks(area, QStringLiteral(" "));
        QCOMPARE(rowStartsOf(*area), wholeLineRowStarts(*area));
        area->setSelection(at + 2, at + 2);
        QTest::keyClick(area, Qt::Key_Backspace);
        QTest::keyClick(area, Qt::Key_Backspace);
        QCOMPARE(rowStartsOf(*area), wholeLineRowStarts(*area));
    }
    QCOMPARE(bytesOf(*area), line);
}

// A jump far into a line longer than what is laid out at once from its start: the rows near the
// place are those of the whole line, and walking the line from its start afterwards gives every
// row of the whole line.
void TestEditorArea::farJumpIntoALongLine()
{
    QByteArray line;
    quint32 seed = 7;
    static const char *const words[] = {"a", "de", "tag", "<div>", "class=\"x\"", "palavra", "\xe9", "mais-longa", "1234567890ab"};
    while (line.size() < 1'200'000) {
        seed = seed * 1103515245u + 12345u;
        line += words[(seed >> 16) % 9];
        line += (seed >> 8) % 11 ? " " : "\t";
    }
    load(*area, line);
    const QList<qsizetype> whole = wholeLineRowStarts(*area);

    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(area->caret(), area->length());
    QVERIFY(!area->cursorRectAt(area->length()).isNull());
    // The rows of the last few thousand characters, read from the first of them.
    const auto near = std::lower_bound(whole.begin(), whole.end(), area->length() - 3000);
    QList<qsizetype> seen{*near};
    for (;;) {
        area->setSelection(seen.last(), seen.last());
        QTest::keyClick(area, Qt::Key_End);
        if (area->caret() >= area->length())
            break;
        seen.append(area->caret() + 1);
    }
    QCOMPARE(seen, QList<qsizetype>(near, whole.end()));

    // Typed there, and the rows still those of the whole line.
    area->setSelection(area->length() - 2000, area->length() - 2000);
    QTest::keyClicks(area, QStringLiteral("xyz "));
    const QList<qsizetype> edited = wholeLineRowStarts(*area);
    QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(rowStartsOf(*area), edited);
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

// The layouts kept near the view run over (and are let go) while a row is being painted and the
// drop caret's row, not yet laid out, is looked up: the row being painted must stay whole and the
// picture unchanged. (A layout let go there would be read inside Qt, where the sanitizer build does
// not look, and its memory is seldom reused at once: this makes the case happen, it cannot promise
// to catch a layout held by a bare pointer.)
void TestEditorArea::paintingWhileTheLayoutsRunOverWithADropCaret()
{
    const int lines = 2600; // far more than are kept
    // The drop caret's line wraps to rows of its own, so that a row painted with another line's
    // layout shows.
    const QByteArray text = QByteArray("linha\r\n").repeated(lines - 90) + QByteArray("palavra ").repeated(40)
                            + QByteArray("\r\nlinha").repeated(89);
    load(*area, text);
    // Ten whole rows and half of one more below them, where the drop caret goes.
    const QRect first = area->cursorRectAt(0);
    const int height = first.top() + first.height() * 43 / 4;
    area->resize(area->width(), area->height() - area->viewport()->height() + height);
    QTRY_COMPARE(area->viewport()->height(), height);
    const qsizetype top = qsizetype(lines - 100) * 7;
    QScrollBar *bar = area->verticalScrollBar();
    for (int value = lines - 120; area->topPosition() < top && value <= bar->maximum(); ++value)
        bar->setValue(value);
    QCOMPARE(area->topPosition(), top);
    area->setSelection(top + 7 * 9, top + 7 * 9); // on the last whole row

    QMimeData data;
    data.setText(QStringLiteral("solto"));
    const QPoint below = area->cursorRectAt(top + 7 * 10 + 2).topLeft() + QPoint(0, 2);
    QVERIFY(below.y() < area->viewport()->height());
    QDragEnterEvent enter(below, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &enter);
    QDragMoveEvent move(below, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area->viewport(), &move);
    QVERIFY(move.isAccepted());
    const QImage before = area->viewport()->grab().toImage();

    // A changed preedit lets go of the rows from the caret's on, and one more line above the view
    // is laid out each time: each paint lays out the drop caret's row again while it paints the top
    // row, with one more layout kept than the time before, until they run over there.
    for (int line = 0; line < lines - 100; ++line) {
        const QString preedit = line % 2 ? QStringLiteral("~") : QStringLiteral("^");
        QInputMethodEvent composing(preedit, {{QInputMethodEvent::Cursor, 1, 1, {}}});
        QApplication::sendEvent(area, &composing);
        (void)area->cursorRectAt(qsizetype(line) * 7);
        area->viewport()->repaint();
    }
    QInputMethodEvent cancelled(QString(), {});
    QApplication::sendEvent(area, &cancelled);
    QCOMPARE(area->topPosition(), top);
    QCOMPARE(area->viewport()->grab().toImage(), before);
    QCOMPARE(bytesOf(*area), text);
}

void TestEditorArea::clipboardBreaks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("LF") << QStringLiteral("x\ny") << QByteArray("x\r\ny");
    QTest::newRow("CR") << QStringLiteral("x\ry") << QByteArray("x\r\ny");
    QTest::newRow("CR LF") << QStringLiteral("x\r\ny") << QByteArray("x\r\ny");
    QTest::newRow("LF CR is two breaks") << QStringLiteral("x\n\ry") << QByteArray("x\r\n\r\ny");
    QTest::newRow("breaks at both ends") << QStringLiteral("\r\nx\r") << QByteArray("\r\nx\r\n");
}

void TestEditorArea::clipboardBreaks()
{
    QFETCH(QString, pasted);
    QFETCH(QByteArray, stored);
    load(*area, "ab");
    area->setSelection(1, 1);
    QApplication::clipboard()->setText(pasted);
    area->paste();
    const QByteArray after = QByteArray("a") + stored + "b";
    QCOMPARE(bytesOf(*area), after);

    // Copied out, every break is one LF; pasted back, the same bytes again.
    area->setSelection(1, 1 + stored.size());
    area->copy();
    QString expected = QString::fromLatin1(stored);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(QApplication::clipboard()->text(), expected);
    area->paste();
    QCOMPARE(bytesOf(*area), after);
}

void TestEditorArea::dropOfTheOwnSelection_data()
{
    // "alfa" (9 to 13) of "linha um alfa beta" is dragged and released at `at`.
    QTest::addColumn<int>("at");
    QTest::addColumn<bool>("move");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("selectedFrom");
    const QByteArray same("linha um alfa beta");
    QTest::newRow("move to its start edge") << 9 << true << same << 9;
    QTest::newRow("move inside itself") << 11 << true << same << 9;
    QTest::newRow("move to its end edge") << 13 << true << same << 9;
    QTest::newRow("copy to its end edge") << 13 << false << same << 9;
    QTest::newRow("copy to its start edge") << 9 << false << same << 9;
    QTest::newRow("move one past its end") << 14 << true << QByteArray("linha um  alfabeta") << 10;
    QTest::newRow("move to the text's end") << 18 << true << QByteArray("linha um  betaalfa") << 14;
    QTest::newRow("move one before its start") << 8 << true << QByteArray("linha umalfa  beta") << 8;
    QTest::newRow("move to the text's start") << 0 << true << QByteArray("alfalinha um  beta") << 0;
    QTest::newRow("copy after it") << 18 << false << QByteArray("linha um alfa betaalfa") << 18;
    QTest::newRow("copy before it") << 0 << false << QByteArray("alfalinha um alfa beta") << 0;
}

void TestEditorArea::dropOfTheOwnSelection()
{
    QFETCH(int, at);
    QFETCH(bool, move);
    QFETCH(QByteArray, after);
    QFETCH(int, selectedFrom);
    const QByteArray before("linha um alfa beta");
    load(*area, before);
    area->setSelection(9, 13);
    const bool changed = area->dropText(at, QStringLiteral("alfa"), true, move);
    QCOMPARE(changed, after != before);
    QCOMPARE(bytesOf(*area), after);
    // What was dropped stays selected; a drop that changed nothing keeps the selection.
    QCOMPARE(area->selectionStart(), qsizetype(selectedFrom));
    QCOMPARE(area->selectionEnd(), qsizetype(selectedFrom + 4));
    if (changed) { // one undo step gives back the text
        area->undo();
        QCOMPARE(bytesOf(*area), before);
    }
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

void TestEditorArea::redoKeysAreTakenFromWindowShortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void TestEditorArea::redoKeysAreTakenFromWindowShortcuts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    load(*area, "");
    QTest::keyClicks(area, QStringLiteral("ab"));
    QTest::keyClick(area, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bytesOf(*area), QByteArray());
    // A window's shortcut on the same key would take it if the area did not claim it first.
    QKeyEvent claim(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    claim.ignore();
    QApplication::sendEvent(area, &claim);
    QVERIFY(claim.isAccepted());
    QTest::keyClick(area, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(bytesOf(*area), QByteArray("ab"));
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

void TestEditorArea::composedCharactersJoinTheTypingStep_data()
{
    // Each piece is typed as keys, or, after "~", composed: a dead key's preedit, then the commit.
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QByteArray>("typed");
    QTest::newRow("a word with a dead tilde") << QStringList{QStringLiteral("n"), QStringLiteral("~ã"), QStringLiteral("o")}
                                              << QByteArray("n\xe3o");
    QTest::newRow("only composed letters")
        << QStringList{QStringLiteral("~Á"), QStringLiteral("~Ã"), QStringLiteral("~Ç"), QStringLiteral("~Ê"),
                       QStringLiteral("~À"), QStringLiteral("~Ü")}
        << QByteArray("\xc1\xc3\xc7\xca\xc0\xdc");
    QTest::newRow("composed first, outside the code page")
        << QStringList{QStringLiteral("~ş"), QStringLiteral("ab")} << QByteArray("&#351;ab");
}

void TestEditorArea::composedCharactersJoinTheTypingStep()
{
    QFETCH(QStringList, pieces);
    QFETCH(QByteArray, typed);
    load(*area, "x ");
    area->setSelection(2, 2);
    QTest::keyClicks(area, QStringLiteral("um "));
    QTest::keyClick(area, Qt::Key_Return); // the step before ends at the new line
    for (const QString &piece : pieces) {
        if (piece.startsWith(QLatin1Char('~'))) {
            QInputMethodEvent dead(QStringLiteral("~"), {{QInputMethodEvent::Cursor, 1, 1, {}}});
            QApplication::sendEvent(area, &dead);
            QInputMethodEvent done;
            done.setCommitString(piece.mid(1));
            QApplication::sendEvent(area, &done);
        } else {
            QTest::keyClicks(area, piece);
        }
    }
    QCOMPARE(bytesOf(*area), QByteArray("x um \r\n") + typed);
    area->undo();
    QCOMPARE(bytesOf(*area), QByteArray("x um "));
    area->redo();
    QCOMPARE(bytesOf(*area), QByteArray("x um \r\n") + typed);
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

void TestEditorArea::accessibilityBusInsertLength_data()
{
    // What a screen reader's InsertText(position, text, length) puts in, whichever way it counted.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("inserted");
    const QString text = QStringLiteral("é😀x");
    QTest::newRow("characters") << text << 3 << text;
    QTest::newRow("UTF-16 units") << text << 4 << text;
    QTest::newRow("UTF-8 bytes") << text << 7 << text;
    QTest::newRow("no length (-1)") << text << -1 << text;
    QTest::newRow("two characters of three") << text << 2 << QStringLiteral("é😀");
    QTest::newRow("one character") << text << 1 << QStringLiteral("é");
    QTest::newRow("nothing") << text << 0 << QString();
    const QChar lone(0xD83D);
    QTest::newRow("a lone high surrogate is one character")
        << QStringLiteral("a") + lone + QStringLiteral("b") << 2 << QStringLiteral("a") + lone;
}

void TestEditorArea::accessibilityBusInsertLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, inserted);
    QCOMPARE(editor::atSpiInsertedText(text, length), inserted);
}

// The formatter's colours are drawn; told of a change, the area draws the new ones; a selection
// draws over them; without a formatter nothing is coloured.
void TestEditorArea::formatsDrawnUntilTheyChange()
{
    load(*area, "<p>um XXXX dois</p>\r\ntr\xeas XX quatro\r\nfim");
    MarkColour colours(*area, QLatin1Char('X'), Qt::red);
    area->setFormatter(&colours);
    const auto picture = [&] { return area->viewport()->grab().toImage(); };
    QVERIFY(pixelsOf(picture(), Qt::red) > 0);
    QCOMPARE(pixelsOf(picture(), Qt::green), 0);

    colours.setColour(Qt::green);
    QCOMPARE(pixelsOf(picture(), Qt::green), 0); // not told yet: the colours drawn are kept
    area->formatsChanged(0, area->length());
    QCOMPARE(pixelsOf(picture(), Qt::red), 0);
    const int green = pixelsOf(picture(), Qt::green);
    QVERIFY(green > 0);

    // A selection draws its marks in its own colours, and leaves those beside it as they were.
    QPalette palette = area->palette();
    palette.setColor(QPalette::Highlight, Qt::black);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    area->setPalette(palette);
    QTRY_VERIFY(area->hasFocus() && area->isActiveWindow());
    const QRect firstRow(0, 0, area->viewport()->width(), area->cursorRectAt(0).bottom() + 1);
    const int onFirstRow = pixelsOf(picture(), Qt::green, firstRow);
    QVERIFY(onFirstRow > 0);
    // "<p>u", away from the marks: beside the selection every pixel stays as it was.
    const QImage unselected = picture();
    area->setSelection(0, 4);
    QImage selected = picture();
    QVERIFY(selected != unselected);
    const QRect selection(0, 0, area->cursorRectAt(4).left() + 1, firstRow.height());
    QPainter blank(&selected);
    blank.drawImage(selection, unselected, selection);
    blank.end();
    QCOMPARE(selected, unselected);
    area->setSelection(0, 8); // and two of the four marks
    const int halfSelected = pixelsOf(picture(), Qt::green, firstRow);
    QVERIFY(halfSelected > 0);
    QVERIFY(halfSelected < onFirstRow);
    area->setSelection(0, 18);
    QCOMPARE(pixelsOf(picture(), Qt::green, firstRow), 0);
    QCOMPARE(pixelsOf(picture(), Qt::green), green - onFirstRow);
    area->setSelection(0, 0);
    QCOMPARE(pixelsOf(picture(), Qt::green), green);

    area->setFormatter(nullptr);
    QCOMPARE(pixelsOf(picture(), Qt::green), 0);
}

// Far into a long line, each mark's own place is coloured, and the character after it is not.
void TestEditorArea::formatsOfASliceFarIntoALine()
{
    QByteArray line;
    while (line.size() < 20 * editor::TextArea::kSliceLength)
        line += "palavra Xo outra ";
    load(*area, line);
    MarkColour colours(*area, QLatin1Char('X'), Qt::red);
    area->setFormatter(&colours);
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    const QImage picture = area->viewport()->grab().toImage();
    int checked = 0;
    for (qsizetype pos = area->length() - 1; pos > area->length() - 400; --pos) {
        if (area->text(pos, pos + 1) != QStringLiteral("X"))
            continue;
        const QRect at = area->cursorRectAt(pos);
        const QRect next = area->cursorRectAt(pos + 1);
        if (at.isNull() || next.isNull() || next.top() != at.top())
            continue;
        const QRect mark(at.left() + 1, at.top(), next.left() - at.left() - 1, at.height());
        QVERIFY2(pixelsOf(picture, Qt::red, mark) > 0, qPrintable(QString::number(pos)));
        const QRect after(next.left() + 1, at.top(), area->cursorRectAt(pos + 2).left() - next.left(), at.height());
        QCOMPARE(pixelsOf(picture, Qt::red, after), 0);
        ++checked;
    }
    QVERIFY(checked >= 3);
    QVERIFY(area->length() - area->topPosition() < 2 * editor::TextArea::kSliceLength); // the end is in view
}

// The caret blinks twice a second: each time only its own place is drawn again, and it does show
// and hide there.
void TestEditorArea::blinkingDrawsOnlyTheCaret()
{
    load(*area, "<p>um dois</p>\r\ntr\xeas quatro\r\nfim");
    area->setSelection(17, 17); // after "tr\xeas"
    QTRY_VERIFY(area->hasFocus() && area->isActiveWindow());
    const QRect caret = area->cursorRectAt(17);
    QVERIFY(!caret.isEmpty());

    struct Painted : QObject
    {
        QList<QRect> rects;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                rects.append(static_cast<QPaintEvent *>(event)->rect());
            return QObject::eventFilter(watched, event);
        }
    } painted;
    QTest::qWait(50); // the paint the selection asked for
    area->viewport()->installEventFilter(&painted);
    const QImage first = area->viewport()->grab().toImage();
    painted.rects.clear();
    QTRY_VERIFY_WITH_TIMEOUT(painted.rects.size() >= 2, 3000);
    area->viewport()->removeEventFilter(&painted);
    for (const QRect &rect : painted.rects) {
        QVERIFY2(rect.width() <= 6 && rect.contains(caret.center()), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                             .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
    }
    // Shown in one of the two pictures and hidden in the other, at its place only.
    const QImage second = area->viewport()->grab().toImage();
    const QImage third = (QTest::qWait(QApplication::cursorFlashTime() / 2 + 100), area->viewport()->grab().toImage());
    const QImage other = first == second ? third : second;
    QVERIFY(other != first);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (first.pixel(x, y) != other.pixel(x, y))
                QVERIFY(qAbs(x - caret.x()) <= 2);
        }
    }
}

QTEST_MAIN(TestEditorArea)
#include "tst_editor_area.moc"
