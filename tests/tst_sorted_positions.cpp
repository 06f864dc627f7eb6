// The binary search the editing area uses for slice starts, rows, lines and Replace All's ranges.

#include "editor/SortedPositions.h"

#include <QTest>

using Positions = std::vector<qsizetype>;
Q_DECLARE_METATYPE(Positions)

class SortedPositionsTest : public QObject
{
    Q_OBJECT

private slots:
    void lastOfSorted_data()
    {
        QTest::addColumn<Positions>("sorted");
        QTest::addColumn<qsizetype>("pos");
        QTest::addColumn<qsizetype>("expected");
        QTest::newRow("empty") << Positions{} << qsizetype(5) << qsizetype(-1);
        QTest::newRow("before all") << Positions{10, 20, 30} << qsizetype(9) << qsizetype(-1);
        QTest::newRow("on the first") << Positions{10, 20, 30} << qsizetype(10) << qsizetype(0);
        QTest::newRow("between") << Positions{10, 20, 30} << qsizetype(29) << qsizetype(1);
        QTest::newRow("on the last") << Positions{10, 20, 30} << qsizetype(30) << qsizetype(2);
        QTest::newRow("after all") << Positions{10, 20, 30} << qsizetype(1000) << qsizetype(2);
        QTest::newRow("one, on it") << Positions{0} << qsizetype(0) << qsizetype(0);
        QTest::newRow("equal keys: the last of them") << Positions{0, 4, 4, 4, 9} << qsizetype(4) << qsizetype(3);
        QTest::newRow("negative place") << Positions{-8, -2, 3} << qsizetype(-3) << qsizetype(0);
    }

    void lastOfSorted()
    {
        QFETCH(Positions, sorted);
        QFETCH(qsizetype, pos);
        QFETCH(qsizetype, expected);
        QCOMPARE(editor::lastAtOrBefore(sorted, pos), expected);
    }

    // Every index of a long run, each place between and on the keys, against a walk from the start.
    void agreesWithWalk()
    {
        Positions sorted;
        for (qsizetype i = 0; i < 257; ++i)
            sorted.push_back(i * 3 + (i % 5 == 0 ? 1 : 0));
        for (qsizetype pos = -2; pos <= sorted.back() + 2; ++pos) {
            qsizetype walked = -1;
            while (walked + 1 < qsizetype(sorted.size()) && sorted[size_t(walked + 1)] <= pos)
                ++walked;
            QCOMPARE(editor::lastAtOrBefore(sorted, pos), walked);
        }
    }

    // The first index stands for "before anything": its key is never asked for, and it is the
    // answer when every other key is past the place.
    void firstIndexNeverAsked()
    {
        const Positions keys{500, 10, 20, 30}; // index 0's key would mislead if it were read
        bool askedFirst = false;
        const auto keyAt = [&](qsizetype i) {
            askedFirst = askedFirst || i == 0;
            return keys[size_t(i)];
        };
        QCOMPARE(editor::lastAtOrBefore(0, 3, 5, keyAt), qsizetype(0));
        QCOMPARE(editor::lastAtOrBefore(0, 3, 25, keyAt), qsizetype(2));
        QCOMPARE(editor::lastAtOrBefore(0, 3, 30, keyAt), qsizetype(3));
        QCOMPARE(editor::lastAtOrBefore(0, 0, 30, keyAt), qsizetype(0));
        QVERIFY(!askedFirst);
    }
};

QTEST_APPLESS_MAIN(SortedPositionsTest)
#include "tst_sorted_positions.moc"
