// The colouring of the editing area: formats of each role, contrast on light and dark
// backgrounds, colours that follow an edit far above, the switch, and pictures of a coloured
// line and a plain one in both palettes.

#include "ColourPicture.h"
#include "TestSupport.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

HtmlColouring *colouring()
{
    return &FmHTML->colouring();
}

// Fusion's own palette; the style made for it is not kept.
QPalette fusionPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette darkPalette()
{
    QPalette dark = fusionPalette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    return dark;
}

// The foreground of each character of [start, end) as the area is told to draw it (invalid: text).
QList<QColor> colours(qsizetype start, qsizetype end)
{
    QList<QColor> result(end - start);
    for (const QTextLayout::FormatRange &range : memo()->formatter()->formats(start, end)) {
        for (int i = range.start; i < range.start + range.length; ++i)
            result[i] = range.format.foreground().color();
    }
    return result;
}

QColor roleColour(HtmlRole role)
{
    const QPalette palette = memo()->palette();
    return HtmlColouring::colourOf(role, palette.color(QPalette::Base), palette.color(QPalette::Text));
}

} // namespace

class TestHtmlColouring : public QObject
{
    Q_OBJECT
    EditorFixture editor;

private slots:
    void initTestCase() { editor.start(); }
    void cleanupTestCase() { editor.stop(); }

    void formatsOfALine();
    void contrast_data();
    void contrast();
    void editFarAboveRecolours();
    void farJumpGetsTrueColours();
    void dragGuessesUntilLetGo();
    void editAmongGuessesRecolours();
    void editAboveRepaintsBelow();
    void switchOffAndOn();
    void pictures();
};

void TestHtmlColouring::formatsOfALine()
{
    setDocument(QStringLiteral("<p class=\"x\">texto &amp;</p>"));
    const QList<QColor> got = colours(0, memo()->length());
    QCOMPARE(got.at(0), roleColour(HtmlRole::Tag));
    QCOMPARE(got.at(3), roleColour(HtmlRole::AttributeName));
    QCOMPARE(got.at(9), roleColour(HtmlRole::AttributeValue));
    QCOMPARE(got.at(13), QColor()); // "texto": the palette's own text colour
    QCOMPARE(got.at(19), roleColour(HtmlRole::Entity));
    QSet<QRgb> distinct;
    for (const QColor &colour : got)
        distinct.insert(colour.isValid() ? colour.rgb() : 0);
    QVERIFY(distinct.size() >= 5);
    // Plain text has no formats at all.
    setDocument(QStringLiteral("texto simples"));
    QVERIFY(memo()->formatter()->formats(0, memo()->length()).isEmpty());
}

void TestHtmlColouring::contrast_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("default") << QApplication::palette();
    QTest::newRow("Fusion") << fusionPalette();
    QTest::newRow("dark") << darkPalette();
    QPalette odd = darkPalette(); // a base the tables were not made for
    odd.setColor(QPalette::Base, QColor(120, 120, 160));
    QTest::newRow("mid-tone base") << odd;
}

void TestHtmlColouring::contrast()
{
    QFETCH(QPalette, palette);
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    QSet<QRgb> seen;
    for (const HtmlRole role : {HtmlRole::Tag, HtmlRole::AttributeName, HtmlRole::AttributeValue, HtmlRole::Entity,
                                HtmlRole::Comment, HtmlRole::Doctype, HtmlRole::Script, HtmlRole::Style,
                                HtmlRole::ServerCode}) {
        const QColor colour = HtmlColouring::colourOf(role, base, text);
        QVERIFY2(HtmlColouring::contrast(colour, base) >= 4.5,
                 qPrintable(QStringLiteral("role %1: %2 on %3").arg(int(role)).arg(colour.name(), base.name())));
        seen.insert(colour.rgb());
    }
    QCOMPARE(seen.size(), 9); // each role its own colour
    QCOMPARE(HtmlColouring::colourOf(HtmlRole::Text, base, text), text);
}

// A comment opened at the top reaches a line thousands of lines down, and its removal too.
void TestHtmlColouring::editFarAboveRecolours()
{
    QString page = QStringLiteral("inicio\r\n");
    for (int i = 0; i < 3000; ++i)
        page += QStringLiteral("<b>x</b>\r\n");
    setDocument(page);
    const qsizetype last = memo()->store().lineStart(3000);
    QCOMPARE(colours(last, last + 3).at(0), roleColour(HtmlRole::Tag));
    memo()->setSelection(0, 0);
    memo()->ReplaceSelection(QStringLiteral("<!--"));
    const qsizetype moved = memo()->store().lineStart(3000);
    QCOMPARE(colours(moved, moved + 3).at(0), roleColour(HtmlRole::Comment));
    memo()->undo();
    QCOMPARE(colours(last, last + 3).at(0), roleColour(HtmlRole::Tag));
}

// Past what is lexed at once, the colours of the end of a long page come right once the pass in
// idle time has lexed up to it: here a comment opened on the first line and never closed.
void TestHtmlColouring::farJumpGetsTrueColours()
{
    const QByteArray line = QByteArrayLiteral("a<b>x</b>\r\n");
    memo()->load(editor::TextStore::fromWindows1252(QByteArrayLiteral("<!--\r\n") + line.repeated(8 * 1024 * 1024 / line.size())));
    const qsizetype last = memo()->store().lineStart(memo()->store().lineCount() - 2);
    QTRY_COMPARE_WITH_TIMEOUT(colours(last, last + 4).at(1), roleColour(HtmlRole::Comment), 20000);
    memo()->load(editor::TextStore::fromWindows1252(QByteArray()));
}

