// The editing area's indentation keys (Enter that keeps a line's indentation, Tab and Shift+Tab by
// the page's unit) and its line-number margin, through real key and mouse events.

#include "editor/LineNumberMargin.h"
#include "editor/TextArea.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A text with `|` for the caret, or `[` and `]` for the anchor and the caret (either order).
struct Marked
{
    QString text;
    // Both positions count characters of the stripped text, where a break is two, so `a\n|b` gives
    // 3.
    qsizetype anchor;
    qsizetype caret;
};

// The text must carry either one bar or both brackets, and none of the three characters as content
// of its own. With neither kind of mark, the searches give -1 and the last branch would return
// positions that mean nothing.
Marked unmarked(QString text)
{
    // Breaks are widened before the marks are looked up; otherwise each break ahead of a mark
    // would leave its position one short.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) {
        text.remove(bar, 1);
        return {text, bar, bar};
    }
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    // The later mark is removed first, so the earlier index still holds. `x[yz]w` has its brackets
    // at 1 and 4 and gives `xyzw`, with the anchor at 1 and the caret at 4 - 1 = 3.
    if (open < close) {
        text.remove(close, 1);
        text.remove(open, 1);
        return {text, open, close - 1};
    }
    // The caret comes first here, so the anchor is the one that shifts: `x]yz[w` gives the anchor
    // at 4 - 1 = 3 and the caret at 1.
    text.remove(open, 1);
    text.remove(close, 1);
    return {text, open - 1, close};
}

// The reverse of unmarked(): a test compares text, selection and the selection's direction in one
// string.
QString marked(const editor::TextArea &area)
{
    QString text = area.text(0, area.length());
    if (area.anchor() == area.caret()) {
        text.insert(area.caret(), u'|');
    } else if (area.anchor() < area.caret()) {
        // The higher position gets its mark first, as an insertion at the lower one would push it
        // along.
        text.insert(area.caret(), u']');
        text.insert(area.anchor(), u'[');
    } else {
        text.insert(area.anchor(), u'[');
        text.insert(area.caret(), u']');
    }
    // Breaks are narrowed last because the positions count both their characters. A caret between
    // `\r` and `\n` would keep that pair from being replaced, and the comparison would fail.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The selection is set after the load, since its positions belong to the new text. Tests that
// expect no undo left after one undo() also rely on the load not being a step itself.
void loadMarked(editor::TextArea &area, const QString &text)
{
    const Marked page = unmarked(text);
    area.load(editor::TextStore::fromText(page.text));
    area.setSelection(page.anchor, page.caret);
}

// Pixels of a margin's row that are not its background.
int inkIn(const QImage &image, int top, int height, const QColor &background)
{
    // The row is clipped to the picture, so a height reaching past the bottom is allowed. A row
    // wholly outside counts 0, the same as an empty one.
    int ink = 0;
    for (int y = qMax(0, top); y < qMin(image.height(), top + height); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixelColor(x, y) != background;
    }
    return ink;
}

// Counts the paint events a widget gets.
struct PaintCount : QObject
{
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
    int count = 0;
};

} // namespace

// Each test function, and each row of a data-driven one, gets a new window from init(), so the
// area starts with its default settings and an empty undo history. Some tests depend on this and
// check a default without setting it.
class TestEditorIndent : public QObject
{
    Q_OBJECT

