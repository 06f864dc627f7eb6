// The page's indentation unit: the rule as a plain function over text, and the bounded head of a
// store that it is applied to; and the indentation a line has up to a position.

#include "editor/Indentation.h"

#include <QTest>

using editor::indentationStep;
using editor::indentationUnit;
using editor::pageIndentation;

// The cases go from the rule to its uses: indentationStep weighs a whole text, pageIndentation the
// head of a store, and indentationUnit gives the caller's fallback where the page yields no step.
// Each _data method fills the rows for the test that shares its name.
class TestIndentation : public QObject
{
    Q_OBJECT

private slots:
    void stepOfText_data();
    void stepOfText();
    void unitFallsBackWhenNone();
    void storeLooksOnlyAtItsFirstLines();
    void storeLooksOnlyAtItsFirstCharacters();
    void indentationAtAPosition_data();
    void indentationAtAPosition();
};

// A step is what a line adds to the indentation of the nearest line above that is not blank, and
// the step met most often wins. Break style does not matter, nor does a missing break at the end.
void TestIndentation::stepOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("step"); // "none" where the page has no step

    QTest::newRow("empty") << QString() << "none";
    QTest::newRow("flat page") << "<p>um</p>\r\n<p>dois</p>\r\n" << "none";
    QTest::newRow("tabs") << "<ul>\r\n\t<li>a\r\n\t<li>b\r\n\t\t<b>c</b>\r\n</ul>\r\n" << "\t";
    QTest::newRow("two spaces")
        << "<html>\r\n  <body>\r\n    <ul>\r\n      <li>x\r\n    </ul>\r\n  </body>\r\n</html>" << "  ";
    QTest::newRow("four spaces") << "<ul>\r\n    <li>a\r\n        <b>b</b>\r\n    <li>c\r\n</ul>" << "    ";
    QTest::newRow("one space") << "<pre>\r\n <b>x</b>\r\n</pre>" << " ";
    // Counted by jumps: a to b, b to c and f to g each add two spaces, d to e adds four, so two
    // wins by three to one.
    QTest::newRow("two spaces most common, one jump of four")
        << "a\r\n  b\r\n    c\r\nd\r\n    e\r\nf\r\n  g\r\n" << "  ";
    // One step of each kind: on a tie the tab wins over spaces, and in the next row the smaller
    // width wins although the wider one comes first.
    QTest::newRow("tab ties with spaces") << "a\r\n\tb\r\nc\r\n  d\r\n" << "\t";
    QTest::newRow("two ties with four") << "a\r\n    b\r\nc\r\n  d\r\n" << "  ";
    QTest::newRow("spaces outnumber tabs") << "a\r\n\tb\r\nc\r\n  d\r\ne\r\n  f\r\n" << "  ";
    // Twelve spaces at once count as alignment, while the eight of the next row still count as a
    // step. The rows leave open where between them the limit lies.
    QTest::newRow("deep alignment is no step") << "<img src=x\r\n            alt=y>\r\n" << "none";
    QTest::newRow("eight spaces are a step") << "a\r\n        b\r\n" << "        ";
    // The line of three spaces is passed over, so li is measured against ul and b against li, two
    // spaces each time.
    QTest::newRow("blank lines between") << "<ul>\r\n\r\n   \r\n  <li>a\r\n\r\n    <b>\r\n" << "  ";
    QTest::newRow("blank line of spaces is no step") << "a\r\n        \r\nb\r\n" << "none";
    QTest::newRow("tabs and spaces mixed in one step") << "a\r\n \tb\r\n" << "none";
    // Shared leading tabs are taken off before the rest is measured: c and e each add two spaces,
    // against a single tab step at b.
    QTest::newRow("spaces after the tabs of the line above") << "a\r\n\tb\r\n\t  c\r\n\t  d\r\n\t    e\r\n" << "  ";
    // The first line is measured from no indentation, which gives the eight; the moves from eight
    // to four and from four to none add nothing.
    QTest::newRow("going out is no step") << "        a\r\n    b\r\nc\r\n" << "        ";
    QTest::newRow("first line indented") << "\tonly\r\n" << "\t";
    QTest::newRow("LF breaks") << "a\n  b\n    c\n" << "  ";
    QTest::newRow("CR breaks") << "a\r\tb\r\t\tc\r" << "\t";
    QTest::newRow("no break after the last line") << "a\r\n   b" << "   ";
}

