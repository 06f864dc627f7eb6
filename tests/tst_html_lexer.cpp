// The HTML lexer: the role of every character of small pages, states carried across lines and
// runs, and the kept states giving the same roles as lexing from the start, also after edits.

#include "RunDocument.h"
#include "core/HtmlLexer.h"
#include "core/HtmlStates.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// One letter per role, so that a table row shows the roles under the page.
char letterOf(HtmlRole role)
{
    // Every role has its own case, so a role added to HtmlRole needs one here and a letter that no
    // other role uses.
    switch (role) {
    case HtmlRole::Text: return '.';
    case HtmlRole::Tag: return 'g';
    case HtmlRole::AttributeName: return 'n';
    case HtmlRole::AttributeValue: return 'v';
    case HtmlRole::Entity: return 'e';
    case HtmlRole::Comment: return 'c';
    case HtmlRole::Doctype: return 'd';
    case HtmlRole::Script: return 's';
    case HtmlRole::Style: return 'y';
    case HtmlRole::ServerCode: return 'p';
    }
    // Reached only by a value outside the listed roles. No expected string uses '?', so such a
    // role fails the comparison in roles().
    return '?';
}

QString letters(const QList<HtmlRole> &roles)
{
    QString result;
    for (HtmlRole role : roles)
        result += QLatin1Char(letterOf(role));
    return result;
}

// For the buffers that lex() and roles() fill through a raw pointer. HtmlLexer::roles() results go
// to the QList overload, so both are compared as the same kind of string.
QString letters(const std::vector<HtmlRole> &roles)
{
    return letters(QList<HtmlRole>(roles.begin(), roles.end()));
}

// The page lexed one line at a time (each with its CR LF), the state carried from line to line.
QString lexedByLines(const QString &page)
{
    RunDocument document(page, {}, false);
    HtmlStates<RunDocument> states(document);
    QString result;
    // A default state stands for the start of the page. From there each call gets the state that
    // the call before returned, so the lines must be lexed in page order with no gap.
    HtmlLexState state;
    qsizetype start = 0;
    while (start < page.size()) {
        const qsizetype lineBreak = page.indexOf(QLatin1String("\r\n"), start);
        // The CR LF belongs to the line it ends, and the last line may have none. "<p\r\nclass=a>"
        // is lexed as 0 to 4 and then 4 to 12.
        const qsizetype end = lineBreak < 0 ? page.size() : lineBreak + 2;
        // lex() writes one role per character from the pointer it is given, so the buffer must
        // hold exactly end - start of them.
        std::vector<HtmlRole> roles(size_t(end - start));
        state = states.lex(state, start, end, roles.data());
        result += letters(roles);
        start = end;
    }
    return result;
}

// Many pieces are only parts of a construct, such as "<!---", "&#" or "</SCRIPT", so joining them
// at random makes both whole constructs and broken ones. The escapes are UTF-8 bytes that
// randomPage() decodes: "\xE2\x82\xAC" is three bytes here but one character of the page.
const char *const kFragments[] = {
    "<p>", "</p>", "<a href=\"", "\"", "'", "=", " ", "x", "\xC3\xA9", "\r\n", "<!--", "-->", "-",
    ">", "<", "&amp;", "&#", "&", "<script>", "</script>", "<style>", "</style>", "<!DOCTYPE html>",
    "<?", "/", "\xE2\x82\xAC", "--!>", "<!-->", "<!---", "</3", "</ ", "!", "<?php ", "?>", "<?= ", "<?xml ", "?", "a\xC3\xA7\xC3\xA3o", "<SCRIPT ", "</SCRIPT", "<b class=x>", "\t",
};

// `pieces` counts fragments, not characters, so the page's length varies.
QString randomPage(QRandomGenerator &random, int pieces)
{
    QString page;
    for (int i = 0; i < pieces; ++i)
        page += QString::fromUtf8(kFragments[random.bounded(int(std::size(kFragments)))]);
    return page;
}

std::vector<qsizetype> randomCuts(QRandomGenerator &random, qsizetype size)
{
    std::vector<qsizetype> cuts;
    // The upper bound of bounded() is excluded, so runs are 1 to 11 characters long. The cuts rise
    // strictly and lie inside the page, which leaves no run empty; a page of one character gets no
    // cut.
    for (qsizetype pos = random.bounded(1, 12); pos < size; pos += random.bounded(1, 12))
        cuts.push_back(pos);
    return cuts;
}

