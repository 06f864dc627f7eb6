// The rules of regular-expression find and replace over a store's runs: line breaks as one
// character, anchors at every line, case, whole words, groups in the replacement, empty matches,
// bad patterns, runs of both kinds cut anywhere, windows that a match crosses or outgrows, and
// random pages against QRegularExpression over the same text with LF breaks.

#include "RunDocument.h"
#include "core/RegexPattern.h"
#include "core/RegexReplacement.h"
#include "core/RegexSearch.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

// Every match as "start-end", as Replace All takes them.
QStringList matches(const RunDocument &document, const RegexPattern &pattern)
{
    // The search is given the length and a run reader made from the document, so the pattern is
    // matched over the runs as they are cut and not over one joined string.
    RegexSearch search(pattern, document.size(), regexRunsOf(document));
    QStringList found;
    // The limit given to next is exclusive and applies to where a match starts. With size + 1 an
    // empty match at the very end still counts, such as 4-4 for the empty pattern on "a", CR LF,
    // "b".
    search.startAt(0);
    while (search.next(document.size() + 1))
        found << QStringLiteral("%1-%2").arg(search.matchStart()).arg(search.matchEnd());
    return found;
}

// Builds the new text beside the document, which stays unchanged, so match positions keep
// referring to the original text. With "ab", an empty pattern and "-", the matches 0-0, 1-1 and
// 2-2 give "-", then "a-", then "b-", which makes "-a-b-".
QString replacedAll(const RunDocument &document, const RegexPattern &pattern, const QString &with)
{
    // The replacement is prepared once against the pattern, because its group numbers and names
    // only have meaning there, and is then expanded for each match.
    const RegexReplacement replacement(with, pattern);
    RegexSearch search(pattern, document.size(), regexRunsOf(document));
    QString result;
    qsizetype copied = 0;
    search.startAt(0);
    while (search.next(document.size() + 1)) {
        // The text since the previous match goes first, then the replacement. The expansion reads
        // its groups from the search, so it has to happen before next moves on to another match.
        result += document.text().mid(copied, search.matchStart() - copied) + replacement.expanded(search);
        // The next copy starts where this match ended, so the matched text itself is dropped.
        // After an empty match nothing is dropped.
        copied = search.matchEnd();
    }
    // What follows the last match still has to be added; with no match at all, copied is 0 and
    // this returns the whole page unchanged.
    return result + document.text().mid(copied);
}

} // namespace

// Positions in these tests are offsets into the page's QString: a CR LF takes two of them and so
// does a character outside the basic plane, though the pattern sees each as one character.
// Expected numbers must be counted that way.
class TestRegexRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by itself, and a slot ending in _data supplies the rows for
    // the slot of the same name without the ending. The two must be renamed together, or the test
    // runs without its rows.
    void matchesEverywhere_data();
    void matchesEverywhere();
    void replacement_data();
    void replacement();
    void badPattern_data();
    void badPattern();
    void findFromPlace();
    void tooManyPaths();
    void escapedText_data();
    void escapedText();
    void exactMatch();
    void windowsCrossed();
    void sectionsAgreeWithOneSearch();
    void randomPages();
};

