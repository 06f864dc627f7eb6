// Text drawn in colour from a plain layout: every glyph is drawn where the layout draws it, each in
// the colour of the range it belongs to, whatever the script, direction or wrapping.

#include "editor/ColouredRows.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {

constexpr int kWidth = 240;
const QColor kRangeInk(255, 0, 0);
const QColor kTextInk(0, 0, 255);

std::unique_ptr<QTextLayout> laidOut(const QString &text)
{
    auto layout = std::make_unique<QTextLayout>(text, QFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(80);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(kWidth);
        line.setPosition(QPointF(0, row * QFontMetricsF(QFont()).height()));
    }
    layout->endLayout();
    return layout;
}

// Ranges of `length` characters every `every`, in red.
QList<QTextLayout::FormatRange> ranges(int size, int every, int length)
{
    QTextCharFormat red;
    red.setForeground(kRangeInk);
    QList<QTextLayout::FormatRange> result;
    for (int start = 1; start < size; start += every)
        result.append({start, qMin(length, size - start), red});
    return result;
}

QImage blank(const QTextLayout &layout)
{
    QImage image(kWidth + 20, int(layout.boundingRect().height()) + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage drawnBy(const editor::ColouredRows &rows, const QTextLayout &layout)
{
    QImage image = blank(layout);
    QPainter painter(&image);
    painter.setPen(kTextInk);
    editor::ColouredRows::Batch batch;
    rows.addTo(batch, QPointF(4, 2), 0, image.rect());
    batch.draw(painter);
    return image;
}

// Whether a pixel holds ink, and whose: a blend of red or of blue with white.
bool inked(QRgb pixel)
{
    return pixel != qRgb(255, 255, 255);
}

bool red(QRgb pixel)
{
    return qRed(pixel) > qBlue(pixel);
}

} // namespace

class TestColouredRows : public QObject
{
    Q_OBJECT

private slots:
    void glyphsWhereTheLayoutDrawsThem_data();
    void glyphsWhereTheLayoutDrawsThem();
    void eachRangeInItsColour_data();
    void eachRangeInItsColour();
    void rowsFromTheFirstAskedAndWithinTheClip();
    void slicesGatheredDrawAsEachAlone();
};

namespace {

void texts()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << QStringLiteral("<p class=\"texto\">A edição &amp; o preço</p>");
    QTest::newRow("wrapped rows") << QStringLiteral("<td>um dois três</td> ").repeated(12);
    QTest::newRow("tabs") << QStringLiteral("<ul>\t<li>um\t\tdois</li>\t</ul>");
    QTest::newRow("surrogate pairs") << QStringLiteral("<b>\U0001D11E clave \U0001D11E</b> <i>\U0001F600x</i>");
    QTest::newRow("combining marks") << QStringLiteral("<b>cafe\u0301 na\u0303o</b> e\u0301");
    QTest::newRow("ligatures") << QStringLiteral("<p>fi fl ffi office affluent</p>");
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD \u05D8\u05D5\u05D1 \u05DE\u05D0\u05D5\u05D3");
    QTest::newRow("both directions") << QStringLiteral("<p title=\"\u05E9\u05DC\u05D5\u05DD\">abc \u05E2\u05D5\u05DC\u05DD</p> fim");
}

} // namespace

// Drawn in one colour, the picture is the layout's own, pixel for pixel.
void TestColouredRows::glyphsWhereTheLayoutDrawsThem_data()
{
    texts();
}

void TestColouredRows::glyphsWhereTheLayoutDrawsThem()
{
    QFETCH(QString, text);
    const auto layout = laidOut(text);
    QTextCharFormat same;
    same.setForeground(kTextInk);
    QList<QTextLayout::FormatRange> formats = ranges(int(text.size()), 4, 2);
    for (QTextLayout::FormatRange &range : formats)
        range.format = same;
    QImage expected = blank(*layout);
    {
        QPainter painter(&expected);
        painter.setPen(kTextInk);
        layout->draw(&painter, QPointF(4, 2));
    }
    const QImage drawn = drawnBy(editor::ColouredRows(*layout, formats), *layout);
    QCOMPARE(drawn, expected);
}

void TestColouredRows::eachRangeInItsColour_data()
{
    texts();
}

