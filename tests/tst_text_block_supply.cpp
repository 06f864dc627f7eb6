// The blocks prepared ahead of the store's builder: their sizes cover the expected text, the last
// takes the slack, the supply ends with no block, and its owner can let it go at any point.

#include "editor/TextBlock.h"

#include <QTest>

#include <memory>
#include <vector>

using editor::TextBlock;
using editor::TextBlockSupply;

class TestTextBlockSupply : public QObject
{
    Q_OBJECT

private slots:
    void handsOutBlocksCoveringTheText_data();
    void handsOutBlocksCoveringTheText();
    void letGoBeforeEveryBlockIsTaken_data();
    void letGoBeforeEveryBlockIsTaken();
};

void TestTextBlockSupply::handsOutBlocksCoveringTheText_data()
{
    constexpr qsizetype largest = TextBlock::kLargest;
    QTest::addColumn<qsizetype>("total");
    QTest::addColumn<qsizetype>("slack");
    QTest::addColumn<std::vector<qsizetype>>("sizes");
    QTest::newRow("nothing") << qsizetype(0) << qsizetype(1000) << std::vector<qsizetype>{};
    QTest::newRow("less than a block") << qsizetype(100) << qsizetype(1000) << std::vector<qsizetype>{100};
    QTest::newRow("slack joins the last block")
        << 2 * largest + 100 << qsizetype(1000) << std::vector<qsizetype>{largest, largest + 100};
    QTest::newRow("more than the slack makes a block of its own")
        << 2 * largest + 2000 << qsizetype(1000) << std::vector<qsizetype>{largest, largest, 2000};
    QTest::newRow("blocks exactly") << 3 * largest << qsizetype(0)
                                    << std::vector<qsizetype>{largest, largest, largest};
}

void TestTextBlockSupply::handsOutBlocksCoveringTheText()
{
    QFETCH(qsizetype, total);
    QFETCH(qsizetype, slack);
    QFETCH(std::vector<qsizetype>, sizes);

    TextBlockSupply supply(total, slack);
    std::vector<qsizetype> got;
    while (std::shared_ptr<TextBlock> block = supply.next()) {
        QVERIFY(block->data);
        QVERIFY(!block->owner);
        // Written at both ends: the block is memory of its own, all of it.
        block->data[0] = 'a';
        block->data[block->capacity - 1] = 'z';
        got.push_back(block->capacity);
        QVERIFY(got.size() <= sizes.size());
    }
    QCOMPARE(got, sizes);
    QVERIFY(!supply.next()); // and stays ended
}

void TestTextBlockSupply::letGoBeforeEveryBlockIsTaken_data()
{
    QTest::addColumn<int>("taken");
    QTest::newRow("none taken") << 0;
    QTest::newRow("one taken") << 1;
    QTest::newRow("two taken") << 2;
}

void TestTextBlockSupply::letGoBeforeEveryBlockIsTaken()
{
    QFETCH(int, taken);
    std::vector<std::shared_ptr<TextBlock>> kept;
    {
        // More blocks than are ever made ahead: the preparing thread is waiting when it is stopped.
        TextBlockSupply supply(8 * TextBlock::kLargest, 0);
        for (int i = 0; i < taken; ++i) {
            kept.push_back(supply.next());
            QVERIFY(kept.back());
        }
    } // joined here, neither hanging nor taking the blocks already handed out
    for (const std::shared_ptr<TextBlock> &block : kept) {
        QCOMPARE(block->capacity, TextBlock::kLargest);
        block->data[block->capacity - 1] = 'z';
    }
}

QTEST_GUILESS_MAIN(TestTextBlockSupply)
#include "tst_text_block_supply.moc"