// Each row is checked on several layouts of the same page, so the expected positions must not
// depend on where the text is cut into runs.
void TestRegexRules::matchesEverywhere_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected"); // every match, "start-end" joined by spaces

    // Offsets here: a is 0, b is 1, the break is 2 and 3, c is 4, d is 5, and the end is 6.
    // Position 3 lies inside the break, so no match may start or end there.
    const QString lines = QStringLiteral("ab\r\ncd");
    QTest::newRow("dot stops at a break") << lines << "." << false << false << "0-1 1-2 4-5 5-6";
    QTest::newRow("\\n is the whole CR LF") << lines << "b\\nc" << false << false << "1-5";
    QTest::newRow("\\R is the whole CR LF") << lines << "b\\Rc" << false << false << "1-5";
    // The break reaches the pattern as a single character that \n matches, so there is no separate
    // CR to find.
    QTest::newRow("\\r alone matches nothing") << lines << "\\r" << false << false << "";
    QTest::newRow("a class takes a break as one") << lines << "[^a]" << false << false << "1-2 2-4 4-5 5-6";
    QTest::newRow("\\s takes a break as one") << lines << "\\s" << false << false << "2-4";
    QTest::newRow("^ at every line") << lines << "^\\w" << false << false << "0-1 4-5";
    QTest::newRow("$ at every line") << lines << "\\w$" << false << false << "1-2 5-6";
    QTest::newRow("empty ^, never inside a break") << lines << "^" << false << false << "0-0 4-4";
    QTest::newRow("empty $, never inside a break") << lines << "$" << false << false << "2-2 6-6";
    // The first break takes 2 and 3 and the second 4 and 5, so the empty line is at 4. The places
    // at 0, 2, 6 and 8 each fail one of the two anchors.
    QTest::newRow("an empty line") << "ab\r\n\r\ncd" << "^$" << false << false << "4-4";
    // At 4 a line starts and at 2 one ends, but neither is an end of the page, so c and b are not
    // found.
    QTest::newRow("\\A and \\z at the page's ends") << lines << "\\A\\w|\\w\\z" << false << false << "0-1 5-6";
    QTest::newRow("lookbehind over a break") << lines << "(?<=b\\n)c" << false << false << "4-5";
    QTest::newRow("empty pattern: every place once") << "a\r\nb" << "" << false << false << "0-0 1-1 3-3 4-4";
    QTest::newRow("empty matches move on") << "ab" << "x*" << false << false << "0-0 1-1 2-2";
    // X* takes the X as 1-2 and then matches empty at 2, right where that match ended. Only an
    // empty match at the place of a previous empty one has to be stepped over, or the loop would
    // never end.
    QTest::newRow("empty after a match") << "aXb" << "X*" << false << false << "0-0 1-2 2-2 3-3";
    QTest::newRow("case folded, accents kept") << QStringLiteral("Café CAFÉ cafe") << QStringLiteral("café") << false
                                               << false << "0-4 5-9";
    QTest::newRow("case kept") << QStringLiteral("Café CAFÉ café") << QStringLiteral("café") << true << false << "10-14";
    QTest::newRow("Windows-1252's own letters fold") << QStringLiteral("Œuvre œuvre") << QStringLiteral("œuvre")
                                                      << false << false << "0-5 6-11";
    QTest::newRow("\\w knows accented letters") << QStringLiteral("ação já") << "\\w+" << false << false << "0-4 5-7";
    // In "péx" the é is followed by another letter, so the second \b fails there. If é were not a
    // word character, the first word would fail as well.
    QTest::newRow("\\b knows accented letters") << QStringLiteral("pé péx") << QStringLiteral("\\bpé\\b") << false
                                                << false << "0-2";
    // The underscore counts as part of a word, which rules out "cat_" at 11, while the full stop
    // after the last "cat" does not.
    QTest::newRow("whole word") << "cat concat cat_ cat." << "cat" << false << true << "0-3 16-19";
    // The whole word condition has to hold around the whole alternation. If it bound only its
    // outer ends, the second branch could take the "dog" at 15-18, inside "catdog".
    QTest::newRow("whole word of several words") << "a cat dog b catdog" << "cat dog|dog" << false << true << "2-9";
    // A plain \b before the dot would refuse 8-12, where a space comes first, and a ban on a
    // preceding letter would refuse 1-5. A match that begins with punctuation is therefore not
    // tested on that side.
    QTest::newRow("whole word may start with punctuation") << "a.css b .css" << "\\.css" << false << true
                                                           << "1-5 8-12";
    QTest::newRow("whole word, accented") << QStringLiteral("é ée") << QStringLiteral("é") << false << true << "0-1";
    QTest::newRow("a character of two units") << QStringLiteral("a\U0001F600b") << "." << false << false
                                              << "0-1 1-3 3-4";
    QTest::newRow("a character outside Windows-1252") << QStringLiteral("x 日本 y") << QStringLiteral("日.") << false
                                                      << false << "2-4";
    // Half of a surrogate pair makes the text invalid UTF-16, yet the search has to go on and let
    // the dot take it as one character of one unit.
    QTest::newRow("a lone surrogate is a character") << QString(QChar(0xD800)) + "a" << ".a" << false << false << "0-2";
    // The dot does not cross a break, so even the greedy .* ends at the last </b> of its own line.
    // The second line starts at 10, after eight characters and the two of the break.
    QTest::newRow("greedy across lines") << "<b>1</b>\r\n<b>2</b>" << "<b>.*</b>" << false << false << "0-8 10-18";
    QTest::newRow("across lines on purpose") << "<b>1\r\n2</b>" << "<b>[\\s\\S]*?</b>" << false << false << "0-11";
}