    QWidget *window = nullptr;
    editor::TextArea *area = nullptr;
    QLineEdit *before = nullptr;
    QLineEdit *after = nullptr;

private slots:
    void init()
    {
        // Something to move the focus to on either side of the area.
        window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        // The three are created in the order the focus is to travel, as Qt's tab chain follows the
        // order of construction: Tab from the area leads to `after`, Shift+Tab to `before`.
        before = new QLineEdit(window);
        area = new editor::TextArea(window);
        after = new QLineEdit(window);
        layout->addWidget(before);
        layout->addWidget(area);
        layout->addWidget(after);
        QFont font = area->font();
        // A fixed size in pixels, which marginWidthFollowsTheLineCount() later doubles to 22.
        font.setPixelSize(11);
        area->setFont(font);
        window->resize(300, 260);
        window->show();
        // hasFocus() is true only in an active window, so the focus tests need this as well as
        // setFocus().
        window->activateWindow();
        area->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // The window owns the layout and the three children, so deleting it is enough.
    void cleanup() { delete window; }

    void enter_data();
    void enter();
    void enterAndItsIndentationAreOneUndoStep();
    void tab_data();
    void tab();
    void tabOverLinesIsOneUndoStepWithItsSelection_data();
    void tabOverLinesIsOneUndoStepWithItsSelection();
    void shiftTabWithNothingToTakeOffMakesNoStep();
    void ctrlTabMovesTheFocus();
    void tabMovesTheFocusWhenOff();
    void marginIsAbsentUntilShown();
    void marginWidthFollowsTheLineCount();
    void marginOffLeavesTheAreaAsItWas();
    void marginNumbersFirstRowsOnly();
    void marginShowsTheCaretsLineInBold();
    void marginClickSelectsTheLine();
    void wheelOverTheMarginScrolls();
};

void TestEditorIndent::enter_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tab") << true << "<ul>\n\t<li>um|</ul>" << "<ul>\n\t<li>um\n\t|</ul>";
    QTest::newRow("spaces and tabs") << true << "  \t  <b>x|</b>" << "  \t  <b>x\n  \t  |</b>";
    QTest::newRow("no indentation") << true << "<p>um|</p>" << "<p>um\n|</p>";
    QTest::newRow("middle of the text") << true << "    ab|cd\nx" << "    ab\n    |cd\nx";
    // Only the blanks before the caret are repeated: two tabs are copied, and the third, already
    // after the caret, follows them on the new line.
    QTest::newRow("caret inside the blanks") << true << "\t\t|\tx" << "\t\t\n\t\t|\tx";
    // With no blanks before the caret nothing is copied, and the line's own two tabs move down
    // unchanged.
    QTest::newRow("caret at the line's start") << true << "a\n|\t\tx" << "a\n\n|\t\tx";
    // The blanks of the line left behind stay; they are not trimmed.
    QTest::newRow("line of blanks only") << true << "a\n    |" << "a\n    \n    |";
    QTest::newRow("the line of the caret, not the one above") << true << "\tone\ntwo|" << "\tone\ntwo\n|";
    QTest::newRow("selection replaced") << true << "\t<p>[abc]</p>" << "\t<p>\n\t|</p>";
    // The indentation comes from the line where the selection starts, here two spaces, and not
    // from the two tabs of the line where it ends.
    QTest::newRow("selection over lines: the first line's blanks")
        << true << "  a[b\n\t\tc]d" << "  a\n  |d";
    QTest::newRow("off") << false << "<ul>\n\t<li>um|</ul>" << "<ul>\n\t<li>um\n|</ul>";
    QTest::newRow("off, blanks") << false << "    ab|" << "    ab\n|";
}

void TestEditorIndent::enter()
{
    QFETCH(bool, on);
    QFETCH(QString, page);
    QFETCH(QString, expected);
    area->setAutoIndent(on);
    loadMarked(*area, page);
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(marked(*area), expected);
}

void TestEditorIndent::enterAndItsIndentationAreOneUndoStep()
{
    area->setAutoIndent(true);
    loadMarked(*area, "<ul>\n\t\t<li>x|");
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(marked(*area), QStringLiteral("<ul>\n\t\t<li>x\n\t\t|"));
    area->undo();
    QCOMPARE(marked(*area), QStringLiteral("<ul>\n\t\t<li>x|"));
    // Nothing left to undo shows that the break and the copied tabs went in as a single step.
    QVERIFY(!area->canUndo());
    area->redo();
    QCOMPARE(marked(*area), QStringLiteral("<ul>\n\t\t<li>x\n\t\t|"));
}

