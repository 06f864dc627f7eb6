// A suggestion put in place of a word of a page's source: the letters that differ change, tags
// inside the word stay, references keep their kind.

#include "core/HtmlLexer.h"
#include "core/ReadableWords.h"
#include "core/WordReplacement.h"

#include <QTest>

// Each row is a page source, a suggestion and the source expected afterwards. Qt runs replaced()
// once per row of replaced_data(), which finds the words, asks for the edits that turn the last
// one into the suggestion, applies them to a copy and compares the whole page, so markup and
// earlier words are checked too.
class TestWordReplacement : public QObject
{
    Q_OBJECT

private slots:
    void replaced_data()
    {
        // Column names and types must match the QFETCH calls in replaced(), which look them up by
        // name at run time.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("plain") << "uma palavrra" << "palavra" << "uma palavra";
        QTest::newRow("a letter added") << "eu nao" << "não" << "eu não";
        QTest::newRow("a letter added at the start") << "ssim" << "assim" << "assim";
        QTest::newRow("named stays named") << "voc&ecirc; n&atilde;u" << "não" << "voc&ecirc; n&atilde;o";
        // The new ã takes the named form already used in the word; in "eu nao", which has no
        // reference, it is written as the plain letter.
        QTest::newRow("named for new letters") << "a&ccedil;ao" << "ação" << "a&ccedil;&atilde;o";
        QTest::newRow("decimal stays decimal") << "n&#227;u" << "não" << "n&#227;o";
        QTest::newRow("decimal for new letters") << "informa&#231;ao" << "informação" << "informa&#231;&#227;o";
        QTest::newRow("hexadecimal") << "a&#xE7;ao" << "ação" << "a&#xE7;&#xE3;o";
        QTest::newRow("a reference taken away") << "p&aacute;&aacute;" << "pá" << "p&aacute;";
        QTest::newRow("ascii letters stay plain") << "c&aacute;sx" << "cása" << "c&aacute;sa";
        QTest::newRow("tag kept inside the word") << "<b>pa</b>lavrra" << "palavra" << "<b>pa</b>lavra";
        QTest::newRow("change across the tag") << "<b>pal</b>avrra" << "pelavra" << "<b>pel</b>avra";
        // The differing x and y lie on either side of the tag, and the single new l lands before
        // it.
        QTest::newRow("a change on each side") << "<b>pax</b>yavra" << "palavra" << "<b>pal</b>avra";
        QTest::newRow("letters on both sides go")
            << "<b>paxx</b>yylavra" << "palavra" << "<b>pa</b>lavra";
        QTest::newRow("alt value") << "<img alt=\"casaa\">" << "casa" << "<img alt=\"casa\">";
        QTest::newRow("start changes") << "xcasa" << "casa" << "casa";
        QTest::newRow("capital") << "brasil" << "Brasil" << "Brasil";
        QTest::newRow("into two words") << "guardachuva" << "guarda-chuva" << "guarda-chuva";
        QTest::newRow("same word") << "casa" << "casa" << "casa";
    }

    void replaced()
    {
        QFETCH(QString, page);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        const QList<HtmlRole> roles = HtmlLexer::roles(page);
        const std::vector<ReadableWord> words = ReadableWords::find(page, roles.data(), 0);
        // A failed QVERIFY returns from the function, so back() is not reached on an empty vector.
        QVERIFY(!words.empty());
        const ReadableWord &word = words.back(); // the last word is the one replaced
        QString changed = page;
        qsizetype last = changed.size();
        for (const SourceEdit &edit : WordReplacement::edits(word, replacement)) {
            // Offsets refer to the untouched page. Working from the end backwards keeps them
            // valid, since a replacement shifts only the text after it; an edit may touch the
            // previous one but not overlap it.
            QVERIFY2(edit.end <= last, "edits come last first, apart");
            changed.replace(edit.start, edit.end - edit.start, edit.text);
            last = edit.start;
        }
        QCOMPARE(changed, result);
    }
};

// No application object is created, as the test needs no event loop.
QTEST_APPLESS_MAIN(TestWordReplacement)
#include "tst_word_replacement.moc"
