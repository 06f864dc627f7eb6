// The editing area's wavy underlines: drawn under their ranges only, moved with the text an edit
// moves, dropped where an edit touches them, gone with a new document; and the stretch on screen.

#include "editor/TextArea.h"

#include <QImage>
#include <QTest>

namespace {

using Ranges = std::vector<std::pair<qsizetype, qsizetype>>;

// Whether the viewport shows any strongly red pixel between x positions `from` and `to`.
bool redBetween(editor::TextArea &area, int from, int to)
{
    // grab() renders the viewport at the moment of the call, so the answer reflects the underlines
    // as set now, with no paint event to wait for.
    const QImage image = area.viewport()->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        // The bounds are clamped to the image, so a caller can pass 400 for "up to the right
        // edge"; column `to` itself is not looked at.
        for (int x = qMax(0, from); x < qMin(image.width(), to); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White fails on green and blue and black fails on red, while a red softened by
            // antialiasing can still pass.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                return true;
        }
    }
    return false;
}

} // namespace

class TestUnderlines : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh area, so no underlines or undo steps carry over from one data row to
    // the next.
    void init()
    {
        m_area = std::make_unique<editor::TextArea>();
        m_area->resize(400, 200);
        // The ranges below count from this text of 25 characters: "palavrra" is 4 to 12 and
        // "outra" 20 to 25, the end not included.
        m_area->load(editor::TextStore::fromText(u"uma palavrra aqui e outra"));
        m_area->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_area.get()));
    }
    void cleanup() { m_area.reset(); }

    void drawnUnderTheirRangeOnly()
    {
        // With no red before the underline is set, any red found afterwards must come from it.
        QVERIFY(!redBetween(*m_area, 0, 400));
        m_area->setUnderlines({{4, 12}}, Qt::red);
        const int left = m_area->cursorRectAt(4).x();
        const int right = m_area->cursorRectAt(12).x();
        QVERIFY(redBetween(*m_area, left, right));
        // The pixel or two left out at each side lets the wave's ends spill slightly past the
        // range.
        QVERIFY(!redBetween(*m_area, 0, left - 1));
        QVERIFY(!redBetween(*m_area, right + 2, 400));
        m_area->setUnderlines({}, Qt::red);
        QVERIFY(!redBetween(*m_area, 0, 400));
    }

    void movedWithTheText_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ranges>("after");
        // Three characters go in at 0, so both ranges shift by 3: 4 to 12 becomes 7 to 15.
        QTest::newRow("typed before") << 0 << 0 << "xx " << Ranges{{7, 15}, {23, 28}};
        QTest::newRow("typed right before") << 4 << 4 << "x" << Ranges{{5, 13}, {21, 26}};
        QTest::newRow("typed right after") << 12 << 12 << "x" << Ranges{{4, 12}, {21, 26}};
        QTest::newRow("typed inside") << 6 << 6 << "x" << Ranges{{21, 26}};
        // Removing 10 to 14 cuts into the first range, which goes; the second lies behind four
        // removed characters and moves from 20 to 16.
        QTest::newRow("removed across") << 10 << 14 << "" << Ranges{{16, 21}};
        QTest::newRow("replaced between") << 13 << 17 << "ali" << Ranges{{4, 12}, {19, 24}};
        QTest::newRow("typed after both") << 25 << 25 << "!" << Ranges{{4, 12}, {20, 25}};
    }

    void movedWithTheText()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(Ranges, after);
        m_area->setUnderlines({{4, 12}, {20, 25}}, Qt::red);
        m_area->replaceRange(start, end, text);
        QCOMPARE(m_area->underlines(), after);
        m_area->undo(); // undo is an edit too: what it touches goes
        // Exact ranges are not compared here, only that the survivors are not empty and fit the
        // restored text: one left at 21 to 26 would overrun its 25 characters.
        for (const auto &[from, to] : m_area->underlines())
            QVERIFY(to <= m_area->length() && from < to);
    }

    void goneWithANewDocument()
    {
        m_area->setUnderlines({{4, 12}}, Qt::red);
        m_area->load(editor::TextStore::fromText(u"outro texto qualquer"));
        QVERIFY(m_area->underlines().empty());
    }

    void visibleRangeIsTheScreen()
    {
        QString text;
        for (int line = 0; line < 200; ++line)
            text += QStringLiteral("linha %1\r\n").arg(line, 3, 10, QLatin1Char('0'));
        m_area->load(editor::TextStore::fromText(text));
        const auto [top, bottom] = m_area->visibleRange();
        QCOMPARE(top, qsizetype(0));
        // Each line takes 11 characters, 2200 in all, so the limit of 550 means fewer than 50
        // lines on screen.
        QVERIFY(bottom > 0 && bottom < text.size() / 4);
        // The last row drawn is in it, the next row is not.
        const int lastShown = m_area->cursorRectAt(bottom).isNull() ? -1 : 1;
        QCOMPARE(lastShown, 1);
        m_area->setSelection(text.size(), text.size());
        m_area->ensureCaretVisible();
        const auto [newTop, newBottom] = m_area->visibleRange();
        // The new screen starts beyond the end of the first one, so the two share no text.
        QVERIFY(newTop > bottom);
        QCOMPARE(newBottom, qsizetype(text.size()));
    }

private:
    std::unique_ptr<editor::TextArea> m_area;
};

QTEST_MAIN(TestUnderlines)
#include "tst_underlines.moc"