// One compiled pattern serves all the layouts of a row, so a search must leave nothing behind in
// it that changes the next one.
void TestRegexRules::matchesEverywhere()
{
    QFETCH(QString, page);
    QFETCH(QString, pattern);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    const RegexPattern compiled(pattern, {matchCase, wholeWord});
    QVERIFY2(compiled.isValid(), qPrintable(compiled.errorText()));
    for (const RunDocument &document : runLayouts(page))
        QCOMPARE(matches(document, compiled).join(QLatin1Char(' ')), expected);
}

void TestRegexRules::replacement_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("expected");

    // The doubled dollar gives one literal dollar and uses up both signs, so the 0 after it is
    // plain text; only the later $0 stands for the whole match.
    QTest::newRow("numbered, named, whole, dollar")
        << QStringLiteral("João Silva\r\nAna Souza") << QStringLiteral("(\\w+) (?<sobrenome>\\w+)")
        << QStringLiteral("${sobrenome}, $1 $$0=$0") << QStringLiteral("Silva, João $0=João Silva\r\nSouza, Ana $0=Ana Souza");
    // The braces end the group number before the 0, which is then copied as text.
    QTest::newRow("braced number before a digit") << "a1" << "(a)" << "${1}0" << "a01";
    // The pattern sees the break as one character, but the group has to give back the two
    // characters of the page, or replacing would change the line endings.
    QTest::newRow("a group across a break keeps CR LF") << "x\r\ny" << "(x\\ny)" << "[$1]" << "[x\r\ny]";
    QTest::newRow("a group that took no part is empty") << "b" << "(a)?b" << "<$1>" << "<>";
    QTest::newRow("a lone $ is itself") << "a" << "a" << "$ $x $" << "$ $x $";
    // An \n in the replacement is written as CR LF, the page's own kind of break, and a doubled
    // backslash becomes one.
    QTest::newRow("a break, a tab, a backslash") << "a;b" << ";" << "\\n\\t\\\\" << "a\r\n\t\\b";
    // Here \p is no escape, so it stays whole. The backslash before $0 does not protect the
    // dollar: it is kept and the group is still filled in. The last backslash has nothing after it
    // and stays too.
    QTest::newRow("other backslashes are themselves") << "a" << "a" << "C:\\pasta\\$0\\" << "C:\\pasta\\a\\";
    QTest::newRow("empty matches get the text too") << "ab" << "" << "-" << "-a-b-";
    // For the first tag group 1 is empty; for the second it is " x" with its space, so the other
    // class name survives the change.
    QTest::newRow("class renamed") << "<p class=\"velho\">\r\n<div class=\"velho x\">"
                                   << "class=\"velho(\\b[^\"]*)\"" << "class=\"novo$1\""
                                   << "<p class=\"novo\">\r\n<div class=\"novo x\">";
}

