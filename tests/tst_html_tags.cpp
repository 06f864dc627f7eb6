// The tags of a page: the element open at a place ("</" closes it) and the partner of the tag at the
// caret, on pages cut into runs of both kinds, within the reach of a search and past it.

#include "RunDocument.h"
#include "core/HtmlStates.h"
#include "core/TagSearch.h"

#include <QTest>

namespace {

// Where "|" stands in `marked`, which it leaves.
qsizetype takeCaret(QString &marked)
{
    // The index stays right after the removal, as the character behind the bar moves into its
    // place: "<p><b|r></p>" gives 5 and leaves "<p><br></p>". The string must hold a bar, and the
    // first one counts.
    const qsizetype caret = marked.indexOf(QLatin1Char('|'));
    marked.remove(caret, 1);
    return caret;
}

// Runs of seven characters, every other one UTF-16, so that tags cross run boundaries.
std::vector<qsizetype> cutsOf(const QString &page)
{
    std::vector<qsizetype> cuts;
    // In "<ul><li>a</li></ul>" the cuts are 7 and 14, so the first falls between "<li" and its
    // ">". A page of seven characters or fewer stays one run.
    for (qsizetype cut = 7; cut < page.size(); cut += 7)
        cuts.push_back(cut);
    return cuts;
}

// The page as the store holds it, in runs of bytes only or of both kinds, searched with `reach`
// (0: the program's), from no state known.
struct Searched
{
    // Each object starts with states of its own, so no row and no kind of run profits from what
    // another search has lexed.
    Searched(const QString &page, bool oneByte, int reach)
        : document(page, cutsOf(page), oneByte), states(document),
          search(document, states, reach ? reach : TagSearch<RunDocument>::kReach)
    {
    }
    // The order of these three members matters: they are built as declared, and the constructors
    // of the later ones are given the earlier ones.
    RunDocument document;
    HtmlStates<RunDocument> states;
    TagSearch<RunDocument> search;
};

// The length lies between the two reaches that the rows use, 64 and 1000, so the same page can be
// tried with its start tag out of reach and within it.
const QString kFiller = QString(200, QLatin1Char('x'));
// Longer than the first stretch a search reads.
const QString kLongFiller = QString(40'000, QLatin1Char('x'));

} // namespace

// Both tables are run on runs of bytes only and on runs of both kinds, and the answer must not
// depend on which.
class TestHtmlTags : public QObject
{
    Q_OBJECT

private slots:
    void innermostOpen_data()
    {
        QTest::addColumn<QString>("marked"); // the page, "|" where "</" is typed
        QTest::addColumn<int>("reach");       // of the search; 0: the program's
        QTest::addColumn<QString>("expected");
        QTest::newRow("list item") << "<ul><li>x|" << 0 << "li";
        QTest::newRow("item closed") << "<ul><li>x</li>|" << 0 << "ul";
        // An empty name means that there is nothing to close. Rows whose caret is inside a
        // comment, a value or a tag expect it too, even with an element open before them.
        QTest::newRow("nothing open") << "texto|" << 0 << "";
        QTest::newRow("all closed") << "<p>a</p>|" << 0 << "";
        // br, img and hr have no content, so they never count as open and p stays the innermost.
        QTest::newRow("void elements") << "<p>a<br>b<img src=x.png>c<hr/>|" << 0 << "p";
        QTest::newRow("every void element")
            << "<div><meta charset=utf-8><link rel=x><input><area><base><col><embed><source><track><wbr>|" << 0
            << "div";
        QTest::newRow("void end tag") << "<p>a</br>|" << 0 << "p";
        QTest::newRow("self-closing") << "<div><span/>|" << 0 << "div";
        // The name comes back as the page spells it, while the next row shows that start and end
        // tags match whatever their case.
        QTest::newRow("uppercase") << "<UL><Li>x|" << 0 << "Li";
        QTest::newRow("uppercase closed in lowercase") << "<UL><LI>x</li>|" << 0 << "UL";
        QTest::newRow("nested same name") << "<div><div></div>|" << 0 << "div";
        // "</ul>" closes the list together with both items left open in it, so the search must
        // pass over them and over <ul> to reach body.
        QTest::newRow("omitted end tags closed by the list") << "<body><ul><li>a<li>b</ul>|" << 0 << "body";
        QTest::newRow("end tag closes what opened after it") << "<div><p>a<b>c</div>|" << 0 << "";
        // An end tag without a start tag before it closes nothing, so the div stays open.
        QTest::newRow("stray end tag from the start") << "<div></span>|" << 0 << "div";
        QTest::newRow("tag in a comment") << "<div><!-- <span> -->|" << 0 << "div";
        QTest::newRow("end tag in a comment") << "<div><!-- </div> -->|" << 0 << "div";
        QTest::newRow("inside a comment") << "<div><!-- |" << 0 << "";
        QTest::newRow("tag in a value") << "<div title=\"<p>\">|" << 0 << "div";
        QTest::newRow("inside a value") << "<div title=\"|" << 0 << "";
        QTest::newRow("inside a tag") << "<div |" << 0 << "";
        // Inside a script the only thing "</" can close is the script itself. The "<b>" in its
        // string is script text and opens nothing.
        QTest::newRow("inside a script") << "<div><script>if (a < b) { s = '<b>'; }|" << 0 << "script";
        QTest::newRow("inside a script, uppercase") << "<SCRIPT>x = 1;|" << 0 << "SCRIPT";
        QTest::newRow("inside a style") << "<style>p > a { }|" << 0 << "style";
        QTest::newRow("after a script") << "<div><script>s = '<p>';</script>|" << 0 << "div";
        QTest::newRow("entity before") << "<em>a&amp;|" << 0 << "em";
        QTest::newRow("multiline tags") << "<table\r\n  border=1>\r\n<tr\r\n>|" << 0 << "tr";
        QTest::newRow("within the reach") << "<div>" + kFiller + "|" << 1000 << "div";
        // With 200 characters of filler and a reach of 64, the search gives up before <div> and
        // answers with nothing.
        QTest::newRow("opened past the reach") << "<div>" + kFiller + "|" << 64 << "";
        // The "</div>" is within reach but its start tag is not, so what is open around it cannot
        // be told. The last row has the same page with a longer reach and gets "section".
        QTest::newRow("past the reach, an end tag closes what opened within")
            << "<section><div><p>" + kFiller + "</div>|" << 64 << "";
        // The "</li>" is met at once but its <li> lies 40,000 characters back, so the end tag must
        // still be counted when the search reads further stretches.
        QTest::newRow("opened before the first stretch read") << "<ul><li>" + kLongFiller + "</li>|" << 0 << "ul";
        QTest::newRow("same page within the reach") << "<section><div><p>" + kFiller + "</div>|" << 1000
                                                    << "section";
    }
    void innermostOpen()
    {
        QFETCH(QString, marked);
        QFETCH(int, reach);
        QFETCH(QString, expected);
        // The caret is taken out once, before the loop, since `marked` is then the page for both
        // kinds of run.
        const qsizetype pos = takeCaret(marked);
        for (const bool oneByte : {true, false})
            QCOMPARE(Searched(marked, oneByte, reach).search.innermostOpenAt(pos), expected);
    }

