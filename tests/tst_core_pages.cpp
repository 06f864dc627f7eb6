// The modern page's skeleton and the table's markup, byte for byte.

#include "core/Html5Page.h"
#include "core/TableFragment.h"

#include <QTest>

// Feeds table rows to two functions that write HTML and compares what comes back exactly. The
// html5Page rows give a title and a language and check the list of lines and the caret's line and
// column; the tableFragment rows give a size, a header flag and two indentation strings and check
// one text and one caret offset. Each slot ending in _data fills the columns that the slot of the
// same name fetches, so names and types must agree on both sides.
class TestCorePages : public QObject
{
    Q_OBJECT

private slots:
    void html5Page_data();
    void html5Page();
    void tableFragment_data();
    void tableFragment();
};

void TestCorePages::html5Page_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("htmlLine");
    QTest::addColumn<QString>("titleLine");

    // A null title still gives the title element, with nothing between its tags.
    QTest::newRow("empty title") << QString() << QStringLiteral("pt-BR") << QStringLiteral("<html lang=\"pt-BR\">")
                                 << QStringLiteral("  <title></title>");
    QTest::newRow("accents stay as typed") << QStringLiteral("Página de ação") << QStringLiteral("pt-BR")
                                           << QStringLiteral("<html lang=\"pt-BR\">")
                                           << QStringLiteral("  <title>Página de ação</title>");
    // The language lands inside a quoted attribute and goes through the same escaping as the
    // title: x"y<&> becomes x&quot;y&lt;&amp;&gt;. The apostrophes stay as typed.
    QTest::newRow("the four references") << QStringLiteral("a < b > c & \"d\" 'e'") << QStringLiteral("x\"y<&>")
                                         << QStringLiteral("<html lang=\"x&quot;y&lt;&amp;&gt;\">")
                                         << QStringLiteral("  <title>a &lt; b &gt; c &amp; &quot;d&quot; 'e'</title>");
    // The ampersand is escaped without looking at what follows it, so &amp; turns into &amp;amp;
    // and the browser shows what was typed.
    QTest::newRow("a reference typed is escaped too") << QStringLiteral("&amp;") << QStringLiteral("en")
                                                      << QStringLiteral("<html lang=\"en\">")
                                                      << QStringLiteral("  <title>&amp;amp;</title>");
}

void TestCorePages::html5Page()
{
    QFETCH(QString, title);
    QFETCH(QString, language);
    QFETCH(QString, htmlLine);
    QFETCH(QString, titleLine);
    // The leading :: is needed because inside this class the plain name means the test slot, which
    // hides the free function.
    const Html5Page page = ::html5Page(title, language);
    const QStringList expected{
        QStringLiteral("<!DOCTYPE html>"),
        htmlLine,
        QStringLiteral("<head>"),
        QStringLiteral("  <meta charset=\"utf-8\">"),
        QStringLiteral("  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
        titleLine,
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("  "),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    QCOMPARE(page.lines, expected);
    // At the end of the blank line inside <body>.
    QCOMPARE(page.lines.at(page.caretLine - 1), QStringLiteral("<body>"));
    QCOMPARE(page.caretColumn, page.lines.at(page.caretLine).size());
}

void TestCorePages::tableFragment_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("header");
    // indent is what the line holding the table already has, and unit is what one more level adds.
    QTest::addColumn<QString>("indent");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text"); // "|" marks the caret, "\n" each CR LF

    // The header takes one of the rows: two rows with a header leave one for the body.
    QTest::newRow("two by two with a header, two spaces")
        << 2 << 2 << true << QString() << QStringLiteral("  ")
        << QStringLiteral("<table>\n  <thead>\n    <tr><th>|</th><th></th></tr>\n  </thead>\n  <tbody>\n"
                          "    <tr><td></td><td></td></tr>\n  </tbody>\n</table>");
    QTest::newRow("no header") << 2 << 3 << false << QString() << QStringLiteral("  ")
                               << QStringLiteral("<table>\n  <tbody>\n    <tr><td>|</td><td></td><td></td></tr>\n"
                                                 "    <tr><td></td><td></td><td></td></tr>\n  </tbody>\n</table>");
    QTest::newRow("one row, its header: no empty body")
        << 1 << 1 << true << QString() << QStringLiteral("  ")
        << QStringLiteral("<table>\n  <thead>\n    <tr><th>|</th></tr>\n  </thead>\n</table>");
    QTest::newRow("one cell, no header") << 1 << 1 << false << QString() << QStringLiteral("  ")
                                         << QStringLiteral("<table>\n  <tbody>\n    <tr><td>|</td></tr>\n  </tbody>\n</table>");
    // The first line gets no indent. The sections get indent plus one unit, two tabs, the rows
    // three, and the closing tag just the indent, one tab.
    QTest::newRow("a tab page, on a line indented by a tab")
        << 3 << 1 << true << QStringLiteral("\t") << QStringLiteral("\t")
        << QStringLiteral("<table>\n\t\t<thead>\n\t\t\t<tr><th>|</th></tr>\n\t\t</thead>\n\t\t<tbody>\n"
                          "\t\t\t<tr><td></td></tr>\n\t\t\t<tr><td></td></tr>\n\t\t</tbody>\n\t</table>");
    QTest::newRow("four spaces deep, a unit of four")
        << 2 << 1 << false << QStringLiteral("    ") << QStringLiteral("    ")
        << QStringLiteral("<table>\n        <tbody>\n            <tr><td>|</td></tr>\n            <tr><td></td></tr>\n"
                          "        </tbody>\n    </table>");
}

void TestCorePages::tableFragment()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, header);
    QFETCH(QString, indent);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    // Qualified with :: because the slot has the same name.
    const TableFragment fragment = ::tableFragment({rows, columns, header}, indent, unit);
    const qsizetype caret = text.indexOf(QLatin1Char('|'));
    text.remove(caret, 1);
    // The caret offset was taken with one character per break, while the fragment has two. In the
    // first row the mark stands at 30 with two breaks before it, so the expected caret is 32. The
    // count must come before the breaks are replaced.
    const qsizetype breaksBefore = text.left(caret).count(QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QCOMPARE(fragment.text, text);
    QCOMPARE(fragment.caret, caret + breaksBefore);
}

QTEST_GUILESS_MAIN(TestCorePages)
#include "tst_core_pages.moc"