void TestRegexRules::replacement()
{
    QFETCH(QString, page);
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(QString, expected);
    const RegexPattern compiled(pattern, {true, false});
    QVERIFY2(compiled.isValid(), qPrintable(compiled.errorText()));
    QVERIFY2(RegexReplacement(with, compiled).errorText().isEmpty(), qPrintable(RegexReplacement(with, compiled).errorText()));
    for (const RunDocument &document : runLayouts(page))
        QCOMPARE(replacedAll(document, compiled, with), expected);
}

// A row with an empty "with" expects the pattern itself to be refused; otherwise the pattern is
// good and the replacement is at fault. The position in a message is the number of characters
// before the fault: 1 for "a)", 2 for "(a".
void TestRegexRules::badPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("message");

    QTest::newRow("unclosed group") << "(a" << "" << QStringLiteral("Expressão inválida: falta fechar um parêntese (posição 2)");
    QTest::newRow("unopened group") << "a)" << ""
                                    << QStringLiteral("Expressão inválida: parêntese fechado sem ter sido aberto (posição 1)");
    QTest::newRow("unclosed class") << "[ab" << ""
                                    << QStringLiteral("Expressão inválida: falta o ] que fecha a classe de caracteres (posição 3)");
    // The first two signs together are a valid possessive quantifier, so only the star after them
    // has nothing to repeat, at position 3.
    QTest::newRow("nothing to repeat") << "é*+*" << ""
                                       << QStringLiteral("Expressão inválida: quantificador sem nada que se repita antes dele (posição 3)");
    QTest::newRow("PCRE2's own words") << "a{3,1}" << ""
                                       << QStringLiteral("Expressão inválida: numbers out of order in {} quantifier (posição 5)");
    // The emoji takes two units, so a count of units would give 3 here.
    QTest::newRow("place counted in characters") << QStringLiteral("\U0001F600(") << ""
                                                 << QStringLiteral("Expressão inválida: falta fechar um parêntese (posição 2)");
    QTest::newRow("no such group in the replacement") << "(a)" << "$2"
                                                      << QStringLiteral("Substituição inválida: a expressão não tem o grupo $2");
    QTest::newRow("no such name in the replacement") << "(?<x>a)" << "${y}"
                                                     << QStringLiteral("Substituição inválida: a expressão não tem o grupo ${y}");
}

void TestRegexRules::badPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, with);
    QFETCH(QString, message);
    // The message must be the same with whole word on: whatever that option adds around the
    // pattern may not show up in the reported position.
    for (const bool wholeWord : {false, true}) {
        const RegexPattern compiled(pattern, {false, wholeWord});
        if (with.isEmpty()) {
            QVERIFY(!compiled.isValid());
            QCOMPARE(compiled.errorText(), message);
        } else {
            QVERIFY(compiled.isValid());
            QCOMPARE(RegexReplacement(with, compiled).errorText(), message);
        }
    }
}

void TestRegexRules::findFromPlace()
{
    // Find next from a place: a match that starts before it is not taken, one that starts at it is,
    // and an empty match found last moves on.
    const RunDocument document(QStringLiteral("um\r\ndois\r\ntrês"), {3, 7}, false);
    // The lines start at 0, 4 and 10, and the cut at 3 falls between the CR and the LF of the
    // first break.
    const RegexPattern lineStart(QStringLiteral("^"), {});
    RegexSearch search(lineStart, document.size(), regexRunsOf(document));
    QVERIFY(search.find(1, document.size() + 1));
    QCOMPARE(search.matchStart(), 4);
    QVERIFY(search.find(4, document.size() + 1));
    QCOMPARE(search.matchStart(), 4);
    // The third argument passes over an empty match at the starting place itself. Without it the
    // search would find 4 again, as the call before does, and Find Next would never leave the
    // line.
    QVERIFY(search.find(4, document.size() + 1, true));
    QCOMPARE(search.matchStart(), 10);
    QVERIFY(!search.find(11, document.size() + 1));
    // Inside a break: the search starts after it.
    const RegexPattern any(QStringLiteral("[\\s\\S]"), {});
    RegexSearch anything(any, document.size(), regexRunsOf(document));
    QVERIFY(anything.find(3, document.size()));
    QCOMPARE(anything.matchStart(), 4);
    // A limit on where a match may start, not on where it ends.
    const RegexPattern word(QStringLiteral("d\\w+"), {});
    RegexSearch words(word, document.size(), regexRunsOf(document));
    // "dois" starts at 4, which is below the limit of 5, and may run on to 8. With a limit of 4
    // the same word is out of reach.
    QVERIFY(words.find(0, 5));
    QCOMPARE(words.matchEnd(), 8);
    QVERIFY(!words.find(0, 4));
}

