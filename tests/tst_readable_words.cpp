// The words a reader sees in a page's source: what is read, what is skipped, references read as
// their characters, words kept whole across inline tags, the language of each word; and the
// character references read and written back.

#include "core/CharacterReferences.h"
#include "core/HtmlLexer.h"
#include "core/ReadableWords.h"

#include <QTest>

namespace {

// The words of `page` as "palavra" or "word[en]", one blank between them.
QString wordsOf(const QString &page, qsizetype keepFrom = 0)
{
    // The list needs a name: find gets only a pointer into it, without a length, so it must cover
    // the page and outlive the call.
    const QList<HtmlRole> roles = HtmlLexer::roles(page);
    QStringList shown;
    // The language is shown whenever there is one, so rows without brackets also prove that none
    // was found.
    for (const ReadableWord &word : ReadableWords::find(page, roles.data(), 0, keepFrom))
        shown << (word.language.isEmpty() ? word.text : word.text + QLatin1Char('[') + word.language + QLatin1Char(']'));
    return shown.join(QLatin1Char(' '));
}

// Each word's pieces of source as "start-end", pieces joined with "+".
QString piecesOf(const QString &page, qsizetype offset)
{
    const QList<HtmlRole> roles = HtmlLexer::roles(page);
    QStringList shown;
    for (const ReadableWord &word : ReadableWords::find(page, roles.data(), offset)) {
        QStringList pieces;
        for (const auto &[start, end] : word.pieces())
            pieces << QStringLiteral("%1-%2").arg(start).arg(end);
        shown << pieces.join(QLatin1Char('+'));
    }
    return shown.join(QLatin1Char(' '));
}

} // namespace

