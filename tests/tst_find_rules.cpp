// The rules of Find over a store's runs: case and accent folding, whole words, line breaks,
// matches across run boundaries of both kinds, wrap-around, and random pages against QString.

#include "RunDocument.h"
#include "core/FindRules.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The letters without their accents, one character for one (the alphabets below decompose so).
QString withoutAccents(const QString &text)
{
    QString result;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            result += c;
    }
    return result;
}

// True if the match cuts through a word at either end. In "casos" the match "caso" is followed by
// "s" and ends in "o", both word characters, so it is refused. In "a<p>b" the match "<p>" has "<"
// and ">" at its edges, so its neighbours don't matter. The length must be at least 1.
bool touchesWord(const QString &page, qsizetype start, qsizetype length)
{
    const auto word = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const bool before = start > 0 && word(page.at(start - 1)) && word(page.at(start));
    const bool after = start + length < page.size() && word(page.at(start + length)) && word(page.at(start + length - 1));
    return before || after;
}

// Every match, overlapping ones too, found with QString's own search.
std::vector<qsizetype> allMatches(const QString &page, const QString &needle, FindOptions options)
{
    // Accents are folded just when case is ignored; with matchCase both texts are compared as they
    // stand.
    const QString text = options.matchCase ? page : withoutAccents(page);
    const QString what = options.matchCase ? needle : withoutAccents(needle);
    const Qt::CaseSensitivity sensitivity = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    std::vector<qsizetype> result;
    // Going on from hit + 1, not from the end of the match, keeps the overlapping ones: "aa" in
    // "aaaa" gives 0, 1 and 2.
    for (qsizetype hit = text.indexOf(what, 0, sensitivity); hit >= 0; hit = text.indexOf(what, hit + 1, sensitivity)) {
        // The edges are looked up in the page itself, where an accented letter is still a letter.
        if (!options.wholeWord || !touchesWord(page, hit, what.size()))
            result.push_back(hit);
    }
    return result;
}

} // namespace

class TestFindRules : public QObject
{
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void randomPages();
};

// Each row gives one page and one starting point with the answers in both directions; -1 stands
// for no match.
void TestFindRules::find_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("next");     // first match at or after `from`, going on from the start
    QTest::addColumn<int>("previous"); // last match before `from`, going on from the end

    // "Before" goes by where a match starts: from 1, the "um" at 0 is the previous one though it
    // ends at 2. The next one is at 8.
    QTest::newRow("plain") << "um dois um" << "um" << false << false << 1 << 8 << 0;
    QTest::newRow("case and accents fold") << QStringLiteral("AÇÃO e ação") << QStringLiteral("ação") << false << false
                                           << 0 << 0 << 7;
    QTest::newRow("accents fold both ways") << "acao" << QStringLiteral("AÇÃO") << false << false << 0 << 0 << 0;
    QTest::newRow("case matters") << QStringLiteral("AÇÃO e ação") << QStringLiteral("ação") << true << false
                                  << 0 << 7 << 7;
    QTest::newRow("case matters, accents too") << QStringLiteral("acao ação") << QStringLiteral("ação") << true
                                               << false << 0 << 5 << 5;
    // The "caso" inside "casos" at 5 is passed over, so from 1 the next match is the one at 11.
    QTest::newRow("whole word") << "caso casos caso" << "caso" << false << true << 1 << 11 << 0;
    QTest::newRow("underscore joins a word") << "a_caso caso" << "caso" << false << true << 0 << 7 << 7;
    QTest::newRow("whole word, edges not letters") << "a<p>b" << "<p>" << false << true << 0 << 1 << 1;
    QTest::newRow("whole word, accented letter") << QStringLiteral("éeca eca") << "eca" << false << true << 0 << 5 << 5;
    QTest::newRow("very start and end") << "xabcx" << "x" << false << false << 4 << 4 << 0;
    QTest::newRow("overlapping") << "aaaa" << "aa" << false << false << 1 << 1 << 0;
    // From 3 no "aa" fits before the end, so the next match is 0 again; the previous one starts at
    // 2 and reaches past the starting point.
    QTest::newRow("overlapping, wrap") << "aaaa" << "aa" << false << false << 3 << 0 << 2;
    QTest::newRow("break matches a break") << "a\r\nb a b" << "a\nb" << false << false << 0 << 0 << 0;
    // The CR LF takes two positions, which puts the "a b" with a real blank at 5.
    QTest::newRow("blank never matches a break") << "a\r\nb a b" << "a b" << false << false << 0 << 5 << 5;
    QTest::newRow("break never matches a blank") << "a b" << "a\r\nb" << false << false << 0 << -1 << -1;
    QTest::newRow("no match") << "abc" << "d" << false << false << 0 << -1 << -1;
    QTest::newRow("longer than the page") << "ab" << "abc" << false << false << 0 << -1 << -1;
    QTest::newRow("wrap to the start") << "um dois" << "um" << false << false << 3 << 0 << 0;
    QTest::newRow("unassigned byte") << QStringLiteral("a\u0081b") << QStringLiteral("\u0081") << true << false
                                     << 0 << 1 << 1;
    QTest::newRow("euro sign") << QStringLiteral("10 € e 20 €") << QStringLiteral("€") << false << false
                               << 4 << 10 << 3;
    // Greek letters have no place in Windows-1252, yet case must still fold: from 1, "π" finds the
    // capital at 4.
    QTest::newRow("outside the code page") << QStringLiteral("π é Π") << QStringLiteral("π") << false << false
                                           << 1 << 4 << 0;
}