void TestRegexRules::tooManyPaths()
{
    // A pattern that would try every way of splitting the a's stops at PCRE2's limit and says so.
    const RunDocument document(QString(40, QLatin1Char('a')) + QStringLiteral("b"), {7}, false);
    // The b after the a's means $ cannot hold behind them, so each way of sharing 40 a's between
    // the two repeats would be tried before the pattern gives up.
    const RegexPattern pattern(QStringLiteral("(a+)+$"), {true, false});
    RegexSearch search(pattern, document.size(), regexRunsOf(document));
    QVERIFY(!search.find(0, document.size() + 1));
    // A false from find means either no match or a search that gave up; only failure() tells them
    // apart, so callers need to look at it.
    QCOMPARE(search.failure(), QStringLiteral("a expressão tenta caminhos demais neste texto"));
    // The next search starts clean.
    const RunDocument plain(QStringLiteral("aab"), {}, true);
    // The same pattern on two a's has few ways to try, so this is an ordinary miss with no failure
    // text.
    RegexSearch again(pattern, plain.size(), regexRunsOf(plain));
    QVERIFY(!again.find(0, plain.size() + 1));
    QCOMPARE(again.failure(), QString());
}

void TestRegexRules::escapedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("syntax") << QStringLiteral("a.b*c+d?(e)[f]{2}|g^h$i\\j");
    QTest::newRow("markup") << QStringLiteral("<a href=\"p.html?id=1\" class=\"x-y\"># ção (1)</a>");
}

void TestRegexRules::escapedText()
{
    // The escaped text finds the text itself, and not what the syntax would have found.
    QFETCH(QString, text);
    const RegexPattern pattern(escapedForRegex(text), {true, false});
    QVERIFY2(pattern.isValid(), qPrintable(pattern.errorText()));
    // Each syntax character becomes an x: "a.b" turns into "axb", which an unescaped dot would
    // accept. Both copies of this text on the page must be left alone.
    QString others = text; // what the syntax, unescaped, could take for it
    for (QChar &c : others) {
        if (QStringLiteral("\\^$.|?*+()[]{}").contains(c))
            c = QLatin1Char('x');
    }
    const QString page = QStringLiteral("ab cc ") + text + QStringLiteral(" ") + others + QStringLiteral("\r\n") + others;
    const RunDocument document(page, {3}, false);
    // The text starts at 6, after "ab cc " with its last space, and its single match must be as
    // long as the text itself.
    QCOMPARE(matches(document, pattern), QStringList{QStringLiteral("%1-%2").arg(6).arg(6 + text.size())});
}

void TestRegexRules::exactMatch()
{
    const RunDocument document(QStringLiteral("abc abcd"), {2, 6}, false);
    const RegexPattern pattern(QStringLiteral("ab(c)(?!d)"), {});
    RegexSearch search(pattern, document.size(), regexRunsOf(document));
    // The given range must be the match from end to end, and its groups can be read afterwards, as
    // after a normal find.
    QVERIFY(search.matchesExactly(0, 3));
    QCOMPARE(search.group(1), QStringLiteral("c"));
    // The text past the end of the range stays visible to the pattern: the d at 7 makes the
    // lookahead fail although "abc" fits 4-7.
    QVERIFY(!search.matchesExactly(4, 7)); // the lookahead sees the d
    // The range 0-2 holds only "ab", and the match may not run beyond it to take in the c.
    QVERIFY(!search.matchesExactly(0, 2));
}