void TestIndentation::stepOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, step);
    const std::optional<QString> found = indentationStep(text);
    // A missing step becomes the word used in the rows; a real step consists of blanks, so the two
    // cannot be confused.
    QCOMPARE(found.value_or(QStringLiteral("none")), step);
}

void TestIndentation::unitFallsBackWhenNone()
{
    const auto flat = editor::TextStore::fromText(u"<table>\r\n<tr><td>x</td></tr>\r\n</table>\r\n");
    QCOMPARE(pageIndentation(flat), std::nullopt);
    QCOMPARE(indentationUnit(flat, u"  "), QStringLiteral("  "));
    QCOMPARE(indentationUnit(flat, u"\t"), QStringLiteral("\t"));

    const auto tabbed = editor::TextStore::fromText(u"<ul>\r\n\t<li>a</li>\r\n</ul>\r\n");
    QCOMPARE(indentationUnit(tabbed, u"  "), QStringLiteral("\t"));
    // An empty store has no step either and takes the fallback.
    QCOMPARE(indentationUnit(editor::TextStore(), u"  "), QStringLiteral("  "));
}

void TestIndentation::storeLooksOnlyAtItsFirstLines()
{
    // Tab steps in the head, more space steps after it: the head decides.
    QString text;
    // Each pass adds two lines, hence the stride of two: the loop fills at least the whole head,
    // with one tab step per pair.
    for (qsizetype line = 0; line < editor::kIndentationHeadLines; line += 2)
        text += QStringLiteral("a\r\n\tb\r\n");
    // Built before the space steps are appended, so it holds the tab lines alone.
    const auto tabsOnly = editor::TextStore::fromText(text);
    for (int line = 0; line < 20000; ++line)
        text += QStringLiteral("a\r\n  b\r\n");
    const auto store = editor::TextStore::fromText(text);
    QCOMPARE(pageIndentation(tabsOnly), QStringLiteral("\t"));
    QCOMPARE(pageIndentation(store), QStringLiteral("\t"));
    QCOMPARE(indentationStep(text), QStringLiteral("  ")); // the whole text would say otherwise
}

void TestIndentation::storeLooksOnlyAtItsFirstCharacters()
{
    // One long unindented line fills the head; the indentation after it is not seen.
    const QString text = QString(editor::kIndentationHeadLength, u'x') + QStringLiteral("\r\na\r\n  b\r\n");
    // The run of x is exactly as long as the head, so even its line break falls outside.
    QCOMPARE(pageIndentation(editor::TextStore::fromText(text)), std::nullopt);
    QCOMPARE(indentationStep(text), QStringLiteral("  "));
}

void TestIndentation::indentationAtAPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("blanks");

    // Position 12 lies just before the x, past the tag; the answer is still the two tabs at 6 and
    // 7, because it ends at the first character that is not a blank.
    QTest::newRow("tabs") << "<ul>\r\n\t\t<li>x" << 12 << "\t\t";
    QTest::newRow("spaces and tabs") << "a\r\n \t  b" << 8 << " \t  ";
    QTest::newRow("none") << "a\r\nbc" << 5 << "";
    QTest::newRow("up to the position only") << "\t\t\tx" << 2 << "\t\t";
    QTest::newRow("at the line's start") << "a\r\n\tb" << 3 << "";
    // Position 9 is the end of the text, on the line that starts at 6; the tab at 0 belongs to the
    // line above.
    QTest::newRow("its own line, not the one above") << "\tone\r\ntwo" << 9 << "";
    QTest::newRow("a line of blanks only") << "a\r\n    " << 7 << "    ";
    // Longer than a piece read at a time.
    QTest::newRow("long indentation") << QString(1000, u' ') + QStringLiteral("x") << 1001 << QString(1000, u' ');
    QTest::newRow("empty text") << "" << 0 << "";
}

void TestIndentation::indentationAtAPosition()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, blanks);
    QCOMPARE(editor::indentationAt(editor::TextStore::fromText(text), position), blanks);
}

QTEST_APPLESS_MAIN(TestIndentation)
#include "tst_indentation.moc"