// Within a range's place on its row, all ink is the range's colour; within the text between, the
// pen's; and every range with a visible glyph shows some ink.
void TestColouredRows::eachRangeInItsColour()
{
    QFETCH(QString, text);
    const auto layout = laidOut(text);
    const QList<QTextLayout::FormatRange> formats = ranges(int(text.size()), 5, 2);
    const QImage drawn = drawnBy(editor::ColouredRows(*layout, formats), *layout);
    int checked = 0;
    for (int index = 0; index < layout->lineCount(); ++index) {
        const QTextLine line = layout->lineAt(index);
        const int rowEnd = line.textStart() + line.textLength();
        for (int from = line.textStart(); from < rowEnd; ++from) {
            // One character at a time, where it is the only one of its cluster and its place lies
            // between the caret before and after it: between two of the same direction.
            const QChar c = text.at(from);
            const auto sameWay = [&](qsizetype at) {
                return at >= 0 && at < text.size() && text.at(at).direction() == c.direction();
            };
            if (c.isSpace() || c.isSurrogate() || c.category() == QChar::Mark_NonSpacing
                || (from + 1 < text.size() && text.at(from + 1).category() == QChar::Mark_NonSpacing)
                || (c.direction() == QChar::DirR && !(sameWay(from - 1) && sameWay(from + 1))))
                continue;
            const bool inRange = std::any_of(formats.begin(), formats.end(), [&](const auto &range) {
                return from >= range.start && from < range.start + range.length;
            });
            const qreal a = line.cursorToX(from);
            const qreal b = line.cursorToX(from + 1);
            if (qAbs(b - a) < 4)
                continue; // part of a ligature, or too narrow to tell from its neighbours' edges
            const int left = 4 + int(std::ceil(qMin(a, b))) + 1;
            const int right = 4 + int(std::floor(qMax(a, b))) - 1;
            bool any = false;
            for (int y = 2 + int(line.y()) + 1; y < 2 + int(line.y() + line.height()) - 1; ++y) {
                for (int x = left; x < right; ++x) {
                    const QRgb pixel = drawn.pixel(x, y);
                    if (!inked(pixel))
                        continue;
                    any = true;
                    if (red(pixel) != inRange)
                        QFAIL(qPrintable(QStringLiteral("character %1 ('%2') drawn in the wrong colour at %3,%4")
                                             .arg(from).arg(c).arg(x).arg(y)));
                }
            }
            if (any)
                ++checked;
        }
    }
    QVERIFY(checked >= 3);
}

// Rows above the first asked for and below the clip are left alone.
void TestColouredRows::rowsFromTheFirstAskedAndWithinTheClip()
{
    const QString text = QStringLiteral("<td>um dois três</td> ").repeated(30);
    const auto layout = laidOut(text);
    QVERIFY(layout->lineCount() >= 6);
    const editor::ColouredRows rows(*layout, ranges(int(text.size()), 5, 2));
    const qreal height = layout->lineAt(0).height();
    QImage image = blank(*layout);
    {
        QPainter painter(&image);
        painter.setPen(kTextInk);
        editor::ColouredRows::Batch batch;
        rows.addTo(batch, QPointF(4, 2), 2, QRect(0, 0, image.width(), int(2 + 5 * height)));
        batch.draw(painter);
    }
    const auto rowInked = [&](int row) {
        for (int y = 2 + int(row * height) + 1; y < 2 + int((row + 1) * height) - 1; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (inked(image.pixel(x, y)))
                    return true;
            }
        }
        return false;
    };
    QVERIFY(!rowInked(0));
    QVERIFY(!rowInked(1));
    QVERIFY(rowInked(2));
    QVERIFY(rowInked(4));
    QVERIFY(!rowInked(6));
}

// Two slices one below the other in one batch: each where it is, as if drawn alone, and the batch
// empty after drawing.
void TestColouredRows::slicesGatheredDrawAsEachAlone()
{
    const QString first = QStringLiteral("<p class=\"a\">um &amp; dois</p> ").repeated(4);
    const QString second = QStringLiteral("<!-- nota --> <b>tr\u00eas</b> ").repeated(5);
    const auto top = laidOut(first);
    const auto below = laidOut(second);
    const editor::ColouredRows topRows(*top, ranges(int(first.size()), 6, 3));
    const editor::ColouredRows belowRows(*below, ranges(int(second.size()), 4, 1));
    const QPointF topAt(4, 2);
    const QPointF belowAt(4, 2 + top->boundingRect().height());
    QImage together(kWidth + 20, int(belowAt.y() + below->boundingRect().height()) + 10, QImage::Format_RGB32);
    together.fill(Qt::white);
    QImage alone = together;
    QImage twice = together;
    {
        QPainter painter(&together);
        painter.setPen(kTextInk);
        editor::ColouredRows::Batch batch;
        topRows.addTo(batch, topAt, 0, together.rect());
        belowRows.addTo(batch, belowAt, 0, together.rect());
        batch.draw(painter);
        batch.draw(painter); // nothing more
        QPainter again(&twice);
        again.setPen(kTextInk);
        topRows.addTo(batch, topAt, 0, twice.rect());
        batch.draw(again);
    }
    {
        QPainter painter(&alone);
        painter.setPen(kTextInk);
        for (const auto &[rows, at] : {std::make_pair(&topRows, topAt), std::make_pair(&belowRows, belowAt)}) {
            editor::ColouredRows::Batch batch;
            rows->addTo(batch, at, 0, alone.rect());
            batch.draw(painter);
        }
    }
    QCOMPARE(together, alone);
    // Drawn after use, the batch holds the top slice only.
    QImage topAlone(together.size(), QImage::Format_RGB32);
    topAlone.fill(Qt::white);
    {
        QPainter painter(&topAlone);
        painter.setPen(kTextInk);
        editor::ColouredRows::Batch batch;
        topRows.addTo(batch, topAt, 0, topAlone.rect());
        batch.draw(painter);
    }
    QCOMPARE(twice, topAlone);
}

QTEST_MAIN(TestColouredRows)
#include "tst_coloured_rows.moc"
