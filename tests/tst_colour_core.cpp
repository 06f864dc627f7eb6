// Colour text, the font colour tag and the page template: pure builders, one row per case.

#include "core/Colour.h"
#include "core/PageTemplate.h"

#include <QTest>

// Every test compares a returned value with a literal, without any window or editor. A change of
// case, spacing or attribute order in the builders therefore fails here first.
class TestColourCore : public QObject
{
    Q_OBJECT

private slots:
    void colourText_data();
    void colourText();
    void fontColourTag_data();
    void fontColourTag();
    void pageTemplate_data();
    void pageTemplate();
};

// Each channel takes two uppercase hexadecimal digits, padded with a zero below 16. The values 10,
// 15 and 16 sit on both sides of that limit: 15 gives 0F and 16 gives 10. In the mixed rows, 171
// is 10 * 16 + 11, so AB, and its position shows that channels are not swapped.
void TestColourCore::colourText_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("expected");

    QTest::newRow("black") << 0 << 0 << 0 << "#000000";
    QTest::newRow("white") << 255 << 255 << 255 << "#FFFFFF";
    QTest::newRow("10 in red") << 10 << 0 << 0 << "#0A0000";
    QTest::newRow("15 in green") << 0 << 15 << 0 << "#000F00";
    QTest::newRow("16 in blue") << 0 << 0 << 16 << "#000010";
    QTest::newRow("128 in red") << 128 << 0 << 0 << "#800000";
    QTest::newRow("171 in green") << 0 << 171 << 0 << "#00AB00";
    QTest::newRow("255 in blue") << 0 << 0 << 255 << "#0000FF";
    QTest::newRow("orange") << 255 << 128 << 0 << "#FF8000";
    QTest::newRow("10 0 171") << 10 << 0 << 171 << "#0A00AB";
    QTest::newRow("15 16 171") << 15 << 16 << 171 << "#0F10AB";
    QTest::newRow("171 10 15") << 171 << 10 << 15 << "#AB0A0F";
    QTest::newRow("16 255 128") << 16 << 255 << 128 << "#10FF80";
}

void TestColourCore::colourText()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, expected);
    QCOMPARE(ColourText(r, g, b), expected);
}

// The opening tag is written Font and the closing one font, and the comparison is case-sensitive.
// An empty text still yields both tags, and markup, entities, line breaks and outer blanks pass
// through without escaping or trimming.
void TestColourCore::fontColourTag_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("selected word") << "#FF0000" << QStringLiteral("Olá")
                                   << QStringLiteral("<Font Color=\"#FF0000\">Olá</font>");
    QTest::newRow("nothing selected") << "#000000" << "" << "<Font Color=\"#000000\"></font>";
    QTest::newRow("lines kept") << "#0A00AB" << "a\r\nb" << "<Font Color=\"#0A00AB\">a\r\nb</font>";
    QTest::newRow("verbatim") << "#00FF00" << " <i>&amp; " << "<Font Color=\"#00FF00\"> <i>&amp; </font>";
}

void TestColourCore::fontColourTag()
{
    QFETCH(QString, colour);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FontColourTag(colour, text), expected);
}

// The colours stand in the order background, text, link, visited link, active link. Only an empty
// wallpaper drops the BackGround attribute; a single blank is kept as a value. Nothing is escaped,
// so a quote in a field appears as it is inside the attribute.
void TestColourCore::pageTemplate_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QString>("wallpaper");
    QTest::addColumn<QString>("titleLine");
    QTest::addColumn<QString>("bodyLine");

    const QStringList start = {"#FFFFFF", "#000000", "#0000FF", "#FF0000", "#00FF00"};
    QTest::newRow("values at start")
        << QStringLiteral("Título da Página") << start << ""
        << QStringLiteral("<HEAD> <Title>Título da Página</Title>")
        << "<Body BgColor=\"#FFFFFF\" Text=\"#000000\" Link=\"#0000FF\" VLink=\"#FF0000\" ALink=\"#00FF00\">";
    QTest::newRow("wallpaper")
        << "Casa" << start << "fundo.jpg" << "<HEAD> <Title>Casa</Title>"
        << "<Body BgColor=\"#FFFFFF\" Text=\"#000000\" Link=\"#0000FF\" VLink=\"#FF0000\" ALink=\"#00FF00\""
           " BackGround=\"fundo.jpg\">";
    QTest::newRow("single blank wallpaper")
        << "Casa" << start << " " << "<HEAD> <Title>Casa</Title>"
        << "<Body BgColor=\"#FFFFFF\" Text=\"#000000\" Link=\"#0000FF\" VLink=\"#FF0000\" ALink=\"#00FF00\""
           " BackGround=\" \">";
    QTest::newRow("empty title and colours")
        << "" << QStringList{"", "", "", "", ""} << "" << "<HEAD> <Title></Title>"
        << "<Body BgColor=\"\" Text=\"\" Link=\"\" VLink=\"\" ALink=\"\">";
    QTest::newRow("fields verbatim")
        << " a<b>\" " << QStringList{"red", " #1", "x\"y", "&", "#0A00AB"} << "a b.gif"
        << "<HEAD> <Title> a<b>\" </Title>"
        << "<Body BgColor=\"red\" Text=\" #1\" Link=\"x\"y\" VLink=\"&\" ALink=\"#0A00AB\" BackGround=\"a b.gif\">";
}

void TestColourCore::pageTemplate()
{
    QFETCH(QString, title);
    QFETCH(QStringList, colours);
    QFETCH(QString, wallpaper);
    QFETCH(QString, titleLine);
    QFETCH(QString, bodyLine);

    // The list is indexed without a size check, so each data row must supply five colours, in the
    // order the Body attributes use them.
    const PageFields fields{title, colours[0], colours[1], colours[2], colours[3], colours[4], wallpaper};
    // Eight separate lines without line endings; the two empty ones leave room for the page's
    // content. Only the title and Body lines vary with the fields.
    const QStringList expected = {"<HTML>", titleLine, "           <!-- Orvel HTML --> </HEAD>",
                                  bodyLine, "", "", "</Body>", "</HTML>"};
    QCOMPARE(PageTemplate(fields), expected);
}

QTEST_MAIN(TestColourCore)
#include "tst_colour_core.moc"