// The unit is taken from the page's own indentation, so each page holds an indented line unless
// the row is about having none. Without a selection over several lines, Tab puts one unit at the
// caret; over several, it puts one at the start of each line.
void TestEditorIndent::tab_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tab page") << true << "<ul>\n\t<li>a\n|" << false << "<ul>\n\t<li>a\n\t|";
    QTest::newRow("two-space page") << true << "<ul>\n  <li>a\n  |" << false << "<ul>\n  <li>a\n    |";
    QTest::newRow("four-space page") << true << "a\n    b\n|c" << false << "a\n    b\n    |c";
    QTest::newRow("page with no indentation takes a tab") << true << "<p>a</p>|" << false << "<p>a</p>\t|";
    // The unit here is two spaces, from the line `  b`, and it takes the place of `yz`.
    QTest::newRow("selection in one line replaced") << true << "a\n  b\nx[yz]w" << false << "a\n  b\nx  |w";
    // A selection that starts at a line's start stays there, so the first line's new tab falls
    // inside it.
    QTest::newRow("three lines") << true << "<ul>\n[<li>a\n<li>b\n<li>c]\n</ul>" << false
                                 << "<ul>\n[\t<li>a\n\t<li>b\n\t<li>c]\n</ul>";
    // The caret stays ahead of the anchor: indenting must not turn the selection round.
    QTest::newRow("three lines, caret first") << true << "x\n  y\n<li>]a\n<li>b\n<li>[c" << false
                                              << "x\n  y\n  <li>]a\n  <li>b\n  <li>[c";
    QTest::newRow("selection ending at a line's start leaves that line") << true << "[a\nb\n]c" << false
                                                                           << "[\ta\n\tb\n]c";
    // No letter is selected, but the selection touches two lines, so it is indented and not
    // replaced. The second line is left alone because the selection ends at its start.
    QTest::newRow("selection over a break only") << true << "a[\n]b" << false << "\ta[\n]b";
    QTest::newRow("empty lines stay empty") << true << "[a\n\nb]" << false << "[\ta\n\n\tb]";
    // A line with nothing to take off, such as the third, does not stop the others from moving
    // back.
    QTest::newRow("back over three lines, tabs") << true << "[\t<li>a\n\t\t<li>b\n<li>c]" << true
                                                 << "[<li>a\n\t<li>b\n<li>c]";
    // The unit is two spaces: `c` goes from four to two, `d` loses the only one it has, and `e`
    // gives up its tab as one unit.
    QTest::newRow("back by the page's spaces") << true << "a\n  b\n[    c\n d\n\te]" << true
                                               << "a\n  b\n[  c\nd\ne]";
    // On a tab page, spaces are taken off too: of the ten, eight go and two stay.
    QTest::newRow("back, a tab page's spaces") << true << "a\n\tb\n[          c]" << true << "a\n\tb\n[  c]";
    QTest::newRow("back without a selection") << true << "a\n\t\tb|c" << true << "a\n\tb|c";
    // The unit comes off the start of the line and not from beside the caret: the two leading
    // spaces go, the tab stays, and the caret keeps its place after it.
    QTest::newRow("back with the caret in the blanks") << true << "a\n  \t|  b" << true << "a\n\t|  b";
    // The caret is already at the line's start and must not slip back onto the line above.
    QTest::newRow("back, caret at the start stays") << true << "a\n|\tb" << true << "a\n|b";
    QTest::newRow("off: Tab inserts nothing") << false << "<ul>\n\t<li>a\n|" << false << "<ul>\n\t<li>a\n|";
    QTest::newRow("off: Shift+Tab takes nothing") << false << "[\ta\n\tb]" << true << "[\ta\n\tb]";
}