void TestRegexRules::windowsCrossed()
{
    // Pages longer than a window, with breaks and a character of two units at every kind of
    // place near the windows' edges.
    QString page;
    // The growing line number changes the length of the lines, so breaks and emoji drift against
    // any fixed distance instead of meeting it at the same point each time.
    for (int line = 0; page.size() < 700000; ++line)
        page += QStringLiteral("linha %1 ção \U0001F600 fim\r\n").arg(line);
    // Counted before the last line is added. That line has no break after it, which is why the
    // whole-line pattern is expected to match lines + 1 times.
    const qsizetype lines = page.count(QStringLiteral("\r\n"));
    page += QStringLiteral("ÚLTIMA");
    // Cuts at 262144 and one unit to either side leave runs of a single unit, besides the long
    // ones.
    const RunDocument document(page, {100000, 262143, 262144, 262145, 300001, 524288}, false);
    const RegexPattern wholeLines(QStringLiteral("^.+$"), {});
    QCOMPARE(matches(document, wholeLines).size(), lines + 1);
    // One match longer than any window.
    const RegexPattern everything(QStringLiteral("\\Alinha[\\s\\S]*ÚLTIMA\\z"), {});
    QCOMPARE(matches(document, everything), QStringList{QStringLiteral("0-%1").arg(page.size())});
    // The last line only, its lookbehind in the window before.
    const RegexPattern last(QStringLiteral("(?<=fim\\n)\\w+\\z"), {true, false});
    // "ÚLTIMA" is six units long and ends the page, so its match starts at size - 6. The
    // lookbehind needs the "fim" and the break in front of it.
    QCOMPARE(matches(document, last), QStringList{QStringLiteral("%1-%2").arg(page.size() - 6).arg(page.size())});
    // Every emoji, each two units, none cut.
    const RegexPattern emoji(QStringLiteral("\\x{1F600}"), {});
    QCOMPARE(matches(document, emoji).size(), lines);
}

void TestRegexRules::sectionsAgreeWithOneSearch()
{
    // A page of a few windows with sparse matches, some long enough to cross where the parts
    // meet: the parts searched at once find what one search from the same place finds.
    QString page(1500000, QLatin1Char('.'));
    // The x at 374990 leads nowhere, because the next x comes before any y. The matches are 10-21,
    // 375000-375101, 749999-760001 and 1124000-1500000.
    for (const qsizetype at : {qsizetype(10), qsizetype(374990), qsizetype(375000), qsizetype(749999), qsizetype(1124000)})
        page[at] = QLatin1Char('x');
    for (const qsizetype at : {qsizetype(20), qsizetype(375100), qsizetype(760000), qsizetype(1499999)})
        page[at] = QLatin1Char('y');
    // Two characters are replaced by two, so the page keeps its length and the places of x and y
    // above still hold.
    for (qsizetype at = 1000; at < page.size(); at += 99991)
        page.replace(at, 2, QStringLiteral("\r\n"));
    const RunDocument document(page, {70000, 375000, 750001, 1100000}, false);
    const RegexPattern pattern(QStringLiteral("x[^xy]*y"), {});
    const RegexRunReader runs = regexRunsOf(document);
    RegexSearch one(pattern, document.size(), runs);
    // The starting places lie on, just before and just after the x's. From 11 the answer is
    // 375000, from 750000 it is 1124000, and from 1124001 nothing is left, which both bounds
    // report as -1.
    for (const qsizetype from : {qsizetype(0), qsizetype(11), qsizetype(374991), qsizetype(375001), qsizetype(749000),
                                 qsizetype(750000), qsizetype(1124001)}) {
        const bool found = one.find(from, document.size() + 1);
        // The number of sections may affect only how the work is shared, never the answer: the
        // earliest match must win even if a later section finds one of its own.
        for (const int sections : {1, 2, 3, 4, 5}) {
            const RegexBounds bounds = findInSections(pattern, document.size(), runs, from, document.size() + 1, false, sections);
            QCOMPARE(bounds.start, found ? one.matchStart() : -1);
            QCOMPARE(bounds.end, found ? one.matchEnd() : -1);
        }
    }
    // Empty matches: the one at the place to search from is passed over in the first part only.
    const RegexPattern empty(QStringLiteral("(?=x)"), {});
    // The lookahead matches empty in front of each x. Starting on the one at 10 and passing it
    // over, the next is at 374990.
    QCOMPARE(findInSections(empty, document.size(), runs, 10, document.size() + 1, true, 4).start, 374990);
    QCOMPARE(findInSections(empty, document.size(), runs, 10, document.size() + 1, false, 4).start, 10);
}