// Runs page sources through the lexer and the word finder and compares the result as one string,
// which checks words, order and count together. The last two tables test the character references
// alone, once read and once written.
class TestReadableWords : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("words");
        QTest::newRow("text between tags") << "<p class=\"x\">Uma casa</p>" << "Uma casa";
        QTest::newRow("tag and attribute names") << "<div id=\"principal\" style=\"color:red\">olá</div>" << "olá";
        QTest::newRow("named reference") << "n&atilde;o sei" << "não sei";
        QTest::newRow("decimal reference") << "n&#227;o" << "não";
        QTest::newRow("hexadecimal reference") << "n&#xE3;o a&#XE7;&#xE3;o" << "não ação";
        QTest::newRow("capital named") << "&Aacute;rvore" << "Árvore";
        // An unknown reference spoils the whole run it touches: bar is dropped with it, not kept
        // as a word of its own.
        QTest::newRow("reference not known") << "a &foo;bar c" << "a c";
        // Without its semicolon the reference counts as not known, so all of the first word goes,
        // as in the row above.
        QTest::newRow("reference without semicolon") << "s&atildeo x" << "x";
        // Unlike an unknown reference, a known one that is no letter only separates, and both
        // neighbours are kept.
        QTest::newRow("nbsp separates") << "uma&nbsp;casa" << "uma casa";
        QTest::newRow("amp separates") << "sal&amp;pimenta" << "sal pimenta";
        QTest::newRow("soft hyphen is not read") << "pala&shy;vra" << "palavra";
        QTest::newRow("word across inline tags") << "<b>pa</b>lavra e <i>ca</i><u>sa</u>" << "palavra e casa";
        QTest::newRow("span and a join") << "pa<span class=x>la</span>v<a href=\"#\">ra</a>" << "palavra";
        QTest::newRow("block tags break") << "<p>um</p><p>dois</p>um<br>dois<li>tr" << "um dois um dois tr";
        QTest::newRow("comment joins") << "pa<!-- nada -->lavra" << "palavra";
        QTest::newRow("comment not read") << "a <!-- errro aqui --> b" << "a b";
        // The script parts its neighbours although no blank stands there, whereas a comment in the
        // same place joins them.
        QTest::newRow("script not read") << "a<script>var palavrra = 1;</script>b" << "a b";
        QTest::newRow("style not read") << "<style>body { colr: red }</style>texto" << "texto";
        QTest::newRow("server code not read") << "a <?php echo 'errro'; ?> b" << "a b";
        QTest::newRow("doctype not read") << "<!DOCTYPE html>casa" << "casa";
        QTest::newRow("alt title placeholder")
            << "<img src=\"foto.jpg\" alt=\"Uma foto\"><a title='Ir l&aacute;' href=x>y</a>"
               "<input placeholder=Nome value=\"errro\">"
            << "Uma foto Ir lá y Nome";
        QTest::newRow("other values not read") << "<a href=\"pagina.html\" class=\"botao azul\">ir</a>" << "ir";
        // Whether content is read depends on the name in the same tag. The next row puts name last
        // and in another case, so the tag must be seen whole before its content is judged.
        QTest::newRow("meta description")
            << "<meta name=\"description\" content=\"Uma p&aacute;gina\"><meta name=\"keywords\" content=\"xyz\">"
            << "Uma página";
        QTest::newRow("meta description after content")
            << "<meta content=\"Sobre n&oacute;s\" name=\"Description\">" << "Sobre nós";
        // Server code discards the whole value: a and c are not read either, only the text after
        // the tag.
        QTest::newRow("server code in a value") << "<img alt=\"a <?= $b ?> c\">d" << "d";
        QTest::newRow("lang of an element")
            << "<p>casa <span lang=\"en-US\">house <b>big</b></span> fim</p>" << "casa house[en-us] big[en-us] fim";
        // The inner closing tag ends only the inner div, so "two" is still English; elements of
        // the same name have to be counted as they nest.
        QTest::newRow("lang closes with its element")
            << "<div lang=en><div>one</div>two</div>três" << "one[en] two[en] três";
        QTest::newRow("lang of its own alt") << "<img lang=\"fr\" alt=\"maison\">" << "maison[fr]";
        // Languages come out in lower case with a hyphen, however the page writes them.
        QTest::newRow("lang with underscore") << "<p lang=\"EN_gb\">colour</p>" << "colour[en-gb]";
        // An empty lang, or one without a value, gives "und", which differs from having no lang at
        // all.
        QTest::newRow("empty lang") << "<p lang=\"\">xyz</p><p lang>abc</p>" << "xyz[und] abc[und]";
        // Both signs belong to a word only between letters; at either end they are cut off and the
        // word stays.
        QTest::newRow("apostrophe and hyphen inside")
            << "d'água guarda-chuva -isto- fim' 'aspas" << "d'água guarda-chuva isto fim aspas";
        QTest::newRow("digits spoil a word") << "h1 item2 2027 casa" << "casa";
        // An address is dropped whole, not split at its dots. The full stop after "fim" has a
        // blank behind it, so it ends a sentence and the word is kept.
        QTest::newRow("addresses") << "veja www.exemplo.com.br ou nome@exemplo.org, fim. Outro c:/pasta a_b"
                                   << "veja ou fim Outro";
        QTest::newRow("address with a scheme") << "em http://exemplo/pasta ou" << "em ou";
        QTest::newRow("a full stop ends a sentence") << "Fim.\r\nOutra frase." << "Fim Outra frase";
        QTest::newRow("title and textarea are text") << "<title>Minha p&aacute;gina</title><textarea>oi</textarea>"
                                                     << "Minha página oi";
        // The character takes two UTF-16 units, so it must be judged as one code point: this one
        // is a sign and separates, the next row's is a letter and joins.
        QTest::newRow("a sign outside the BMP separates") << "a&#128512;b" << "a b";
        QTest::newRow("a letter outside the BMP") << "x&#x10400;y" << "x\U00010400y";
        QTest::newRow("ampersand alone") << "a & b" << "a b";
    }

    void words()
    {
        QFETCH(QString, page);
        QFETCH(QString, words);
        QCOMPARE(wordsOf(page), words);
    }

    void positions_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<qsizetype>("offset");
        QTest::addColumn<QString>("pieces");
        // Positions are half-open: "um" is 0-2, and the blank at 2 belongs to no word.
        QTest::newRow("plain") << "um dois" << qsizetype(0) << "0-2 3-7";
        QTest::newRow("offset") << "um dois" << qsizetype(100) << "100-102 103-107";
        // One letter can span many characters of source: 1 + 8 + 1 makes 10, still in one piece.
        QTest::newRow("reference in a word") << "n&atilde;o" << qsizetype(0) << "0-10";
        // In the page "pa" is 3-5 and "lavra" 9-14; the offset of 10 is added to both, and the tag
        // between them splits the word into two pieces.
        QTest::newRow("across a tag") << "<b>pa</b>lavra" << qsizetype(10) << "13-15+19-24";
        QTest::newRow("alt value") << "<img alt=\"um dois\">" << qsizetype(0) << "10-12 13-17";
        QTest::newRow("alt, then text, in order") << "x<img alt=\"a\">y" << qsizetype(0) << "0-1 11-12 14-15";
    }

    void positions()
    {
        QFETCH(QString, page);
        QFETCH(qsizetype, offset);
        QFETCH(QString, pieces);
        QCOMPARE(piecesOf(page, offset), pieces);
    }

    void letters()
    {
        const QString page = QStringLiteral("a&ccedil;&#227;o");
        const QList<HtmlRole> roles = HtmlLexer::roles(page);
        const std::vector<ReadableWord> words = ReadableWords::find(page, roles.data(), 0);
        // Checked before front(), which must not be called on an empty vector; a failed QCOMPARE
        // leaves the test here.
        QCOMPARE(words.size(), size_t(1));
        const ReadableWord &word = words.front();
        QCOMPARE(word.text, QStringLiteral("ação"));
        QCOMPARE(word.letters.size(), size_t(4));
        using Kind = CharacterReferences::Kind;
        QCOMPARE(word.letters[0].kind, Kind::None);
        QCOMPARE(word.letters[1].kind, Kind::Named);
        // The named reference fills 1 to 9 and the decimal one 9 to 15, which is why the last
        // letter starts at 15.
        QCOMPARE(word.letters[1].start, qsizetype(1));
        QCOMPARE(word.letters[1].end, qsizetype(9));
        QCOMPARE(word.letters[2].kind, Kind::Decimal);
        QCOMPARE(word.letters[3].start, qsizetype(15));
        // The word mixes a named and a decimal reference; the expected answer is the kind of the
        // first.
        QCOMPARE(word.referenceKind(), Kind::Named);
    }

    void keepFrom()
    {
        // Words that end before the stretch a caller wants are left out; the rest stay whole.
        QCOMPARE(wordsOf(QStringLiteral("um dois tres"), 5), QStringLiteral("dois tres"));
        // "dois" ends at 7, one past its last letter, so a limit of 7 drops it, while the limit of
        // 5 above falls inside it and keeps it whole.
        QCOMPARE(wordsOf(QStringLiteral("um dois tres"), 7), QStringLiteral("tres"));
    }

    void references_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("length");
        QTest::addColumn<uint>("character");
        QTest::addColumn<bool>("known");
        // The length stops at the semicolon: the x after it is not part of the reference.
        QTest::newRow("named") << "&atilde;x" << 8 << 0xE3u << true;
        QTest::newRow("capital") << "&Ccedil;" << 8 << 0xC7u << true;
        QTest::newRow("ligature") << "&oelig;" << 7 << 0x153u << true;
        QTest::newRow("decimal") << "&#233;" << 6 << 0xE9u << true;
        QTest::newRow("hexadecimal") << "&#x20AC;" << 8 << 0x20ACu << true;
        // The character is still found and the length covers what was read, but the reference is
        // not known. Callers must test known, not just a nonzero character.
        QTest::newRow("no semicolon") << "&eacute x" << 7 << 0xE9u << false;
        QTest::newRow("unknown name") << "&bogus;" << 7 << 0u << false;
        // A malformed value still has its full length, 11 here, so a caller can step over it.
        QTest::newRow("too large") << "&#99999999;" << 11 << 0u << false;
        QTest::newRow("surrogate") << "&#xD800;" << 8 << 0xD800u << false;
        QTest::newRow("zero") << "&#0;" << 4 << 0u << false;
        // Length 0 means that no reference starts here and the ampersand is plain text.
        QTest::newRow("no reference") << "& x" << 0 << 0u << false;
        QTest::newRow("no digits") << "&#;" << 0 << 0u << false;
    }

    void references()
    {
        QFETCH(QString, source);
        QFETCH(int, length);
        QFETCH(uint, character);
        QFETCH(bool, known);
        const CharacterReferences::Reference reference = CharacterReferences::readAt(source);
        QCOMPARE(reference.length, qsizetype(length));
        QCOMPARE(reference.known, known);
        // Where no reference was read, the character is left unchecked.
        if (length > 0)
            QCOMPARE(uint(reference.character), character);
    }

    void written_data()
    {
        QTest::addColumn<uint>("character");
        // The kind travels as an int, since the enum is not declared as a metatype, and is cast
        // back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("written");
        using Kind = CharacterReferences::Kind;
        QTest::newRow("named") << 0xE7u << int(Kind::Named) << "&ccedil;";
        QTest::newRow("named capital") << 0xC3u << int(Kind::Named) << "&Atilde;";
        // A character without a name falls back to decimal: 0x1F600 is 128512.
        QTest::newRow("named without a name") << 0x1F600u << int(Kind::Named) << "&#128512;";
        QTest::newRow("decimal") << 0xE3u << int(Kind::Decimal) << "&#227;";
        QTest::newRow("hexadecimal") << 0xEAu << int(Kind::Hexadecimal) << "&#xEA;";
    }

    void written()
    {
        QFETCH(uint, character);
        QFETCH(int, kind);
        QFETCH(QString, written);
        QCOMPARE(CharacterReferences::written(character, CharacterReferences::Kind(kind)), written);
    }
};

// No application object is created, so tests added here cannot rely on widgets or an event loop.
QTEST_APPLESS_MAIN(TestReadableWords)
#include "tst_readable_words.moc"