// Reads whichever document the pointer holds now, as the cache reads an editing area's store.
struct DocumentProxy
{
    // A pointer to the caller's pointer: giving that pointer another document changes what an
    // HtmlStates already built on this proxy reads, without building it again. The pointer and the
    // document it holds must outlive every read.
    RunDocument *const *document;
    qsizetype size() const { return (*document)->size(); }
    QChar charAt(qsizetype pos) const { return (*document)->charAt(pos); }
    // The sink is forwarded and not copied, so what a caller's sink gathers stays in the caller's
    // object.
    template <typename Sink> void forEachRun(qsizetype start, qsizetype end, Sink &&sink) const
    {
        (*document)->forEachRun(start, end, std::forward<Sink>(sink));
    }
};

} // namespace

// The table in roles_data() fixes the right roles by hand. The two random tests take
// HtmlLexer::roles() on the whole page as the truth, so they show only that the kept states agree
// with it; roles() is what ties that truth to real pages.
class TestHtmlLexer : public QObject
{
    Q_OBJECT

private slots:
    void roles_data();
    void roles();
    void keptStatesMatchTheStart();
    void editsForgetWhatTheyChange();
};

// Qt Test runs roles() once for each row here. The two strings of a row have equal length, with CR
// and LF counting as one character each. Rows that hold "\r\n" also test what the state carries
// over a line end in lexedByLines().
void TestHtmlLexer::roles_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain text") << "texto puro" << "..........";
    // The blank after the name and the "=" have the tag's role, while the quotes belong to the
    // value: `<p ` gives ggg, `class` nnnnn, `=` g and `"x"` vvv.
    QTest::newRow("tag with a quoted value")
        << "<p class=\"x\">texto</p>" << "gggnnnnngvvvg.....gggg";
    QTest::newRow("bare attribute and unquoted value") << "<td nowrap width=5>" << "ggggnnnnnngnnnnngvg";
    QTest::newRow("> inside single quotes") << "<a title='a>b'>x" << "gggnnnnngvvvvvg.";
    QTest::newRow("references") << "a &amp; &#233; &#x20AC;b" << "..eeeee.eeeeee.eeeeeeee.";
    QTest::newRow("reference without semicolon") << "&copy 2" << "eeeee..";
    QTest::newRow("lone ampersand") << "a & b" << ".....";
    QTest::newRow("decimal reference ends at a letter") << "&#97a;" << "eeee..";
    // The reference stops before the first character that is no digit of its base: "&#x41" is five
    // e's and the "g" is text again.
    QTest::newRow("hexadecimal reference ends past its digits") << "&#x41g &#X4f;" << "eeeee..eeeeee";
    QTest::newRow("number sign without digits") << "&# &#x; &#xg" << "............";
    QTest::newRow("less-than that opens nothing") << "1 < 2 <3" << "........";
    QTest::newRow("comment hides a tag") << "a<!-- <b> -->c" << ".cccccccccccc.";
    QTest::newRow("comment ends only after two dashes") << "<!-- a -> b -->x" << "ccccccccccccccc.";
    QTest::newRow("doctype") << "<!DOCTYPE html><p>" << "dddddddddddddddggg";
    // "<?xml" takes the Doctype role, unlike the other "<?" openers below, which are server code.
    QTest::newRow("processing instruction") << "<?xml version=\"1.0\"?>" << "ddddddddddddddddddddd";
    QTest::newRow("declaration")  << "<!x>y" << "dddd.";
    // One dash is too few to open a comment, yet the text gets the Comment role and ends at the
    // first ">", with no dashes needed.
    QTest::newRow("bogus comment") << "<!-x>y" << "ccccc.";
    // Quotes mean nothing to the lexer inside a script, and "</p>" does not end it because the
    // name is not the script's.
    QTest::newRow("script hides tags and quotes")
        << "<script>if (a<b) x=\"</p>\";</script>z" << "ggggggggssssssssssssssssssggggggggg.";
    QTest::newRow("style, any case, blank before >")
        << "<STYLE type=\"text/css\">p{}</style >q" << "gggggggnnnngvvvvvvvvvvgyyyggggggggg.";
    QTest::newRow("a longer name is no script") << "<scripted>a<b>" << "gggggggggg.ggg";
    // The name after "</" must match as a whole: "</scripts>" stays script text and the later
    // "</script>" ends it.
    QTest::newRow("script ends only at its own name")
        << "<script>a</scripts>b</script>" << "ggggggggssssssssssssggggggggg";
    QTest::newRow("comment across lines") << "<!--a\r\nb-->c" << "ccccccccccc.";
    QTest::newRow("value across lines") << "<a href=\"x\r\ny\">z" << "gggnnnngvvvvvvg.";
    QTest::newRow("tag across lines") << "<p\r\nclass=a>" << "ggggnnnnngvg";
    // The first line ends before the tag does, so the state handed on must already hold that this
    // tag opens a script; otherwise the "x" would be lexed as text.
    QTest::newRow("script name at a line end") << "<script\r\n>x</script>" << "ggggggggggsggggggggg";
    QTest::newRow("style across lines") << "<style>\r\np{}\r\n</style>" << "gggggggyyyyyyygggggggg";
    QTest::newRow("comment closed by --!>") << "<!--a--!>b" << "ccccccccc.";
    QTest::newRow("--! then more dashes") << "<!--a--!-->b" << "ccccccccccc.";
    QTest::newRow("--! then a letter goes on") << "<!--a--!x-->b" << "cccccccccccc.";
    // The dashes of the opener also serve as those of the end, so "<!-->" is complete with five
    // characters.
    QTest::newRow("empty comment <!-->") << "<!-->b" << "ccccc.";
    QTest::newRow("empty comment <!--->") << "<!--->b" << "cccccc.";
    QTest::newRow("comment starting with a dash") << "<!---x-->b" << "ccccccccc.";
    // "--!" closes only with the ">" right behind it. The line break between them keeps the
    // comment open until "-->".
    QTest::newRow("--!> across lines") << "<!--a--!\r\n>b-->c" << "ccccccccccccccc.";
    QTest::newRow("end tag of a digit") << "</3>b" << "cccc.";
    QTest::newRow("end tag of a blank") << "</ p>b" << "ccccc.";
    QTest::newRow("end tag of a digit across lines") << "</3\r\n>b" << "cccccc.";
    QTest::newRow("</ at the end is text") << "a</" << "...";
    QTest::newRow("slash after the name") << "<br/x>" << "ggggng";
    QTest::newRow("slash then an attribute") << "<a/href=\"x\">" << "gggnnnngvvvg";
    QTest::newRow("server code with an arrow") << "<?php echo $user->name; ?>b" << "pppppppppppppppppppppppppp.";
    QTest::newRow("short server code") << "<? echo 1 ?>b" << "pppppppppppp.";
    QTest::newRow("server code that echoes") << "<?= $a ?>b" << "ppppppppp.";
    // The "?" of "<?" cannot also be the one of "?>", so the code runs on to the second "?>": six
    // p's, then the text.
    QTest::newRow("the opener's ? ends nothing") << "<?>a?>b" << "pppppp.";
    QTest::newRow("server code across lines") << "<?php\r\n$a->b;\r\n?>c" << "ppppppppppppppppp.";
    QTest::newRow("server code around text")
        << "<?php if ($a > $b) { ?><b>x</b><?php } ?>" << "pppppppppppppppppppppppggg.ggggpppppppppp";
    // Server code hides even the script's own end tag. After "?>" the lexer is back in the script,
    // so the ";" is an s.
    QTest::newRow("server code in a script")
        << "<script>x=<?php echo \"</script>\" ?>;</script>y" << "ggggggggsspppppppppppppppppppppppppsggggggggg.";
    // The state has to remember what the server code interrupted: after "?>" the closing quote is
    // still part of the value, and the ">" after it ends the tag.
    QTest::newRow("server code in a quoted value")
        << "<a href=\"<?= $u->x ?>\">y" << "gggnnnngvppppppppppppvg.";
    QTest::newRow("server code in a tag")
        << "<input <?php echo 'on' ?>>y" << "gggggggppppppppppppppppppg.";
    QTest::newRow("server code as an unquoted value") << "<a b=<?= 1 ?>>y" << "gggngppppppppg.";
    QTest::newRow("xml declaration") << "<?xml-stylesheet href=\"a\"?>b" << "ddddddddddddddddddddddddddd.";
    QTest::newRow("slash after a script's name") << "<script/x>a</script>" << "ggggggggngsggggggggg";
}