void TestEditorIndent::tab()
{
    QFETCH(bool, on);
    QFETCH(QString, page);
    QFETCH(bool, shift);
    QFETCH(QString, expected);
    area->setTabIndents(on);
    loadMarked(*area, page);
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
    if (shift)
        QTest::keyClick(area, Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(area, Qt::Key_Tab);
    QCOMPARE(marked(*area), expected);
}

void TestEditorIndent::tabOverLinesIsOneUndoStepWithItsSelection_data()
{
    QTest::addColumn<bool>("shift");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

void TestEditorIndent::tabOverLinesIsOneUndoStepWithItsSelection()
{
    QFETCH(bool, shift);
    area->setTabIndents(true);
    // Each selected line has exactly one tab, so both directions change all three: Tab makes it
    // two, Shift+Tab leaves none. The selection starts and ends inside lines, so both of its ends
    // have to move with their text.
    const QString page = QStringLiteral("<ul>\n\t<li>[a\n\t<li>b\n\t<li>c]\n</ul>");
    loadMarked(*area, page);
    QTest::keyClick(area, shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
    const QString changed = marked(*area);
    QCOMPARE(changed, shift ? QStringLiteral("<ul>\n<li>[a\n<li>b\n<li>c]\n</ul>")
                            : QStringLiteral("<ul>\n\t\t<li>[a\n\t\t<li>b\n\t\t<li>c]\n</ul>"));
    area->undo();
    QCOMPARE(marked(*area), page);
    QVERIFY(!area->canUndo());
    area->redo();
    QCOMPARE(marked(*area), changed);
}

void TestEditorIndent::shiftTabWithNothingToTakeOffMakesNoStep()
{
    area->setTabIndents(true);
    loadMarked(*area, "[a\nb]");
    QTest::keyClick(area, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(marked(*area), QStringLiteral("[a\nb]"));
    // A key that changes nothing must add no empty step to the history, nor mark the text as
    // modified.
    QVERIFY(!area->canUndo());
    QVERIFY(!area->isModified());
}

void TestEditorIndent::ctrlTabMovesTheFocus()
{
    area->setTabIndents(true);
    loadMarked(*area, "a|");
    QTest::keyClick(area, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(after->hasFocus());
    // The focus has gone to `after`, so it is brought back before trying the other direction.
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(before->hasFocus());
    QCOMPARE(marked(*area), QStringLiteral("a|"));
    // Tab itself stays in the area.
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Tab);
    QVERIFY(area->hasFocus());
    QCOMPARE(marked(*area), QStringLiteral("a\t|"));
}

// setTabIndents() is not called: the area is new, and this also checks that Tab moves the focus by
// default.
void TestEditorIndent::tabMovesTheFocusWhenOff()
{
    loadMarked(*area, "a|");
    QTest::keyClick(area, Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(before->hasFocus());
    QCOMPARE(marked(*area), QStringLiteral("a|"));
}

void TestEditorIndent::marginIsAbsentUntilShown()
{
    QVERIFY(!area->lineNumbersShown());
    // The margin does not exist until it is first shown, so a lookup made before that finds
    // nothing.
    QVERIFY(!area->findChild<editor::LineNumberMargin *>());
    QCOMPARE(area->viewport()->geometry().left(), area->contentsRect().left());
    area->setLineNumbersShown(true);
    auto *margin = area->findChild<editor::LineNumberMargin *>();
    QVERIFY(margin);
    QVERIFY(margin->isVisible());
    QCOMPARE(margin->objectName(), QStringLiteral("MargemNumerosLinha"));
    // QRect::right() is the last column inside the rectangle, so adding one gives the column where
    // the viewport must begin, with no gap or overlap.
    QCOMPARE(margin->geometry().right() + 1, area->viewport()->geometry().left());
    QCOMPARE(margin->height(), area->viewport()->height());
}

void TestEditorIndent::marginWidthFollowsTheLineCount()
{
    area->setLineNumbersShown(true);
    auto *margin = area->findChild<editor::LineNumberMargin *>();
    const int two = margin->widthFor(2);
    QCOMPARE(margin->width(), two); // one line: two digits' room at least
    // The loop adds 999 breaks, and the empty line after the last one is the thousandth.
    QString lines;
    for (int line = 1; line < 1000; ++line)
        lines += QStringLiteral("x\r\n");
    area->load(editor::TextStore::fromText(lines)); // 1000 lines
    QCOMPARE(margin->width(), margin->widthFor(4));
    QVERIFY(margin->widthFor(4) > two);
    QCOMPARE(area->viewport()->geometry().left(), area->contentsRect().left() + margin->widthFor(4));
    area->setSelection(area->length(), area->length());
    QTest::keyClick(area, Qt::Key_Backspace);
    QTest::keyClick(area, Qt::Key_Backspace); // 999 lines
    QCOMPARE(margin->width(), margin->widthFor(3));
    // One undo is enough to bring the thousandth line back, and the margin must widen again with
    // it.
    area->undo();
    QCOMPARE(margin->width(), margin->widthFor(4));
    // The zoom's font is the margin's too.
    QFont larger = area->font();
    // Twice the size that init() sets, so four digits now need more than double the room two
    // digits took before.
    larger.setPixelSize(22);
    area->setFont(larger);
    QCOMPARE(margin->width(), margin->widthFor(4));
    QVERIFY(margin->widthFor(4) > two * 2);
}

void TestEditorIndent::marginOffLeavesTheAreaAsItWas()
{
    area->load(editor::TextStore::fromText(u"<ul>\r\n\t<li>um\r\n</ul>\r\n"));
    area->setSelection(5, 5);
    const QRect viewport = area->viewport()->geometry();
    const QImage plain = area->grab().toImage();
    area->setLineNumbersShown(true);
    // These two checks give the later ones their worth: if showing the margin changed nothing,
    // hiding it would pass for free.
    QCOMPARE_NE(area->viewport()->geometry(), viewport);
    QCOMPARE_NE(area->grab().toImage(), plain);
    area->setLineNumbersShown(false);
    QCOMPARE(area->viewport()->geometry(), viewport);
    // The hidden margin is still a child of the area, so the lookup finds it; it is only not
    // visible.
    QVERIFY(!area->findChild<editor::LineNumberMargin *>()->isVisible());
    QCOMPARE(area->grab().toImage(), plain);
}

void TestEditorIndent::marginNumbersFirstRowsOnly()
{
    // Line 1 wraps over several rows; line 2 is short.
    area->load(editor::TextStore::fromText(QString(300, u'x') + QStringLiteral("\r\ny")));
    area->setLineNumbersShown(true);
    const std::vector<editor::TextArea::ScreenRow> rows = area->screenRows();
    QVERIFY(rows.size() >= 4);
    QCOMPARE(rows[0].line, 0);
    QVERIFY(rows[0].firstOfLine);
    QVERIFY(!rows[1].firstOfLine);
    // Index of the first row of the second line, whose number is 1 as lines count from 0. The
    // search stops at the end of the rows, and the check after it guards the indexing that
    // follows.
    qsizetype second = 1;
    while (second < qsizetype(rows.size()) && rows[size_t(second)].line == 0)
        ++second;
    QVERIFY(second < qsizetype(rows.size()));
    QVERIFY(rows[size_t(second)].firstOfLine);
    QCOMPARE(rows[size_t(second)].line, 1);

    auto *margin = area->findChild<editor::LineNumberMargin *>();
    const QImage picture = margin->grab().toImage();
    // The bottom left corner lies below the last row of this short text, so no number is drawn
    // there.
    const QColor background = picture.pixelColor(1, picture.height() - 1);
    const int height = area->rowHeightOnScreen();
    QVERIFY(inkIn(picture, rows[0].top, height, background) > 0);
    for (qsizetype row = 1; row < second; ++row)
        QCOMPARE(inkIn(picture, rows[size_t(row)].top, height, background), 0);
    QVERIFY(inkIn(picture, rows[size_t(second)].top, height, background) > 0);
    // The height overshoots on purpose: inkIn() clips it, so this covers all that lies below the
    // last number.
    QCOMPARE(inkIn(picture, rows[size_t(second)].top + height, picture.height(), background), 0);
}

void TestEditorIndent::marginShowsTheCaretsLineInBold()
{
    // Two lines of the same number of ones: the caret's is drawn wider and darker.
    area->load(editor::TextStore::fromText(QStringLiteral("a\r\n").repeated(10) + QStringLiteral("b")));
    area->setLineNumbersShown(true);
    auto *margin = area->findChild<editor::LineNumberMargin *>();
    const std::vector<editor::TextArea::ScreenRow> rows = area->screenRows();
    const int height = area->rowHeightOnScreen();
    area->setSelection(0, 0);
    QImage picture = margin->grab().toImage();
    const QColor background = picture.pixelColor(1, picture.height() - 1);
    // Each row is compared with itself in two pictures: the first with the caret and then without
    // it, the eleventh the other way round.
    const int firstWithCaret = inkIn(picture, rows[0].top, height, background);
    const int eleventhPlain = inkIn(picture, rows[10].top, height, background);
    // The margin is drawn again when the caret goes to another line.
    PaintCount paints(margin);
    // Paints still pending from the setup are let through before the count is reset, so what is
    // counted afterwards comes from the caret's move.
    QTest::qWait(20);
    paints.count = 0;
    area->setSelection(area->length(), area->length());
    // The repaint arrives through the event loop, hence the wait. It is checked before the next
    // grab, which paints the margin itself and would raise the count.
    QTRY_VERIFY(paints.count > 0);
    picture = margin->grab().toImage();
    QVERIFY(firstWithCaret > inkIn(picture, rows[0].top, height, background));
    QVERIFY(inkIn(picture, rows[10].top, height, background) > eleventhPlain);
}

void TestEditorIndent::marginClickSelectsTheLine()
{
    area->load(editor::TextStore::fromText(u"um\r\ndois\r\ntr\u00eas"));
    area->setLineNumbersShown(true);
    auto *margin = area->findChild<editor::LineNumberMargin *>();
    const std::vector<editor::TextArea::ScreenRow> rows = area->screenRows();
    const int middle = area->rowHeightOnScreen() / 2;
    // The focus starts elsewhere, so the click has to bring it to the area.
    before->setFocus();
    QTest::mouseClick(margin, Qt::LeftButton, {}, QPoint(margin->width() / 2, rows[1].top + middle));
    QVERIFY(area->hasFocus());
    // `um` and its break take positions 0 to 3, so the second line starts at 4; `dois` and its
    // break are six more, up to 10.
    QCOMPARE(area->selectionStart(), 4);
    QCOMPARE(area->selectionEnd(), 10); // "dois" with its break
    // The last line has no break: to the end of the text.
    QTest::mouseClick(margin, Qt::LeftButton, {}, QPoint(margin->width() / 2, rows[2].top + middle));
    QCOMPARE(area->selectionStart(), 10);
    QCOMPARE(area->selectionEnd(), area->length());
    // A drag from line 3 up to line 1 selects the three, the caret at the top.
    QTest::mousePress(margin, Qt::LeftButton, {}, QPoint(2, rows[2].top + middle));
    // The move carries the left button as held and none as just pressed, which is how a drag
    // reaches a widget.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, rows[0].top + middle), margin->mapToGlobal(QPointF(2, rows[0].top + middle)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(margin, &move);
    QTest::mouseRelease(margin, Qt::LeftButton, {}, QPoint(2, rows[0].top + middle));
    QCOMPARE(area->anchor(), area->length());
    QCOMPARE(area->caret(), 0);
}

void TestEditorIndent::wheelOverTheMarginScrolls()
{
    area->load(editor::TextStore::fromText(QStringLiteral("linha\r\n").repeated(200)));
    area->setLineNumbersShown(true);
    auto *margin = area->findChild<editor::LineNumberMargin *>();
    QCOMPARE(area->topPosition(), 0);
    const QPointF at(margin->width() / 2, margin->height() / 2);
    // An angle of 120 is one notch of a common wheel, and the minus sign turns it towards the end
    // of the text.
    QWheelEvent wheel(at, margin->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(margin, &wheel);
    // Each line fits in one row, so three rows down is the start of the line with index 3,
    // position 21 at seven characters a line.
    QCOMPARE(area->topPosition(), area->store().lineStart(3)); // three rows a notch
}

QTEST_MAIN(TestEditorIndent)
#include "tst_editor_indent.moc"
