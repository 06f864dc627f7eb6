// Where a window moves to leave a rectangle in view: a plain function over rectangles.

#include "widgets/ClearPlacement.h"

#include <QTest>

// Gives placedClearOf a window frame, a rectangle to keep in view and the available screen, and
// compares the corner it returns. A frame that covers nothing stays; one that covers the rectangle
// goes above or below it with 8 pixels between, and every result must lie within the available
// part.
class TestClearPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placedClearOf_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("keep");
        QTest::addColumn<QPoint>("placed");
        // A screen of 1000 × 700 whose available part starts under a 30-pixel panel.
        // A window of 400 × 150.
        QTest::newRow("covers nothing: stays") << QRect(100, 100, 400, 150) << QRect(100, 400, 60, 16)
                                               << QPoint(100, 100);
        // The frame's last row is 249 and the rectangle starts at 250, so they share no pixel and
        // no gap is asked for.
        QTest::newRow("just touching below: stays") << QRect(100, 100, 400, 150) << QRect(100, 250, 60, 16)
                                                    << QPoint(100, 100);
        // Up gives 420 - 8 - 150 = 262, a move of 38. Down would give 436 + 8 = 444, a move of
        // 144.
        QTest::newRow("over it near its bottom edge: up, the shorter move")
            << QRect(100, 300, 400, 150) << QRect(150, 420, 60, 16) << QPoint(100, 262);
        QTest::newRow("over it near its top edge: down, the shorter move")
            << QRect(100, 300, 400, 150) << QRect(150, 310, 60, 16) << QPoint(100, 334);
        // Above would need 60 - 8 - 150 = -98, over the top at 30, so it goes to 76 + 8 = 84.
        QTest::newRow("no room above: below") << QRect(100, 40, 400, 150) << QRect(150, 60, 60, 16)
                                              << QPoint(100, 84);
        QTest::newRow("no room below: above") << QRect(100, 540, 400, 150) << QRect(150, 640, 60, 16)
                                              << QPoint(100, 482);
        // Above has 212 pixels and below 426, both short of 600. Below wins, and 274 is pulled up
        // to 700 - 600 = 100 to stay on the screen, even though the rectangle is then covered.
        QTest::newRow("room on neither side: the roomier, on the screen")
            << QRect(100, 200, 400, 600) << QRect(150, 250, 60, 16) << QPoint(100, 100);
        QTest::newRow("off the screen's right edge: brought back")
            << QRect(800, 300, 400, 150) << QRect(850, 420, 60, 16) << QPoint(600, 262);
    }
    void placedClearOf()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, keep);
        QFETCH(QPoint, placed);
        const QRect available(0, 30, 1000, 670);
        const QPoint got = ::placedClearOf(frame, keep, available);
        QCOMPARE(got, placed);
        const QRect moved(got, frame.size());
        QVERIFY(available.contains(moved));
    }
};

QTEST_APPLESS_MAIN(TestClearPlacement)
#include "tst_clear_placement.moc"