    // Where no partner is expected, the third column is the page without the caret and without
    // brackets.
    void partner_data()
    {
        QTest::addColumn<QString>("marked"); // the page with the caret "|"
        QTest::addColumn<int>("reach");
        QTest::addColumn<QString>("expected"); // the page with both tags in brackets, or none
        QTest::newRow("start tag") << "<ul><l|i>a</li></ul>" << 0 << "<ul>[<li>]a[</li>]</ul>";
        QTest::newRow("end tag") << "<ul><li>a</l|i></ul>" << 0 << "<ul>[<li>]a[</li>]</ul>";
        // The caret counts as on a tag from right after its "<" or "</" to right after its name.
        // The rows below show that before the "<", behind the ">" or in an attribute it does not.
        QTest::newRow("right after <") << "<|ul><li>a</li></ul>" << 0 << "[<ul>]<li>a</li>[</ul>]";
        QTest::newRow("right after </") << "<ul><li>a</li></|ul>" << 0 << "[<ul>]<li>a</li>[</ul>]";
        QTest::newRow("right after the name") << "<ul|><li>a</li></ul>" << 0 << "[<ul>]<li>a</li>[</ul>]";
        QTest::newRow("before <") << "|<ul></ul>" << 0 << "<ul></ul>";
        QTest::newRow("after >") << "<ul>|</ul>" << 0 << "<ul></ul>";
        QTest::newRow("in an attribute") << "<a hr|ef=\"x\">y</a>" << 0 << "<a href=\"x\">y</a>";
        QTest::newRow("in text") << "<b>ne|gro</b>" << 0 << "<b>negro</b>";
        QTest::newRow("attributes over lines") << "<a\r\nhref=\"x\">y</|a>" << 0 << "[<a\r\nhref=\"x\">]y[</a>]";
        QTest::newRow("nested, outer start") << "<d|iv><div></div></div>" << 0 << "[<div>]<div></div>[</div>]";
        QTest::newRow("nested, outer end") << "<div><div></div></d|iv>" << 0 << "[<div>]<div></div>[</div>]";
        QTest::newRow("nested, inner start") << "<div><d|iv></div></div>" << 0 << "<div>[<div>][</div>]</div>";
        QTest::newRow("void element") << "<p><b|r></p>" << 0 << "<p><br></p>";
        QTest::newRow("void end tag") << "<p></b|r></p>" << 0 << "<p></br></p>";
        // A void element gets no partner even when an end tag of its name follows.
        QTest::newRow("void element before its end tag") << "<p><b|r></br></p>" << 0 << "<p><br></br></p>";
        QTest::newRow("self-closing") << "<sp|an/><span></span>" << 0 << "<span/><span></span>";
        // "<span/>" adds no level of nesting, so the first "</span>" belongs to the outer tag.
        QTest::newRow("self-closing between") << "<sp|an><span/></span>" << 0 << "[<span>]<span/>[</span>]";
        QTest::newRow("uppercase") << "<DIV>x</d|iv>" << 0 << "[<DIV>]x[</div>]";
        QTest::newRow("end tag in a comment") << "<div><!-- </div> --></d|iv>" << 0
                                              << "[<div>]<!-- </div> -->[</div>]";
        // A caret on a tag name inside a comment is on no tag, so the real "</div>" after the
        // comment is not offered as its partner.
        QTest::newRow("caret in a comment") << "<!-- <d|iv> --></div>" << 0 << "<!-- <div> --></div>";
        QTest::newRow("script") << "<script>s = '</div>';</scr|ipt>" << 0 << "[<script>]s = '</div>';[</script>]";
        QTest::newRow("tag inside a script") << "<div><script>s = '<d|iv>'</script></div>" << 0
                                             << "<div><script>s = '<div>'</script></div>";
        QTest::newRow("value holding a tag") << "<p title=\"</p>\">a</|p>" << 0 << "[<p title=\"</p>\">]a[</p>]";
        QTest::newRow("unclosed start tag") << "<d|iv><p>text" << 0 << "<div><p>text";
        QTest::newRow("end tag of nothing") << "text</d|iv>" << 0 << "text</div>";
        // The "</li>" belongs to the nearest open <li>, the second one; the first has no end tag
        // of its own.
        QTest::newRow("omitted end tags") << "<ul><li>a<l|i>b</li></ul>" << 0 << "<ul><li>a[<li>]b[</li>]</ul>";
        QTest::newRow("forward within the reach") << "<d|iv>" + kFiller + "</div>" << 1000
                                                   << "[<div>]" + kFiller + "[</div>]";
        QTest::newRow("forward past the reach") << "<d|iv>" + kFiller + "</div>" << 64 << "<div>" + kFiller + "</div>";
        QTest::newRow("back within the reach") << "<div>" + kFiller + "</d|iv>" << 1000
                                                << "[<div>]" + kFiller + "[</div>]";
        QTest::newRow("back beyond the first stretch") << "<div>" + kLongFiller + "</d|iv>" << 0
                                                       << "[<div>]" + kLongFiller + "[</div>]";
        // The same page as two rows above it, but with the start tag beyond the reach: no partner
        // is shown.
        QTest::newRow("back past the reach") << "<div>" + kFiller + "</d|iv>" << 64 << "<div>" + kFiller + "</div>";
    }
    void partner()
    {
        QFETCH(QString, marked);
        QFETCH(int, reach);
        QFETCH(QString, expected);
        const qsizetype caret = takeCaret(marked);
        for (const bool oneByte : {true, false}) {
            const auto match = Searched(marked, oneByte, reach).search.matchAt(caret);
            QString shown = marked;
            if (match) {
                auto [first, second] = *match;
                // The start tag may be either of the two, depending on where the caret was;
                // sorting them by place makes the test independent of the order matchAt() gives.
                if (first.start > second.start)
                    std::swap(first, second);
                // The brackets go in from the last place to the first, so that each insertion
                // leaves the places still to come unmoved. For <li> at 4 to 8 and </li> at 9 to 14
                // they go in at 14, 9, 8 and 4.
                shown.insert(second.end, QLatin1Char(']'));
                shown.insert(second.start, QLatin1Char('['));
                shown.insert(first.end, QLatin1Char(']'));
                shown.insert(first.start, QLatin1Char('['));
            }
            // Without a match `shown` is still the plain page, which is what the rows without a
            // partner expect.
            QCOMPARE(shown, expected);
        }
    }

    // A state kept far behind is no reason to lex the whole way from it: past the reach, the search
    // starts a short lead before, from the text state, and keeps no state for it.
    void farFromAnyKnownState()
    {
        // The filler is far longer than the reach of 4096 given below, and the only known state,
        // the start of the page, lies before it.
        const QString page = "<html><body>" + QString(100'000, QLatin1Char('x')) + "<ul><li>x";
        RunDocument document(page, {}, true);
        HtmlStates<RunDocument> states(document);
        TagSearch<RunDocument> search(document, states, 4096);
        QCOMPARE(search.innermostOpenAt(page.size()), QStringLiteral("li"));
        // The search began from an assumed state, and a kept one would later be taken as known.
        // This must be checked before the wide search, which uses the same `states` and fills it.
        QCOMPARE(states.pointCount(), size_t(0));
        // Within the reach of the start, the states are lexed for real and kept.
        TagSearch<RunDocument> wide(document, states);
        QCOMPARE(wide.innermostOpenAt(page.size()), QStringLiteral("li"));
        QVERIFY(states.pointCount() > 0);
    }
};

QTEST_GUILESS_MAIN(TestHtmlTags)
#include "tst_html_tags.moc"