void TestHtmlLexer::roles()
{
    QFETCH(QString, page);
    QFETCH(QString, expected);
    QCOMPARE(expected.size(), page.size()); // a check of the row itself
    QCOMPARE(letters(HtmlLexer::roles(page)), expected);
    // The same expectation for the page lexed piece by piece, which fails if the state returned at
    // a CR LF lacks something the next line needs.
    QCOMPARE(lexedByLines(page), expected);
}

// Any range asked for in any order, over runs cut anywhere, has the roles of the page lexed whole.
void TestHtmlLexer::keptStatesMatchTheStart()
{
    // The fixed seed gives the same pages, cuts and ranges on each run, so a failing round can be
    // repeated.
    QRandomGenerator random(1717);
    for (int round = 0; round < 300; ++round) {
        const QString page = randomPage(random, random.bounded(1, 60));
        const QString whole = letters(HtmlLexer::roles(page));
        // Bytes alone can hold the page only if encoding and decoding it gives the same page back.
        // Odd rounds skip that test and do not ask for runs of bytes only.
        const bool oneByte = round % 2 == 0 && page == Windows1252::decode(Windows1252::encode(page));
        RunDocument document(page, randomCuts(random, page.size()), oneByte);
        HtmlStates<RunDocument> states(document);
        // The asks share one HtmlStates, so later ones can start from states that earlier ones
        // left behind.
        for (int ask = 0; ask < 8; ++ask) {
            // Both ends may equal the page's size, so empty ranges are tried too, also at the very
            // end.
            const qsizetype start = random.bounded(page.size() + 1);
            const qsizetype end = start + random.bounded(page.size() - start + 1);
            std::vector<HtmlRole> roles(size_t(end - start));
            states.roles(start, end, roles.data());
            QCOMPARE(letters(roles), whole.mid(start, end - start));
        }
    }
}