void TestFindRules::find()
{
    QFETCH(QString, page);
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(int, from);
    QFETCH(int, next);
    QFETCH(int, previous);
    const FindPattern pattern(needle, {matchCase, wholeWord});
    // The same page is laid out in runs in several ways, and the answers must not depend on where
    // the text is cut.
    for (const RunDocument &document : runLayouts(page)) {
        const QString where = QStringLiteral("%1 runs").arg(document.runCount());
        QCOMPARE(findNextWrapping(document, pattern, from), qsizetype(next));
        QVERIFY2(findPreviousWrapping(document, pattern, from) == previous, qPrintable(where));
    }
}

void TestFindRules::randomPages()
{
    // The fixed seed gives the same pages on each run, so a failure can be repeated.
    QRandomGenerator random(1703);
    // Few letters, so that chance matches are common, in pairs that differ by case or accent. CR
    // LF is one unit, so a page never holds half a break.
    const QStringList units = {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("á"), QStringLiteral("Á"),
                               QStringLiteral("ã"), QStringLiteral("ç"), QStringLiteral("Ç"), QStringLiteral("e"),
                               QStringLiteral("É"), QStringLiteral(" "), QStringLiteral("b"), QStringLiteral("_"),
                               QStringLiteral("\r\n"), QStringLiteral("π"), QStringLiteral("Π")};
    const auto randomText = [&](int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += units.at(random.bounded(int(units.size())));
        return text;
    };
    for (int round = 0; round < 400; ++round) {
        const QString page = randomText(random.bounded(0, 80));
        QString needle = randomText(random.bounded(1, 4));
        if (random.bounded(2) && page.size() > 3) { // a piece of the page, so that there are matches
            // The start is at most size - 3, so a piece of up to three characters fits: with a
            // page of 4 it is 0 or 1.
            const qsizetype start = random.bounded(page.size() - 2);
            needle = page.mid(start, random.bounded(1, 4));
            if (needle.startsWith(QLatin1Char('\n')) || needle.endsWith(QLatin1Char('\r')))
                continue; // half a break is no text a user can look for
        }
        const FindOptions options{random.bounded(2) == 1, random.bounded(2) == 1};
        const std::vector<qsizetype> expected = allMatches(page, needle, options);
        std::vector<qsizetype> cuts;
        // The upper bound is left out, so the runs are 1 to 5 characters long and many matches lie
        // across a cut. A cut may also fall between CR and LF.
        for (qsizetype pos = random.bounded(1, 6); pos < page.size(); pos += random.bounded(1, 6))
            cuts.push_back(pos);
        const RunDocument document(page, cuts, false);
        const FindPattern pattern(needle, options);
        const QString row = QStringLiteral("\"%1\" in \"%2\" case %3 word %4")
                                .arg(needle, page).arg(options.matchCase).arg(options.wholeWord);
        for (int ask = 0; ask < 6; ++ask) {
            // Both ends can be drawn, the page's size included, where nothing is left to find
            // going forward. An empty page gives 0.
            const qsizetype from = random.bounded(page.size() + 1);
            // The first expected match that starts at or after the point. This search stops at the
            // page's end and doesn't wrap.
            const auto after = std::lower_bound(expected.begin(), expected.end(), from);
            QVERIFY2(findForward(document, pattern, from, page.size()) == (after == expected.end() ? -1 : *after),
                     qPrintable(row));
            qsizetype last = -1;
            for (const qsizetype hit : expected) {
                // Going backward within a range, the whole match must lie before the point: for
                // "aa" in "aaaa" from 3 the answer is 1, where the wrapping search gives 2. The
                // matches ascend, so the last one that fits stays.
                if (hit + needle.size() <= from)
                    last = hit;
            }
            QVERIFY2(findBackward(document, pattern, 0, from) == last, qPrintable(row));
        }
    }
}

QTEST_GUILESS_MAIN(TestFindRules)
#include "tst_find_rules.moc"