void TestRegexRules::randomPages()
{
    // Against QRegularExpression on the page with each CR LF made one LF, positions mapped back.
    const QStringList pieces = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("é"), QStringLiteral("É"),
                                QStringLiteral("€"), QStringLiteral("\r\n"), QStringLiteral(" "),
                                QStringLiteral("\U0001F600"), QStringLiteral("_"), QStringLiteral("1")};
    const QStringList patterns = {QStringLiteral("a+"), QStringLiteral("^"), QStringLiteral("$"), QStringLiteral("\\b"),
                                  QStringLiteral("é\\n?"), QStringLiteral("\\w+$"), QStringLiteral("(?<=a)b*"),
                                  QStringLiteral("."), QStringLiteral("[^a]"), QStringLiteral("\\s+"),
                                  QStringLiteral("b*"), QStringLiteral("\\R"), QStringLiteral("(a|é)\\1")};
    // The fixed seed gives the same pages on each run, so a failure can be repeated.
    QRandomGenerator random(30);
    for (int round = 0; round < 60; ++round) {
        QString page;
        const int length = int(random.bounded(1, 40));
        for (int i = 0; i < length; ++i)
            page += pieces.at(int(random.bounded(pieces.size())));
        QString lf = page;
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // For "a", CR LF, "b" the map is 0, 1, 3, 4. It has one entry more than the text has
        // characters, because a match can end, or be empty, at the very end.
        std::vector<qsizetype> toPage; // each LF text position's place in the page
        for (qsizetype i = 0, at = 0; i <= lf.size(); ++i) {
            toPage.push_back(at);
            at += i < lf.size() && lf.at(i) == QLatin1Char('\n') ? 2 : 1;
        }
        std::vector<qsizetype> cuts;
        // About one inner place in three becomes a cut, in rising order, and it may fall inside a
        // CR LF or a surrogate pair.
        for (qsizetype pos = 1; pos < page.size(); ++pos) {
            if (random.bounded(3) == 0)
                cuts.push_back(pos);
        }
        const RunDocument document(page, cuts, false);
        for (const QString &pattern : patterns) {
            for (const bool matchCase : {false, true}) {
                // The options have to mirror the rules tested above: anchors at each line, and
                // accented letters as word characters for \w and \b. Without them the two sides
                // would differ for reasons that are not faults.
                QRegularExpression expected(pattern, QRegularExpression::MultilineOption
                                                         | QRegularExpression::UseUnicodePropertiesOption
                                                         | (matchCase ? QRegularExpression::NoPatternOption
                                                                      : QRegularExpression::CaseInsensitiveOption));
                QStringList wanted;
                for (auto it = expected.globalMatch(lf); it.hasNext();) {
                    const QRegularExpressionMatch match = it.next();
                    wanted << QStringLiteral("%1-%2").arg(toPage[size_t(match.capturedStart())]).arg(toPage[size_t(match.capturedEnd())]);
                }
                QCOMPARE(matches(document, RegexPattern(pattern, {matchCase, false})), wanted);
            }
        }
    }
}

// No widget is used here, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TestRegexRules)
#include "tst_regex_rules.moc"