// After an edit the kept states give the roles of the new page lexed whole, and every role that
// changed lies inside the range the cache reports.
void TestHtmlLexer::editsForgetWhatTheyChange()
{
    QRandomGenerator random(4242);
    for (int round = 0; round < 400; ++round) {
        const QString before = randomPage(random, random.bounded(1, 60));
        auto document = std::make_unique<RunDocument>(before, randomCuts(random, before.size()), false);
        RunDocument *current = document.get();
        const DocumentProxy proxy{&current};
        HtmlStates<DocumentProxy> states(proxy);
        // These asks fill the cache from the old page, so that the edit has kept states to deal
        // with.
        for (int ask = 0; ask < 4; ++ask) {
            const qsizetype start = random.bounded(before.size() + 1);
            std::vector<HtmlRole> roles(size_t(before.size() - start));
            states.roles(start, before.size(), roles.data());
        }

        // The edit may lie at the very end, removes at most ten characters and never more than
        // follow `pos`. About a third of the rounds insert nothing.
        const qsizetype pos = random.bounded(before.size() + 1);
        const qsizetype removed = random.bounded(qMin<qsizetype>(before.size() - pos, 10) + 1);
        const QString inserted = random.bounded(3) == 0 ? QString() : randomPage(random, random.bounded(1, 3));
        const QString after = QString(before).replace(pos, removed, inserted);
        auto edited = std::make_unique<RunDocument>(after, randomCuts(random, after.size()), false);
        // The pointer is moved before contentsChanged() is called, so that anything read through
        // the proxy from then on is the new page.
        current = edited.get();
        const auto [from, to] = states.contentsChanged(pos, removed, inserted.size());

        const QString oldRoles = letters(HtmlLexer::roles(before));
        const QString newRoles = letters(HtmlLexer::roles(after));
        for (qsizetype i = 0; i < after.size(); ++i) {
            if (i >= from && i < to)
                continue;
            // Behind the insertion, places shift by the difference in length: with pos 5, two
            // removed and three inserted, place 8 of the new page was place 7 of the old.
            const qsizetype old = i < pos ? i : i - inserted.size() + removed;
            // Inserted characters have no old place to compare with, so the range must cover them.
            // This check returns on failure, before `old` could be used as an index for them.
            QVERIFY2(i < pos || i >= pos + inserted.size(), "inserted text outside the changed range");
            QVERIFY2(newRoles.at(i) == oldRoles.at(old),
                     qPrintable(QStringLiteral("role at %1 changed outside [%2, %3): %4 -> %5")
                                    .arg(i).arg(from).arg(to).arg(before, after)));
        }
        // The same states object now answers for the new page, so a state wrongly kept from before
        // the edit shows up as a wrong role.
        const qsizetype start = random.bounded(after.size() + 1);
        std::vector<HtmlRole> roles(size_t(after.size() - start));
        states.roles(start, after.size(), roles.data());
        QCOMPARE(letters(roles), newRoles.mid(start));
    }
}

QTEST_GUILESS_MAIN(TestHtmlLexer)
#include "tst_html_lexer.moc"