// While the thumb is dragged, a place past what is lexed is drawn from a guess, so that a drag never
// lexes the whole way down (the comment opened at the top is not seen yet); let go, the place is
// lexed and drawn in its true colours at once.
void TestHtmlColouring::dragGuessesUntilLetGo()
{
    const QByteArray line = QByteArrayLiteral("a<b>x</b>\r\n");
    memo()->load(editor::TextStore::fromWindows1252(QByteArrayLiteral("<!--\r\n") + line.repeated(1024 * 1024 / line.size())));
    memo()->repaint();
    const QColor base = memo()->palette().color(QPalette::Base);
    const QColor text = memo()->palette().color(QPalette::Text);
    QScrollBar *bar = memo()->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setValue(bar->maximum());
    memo()->repaint();
    QVERIFY(ColourPicture::rolesShown(ColourPicture::pictureOf(memo()), base, text).contains(HtmlRole::Tag));
    bar->setSliderDown(false);
    memo()->repaint();
    QVERIFY(!ColourPicture::rolesShown(ColourPicture::pictureOf(memo()), base, text).contains(HtmlRole::Tag));
    const qsizetype last = memo()->store().lineStart(memo()->store().lineCount() - 2);
    QCOMPARE(colours(last, last + 4).at(1), roleColour(HtmlRole::Comment));
    memo()->load(editor::TextStore::fromWindows1252(QByteArray()));
}

// Far past what is lexed, the rows of the screen are guessed, each going on from the state the
// guess found at its start when it is laid out again; an edit above a row makes that state stale:
// here a comment closed a few rows above the last one, and then left open.
void TestHtmlColouring::editAmongGuessesRecolours()
{
    const QByteArray line = QByteArrayLiteral("a<b>x</b>\r\n");
    const QByteArray closed = QByteArrayLiteral("<!-- c -->\r\n");
    memo()->load(editor::TextStore::fromWindows1252(line.repeated(6 * 1024 * 1024 / line.size()) + closed + line.repeated(4)));
    const auto lastRow = [] { return memo()->store().lineStart(memo()->store().lineCount() - 2); };
    memo()->setSelection(memo()->length(), memo()->length());
    memo()->ensureCaretVisible();
    memo()->repaint();
    QCOMPARE(colours(lastRow(), lastRow() + 4).at(1), roleColour(HtmlRole::Tag));
    // Typing at the end lays the last rows out again from the states kept at their starts.
    memo()->ReplaceSelection(QStringLiteral("<i>"));
    memo()->repaint();
    QCOMPARE(colours(lastRow(), lastRow() + 4).at(1), roleColour(HtmlRole::Tag));
    // The rows after the edit move up by its three characters; the last is asked for first, as
    // when the edit is above the screen.
    const qsizetype close = memo()->store().lineStart(memo()->store().lineCount() - 6) + 7;
    memo()->setSelection(close, close + 3);
    memo()->ReplaceSelection(QString());
    QCOMPARE(colours(lastRow(), lastRow() + 4).at(1), roleColour(HtmlRole::Comment));
    memo()->load(editor::TextStore::fromWindows1252(QByteArray()));
}

// The line below an edit is laid out again when the edit changes its colours (today the area lays
// out again everything after an edit anyway; this guards that for when it gets more thrifty).
void TestHtmlColouring::editAboveRepaintsBelow()
{
    const QColor base = memo()->palette().color(QPalette::Base);
    const QColor text = memo()->palette().color(QPalette::Text);
    const QSet<HtmlRole> markup{HtmlRole::Tag, HtmlRole::AttributeName, HtmlRole::AttributeValue};
    setDocument(QStringLiteral("inicio\r\n<p class=\"x\">texto</p>"));
    memo()->repaint();
    QCOMPARE(ColourPicture::rolesShown(ColourPicture::pictureOf(memo()), base, text) & markup, markup);
    memo()->setSelection(0, 0);
    memo()->ReplaceSelection(QStringLiteral("<!--"));
    memo()->repaint();
    QCOMPARE(ColourPicture::rolesShown(ColourPicture::pictureOf(memo()), base, text) & markup, QSet<HtmlRole>());
    memo()->undo();
    memo()->repaint();
    QCOMPARE(ColourPicture::rolesShown(ColourPicture::pictureOf(memo()), base, text) & markup, markup);
}

void TestHtmlColouring::switchOffAndOn()
{
    QVERIFY(colouring()->isEnabled());
    colouring()->setEnabled(false);
    QCOMPARE(memo()->formatter(), nullptr);
    setDocument(QStringLiteral("<p class=\"x\">texto</p>"));
    memo()->repaint();
    QVERIFY(ColourPicture::rolesShown(ColourPicture::pictureOf(memo()), memo()->palette().color(QPalette::Base),
                                      memo()->palette().color(QPalette::Text)).isEmpty());
    colouring()->setEnabled(true);
    QCOMPARE(memo()->formatter(), colouring());
}

// The dark palette's pictures are taken by the screens harness, which starts in that palette.
void TestHtmlColouring::pictures()
{
    const QColor base = memo()->palette().color(QPalette::Base);
    const QColor text = memo()->palette().color(QPalette::Text);
    setDocument(QStringLiteral("<p class=\"x\">texto</p>"));
    memo()->repaint();
    const QSet<HtmlRole> shown = ColourPicture::rolesShown(ColourPicture::pictureOf(memo()), base, text);
    QVERIFY2(shown.size() >= 3, qPrintable(QString::number(shown.size())));
    setDocument(QStringLiteral("texto simples, sem marcas"));
    memo()->repaint();
    const QImage plain = ColourPicture::pictureOf(memo());
    QVERIFY(ColourPicture::rolesShown(plain, base, text).isEmpty());
    QCOMPARE(ColourPicture::pixelsOfOtherColours(plain, base, text), 0);
}

QTEST_MAIN(TestHtmlColouring)
#include "tst_html_colouring.moc"
