// The store's prefix sums against sums counted the slow and obvious way.

#include "editor/FenwickTree.h"

#include <QRandomGenerator>
#include <QTest>

#include <numeric>

namespace {

// Compares editor::FenwickTree with sums added up one by one over a plain list holding the same
// counts. treeOf() builds the tree from the list, and firstDisagreement() asks both sides the same
// questions and describes the first difference. The tests that change a count apply the change to
// tree and list alike before comparing again. Counts stay at zero or above throughout, so the
// prefix sums never fall from one to the next.
qsizetype slowPrefix(const QList<qsizetype> &values, qsizetype count)
{
    return std::accumulate(values.begin(), values.begin() + count, qsizetype(0));
}

// Gives how many leading counts fit in the value together. Counts of zero right after the last one
// that fits are taken as well: for {2, 0, 0, 3, 0} and 2 the sum stays 2 over three counts, the
// next would make it 5, and the answer is 3. A negative value gives 0.
qsizetype slowCountUpTo(const QList<qsizetype> &values, qsizetype value)
{
    qsizetype count = 0;
    qsizetype sum = 0;
    while (count < values.size() && sum + values[count] <= value)
        sum += values[count++];
    return count;
}

editor::FenwickTree treeOf(const QList<qsizetype> &values)
{
    editor::FenwickTree tree;
    tree.build(std::vector<qsizetype>(values.begin(), values.end()));
    return tree;
}

// Every prefix, and bounds at and around every prefix's sum.
QString firstDisagreement(const editor::FenwickTree &tree, const QList<qsizetype> &values)
{
    // Comes first, because the loops below ask the tree for prefixes up to the list's size.
    if (tree.size() != values.size())
        return QStringLiteral("size %1, not %2").arg(tree.size()).arg(values.size());
    // Runs up to and including the size, so both the empty prefix and the total are compared.
    for (qsizetype count = 0; count <= values.size(); ++count) {
        if (tree.prefix(count) != slowPrefix(values, count))
            return QStringLiteral("prefix(%1) is %2, not %3").arg(count).arg(tree.prefix(count)).arg(slowPrefix(values, count));
    }
    // The answer changes only at a prefix's sum: each is tried with its neighbours.
    for (qsizetype count = 0; count <= values.size(); ++count) {
        // For {3, 4} the sums are 0, 3 and 7, so the values tried are -1 to 4 and 6 to 8, which
        // takes in negative values and values past the total.
        for (const qsizetype value : {slowPrefix(values, count) - 1, slowPrefix(values, count), slowPrefix(values, count) + 1}) {
            if (tree.countUpTo(value) != slowCountUpTo(values, value))
                return QStringLiteral("countUpTo(%1) is %2, not %3")
                    .arg(value).arg(tree.countUpTo(value)).arg(slowCountUpTo(values, value));
        }
    }
    // An empty text means that both sides agree.
    return {};
}

} // namespace

class TestFenwickTree : public QObject
{
    Q_OBJECT

private slots:
    void sumsOfBuiltCounts_data();
    void sumsOfBuiltCounts();
    void sumsAfterChanges_data();
    void sumsAfterChanges();
    void randomChangesAgreeWithSlowSums();
};

// The expected numbers are written out, so the tree is also held to known answers and not just to
// the slow functions above.
void TestFenwickTree::sumsOfBuiltCounts_data()
{
    QTest::addColumn<QList<qsizetype>>("values");
    QTest::addColumn<qsizetype>("value");
    QTest::addColumn<qsizetype>("count");     // countUpTo(value)
    QTest::addColumn<qsizetype>("prefixSum"); // prefix(count)
    QTest::newRow("empty") << QList<qsizetype>{} << qsizetype(0) << qsizetype(0) << qsizetype(0);
    // A value inside the first count does not complete it, so no count is passed.
    QTest::newRow("one count, inside it") << QList<qsizetype>{5} << qsizetype(4) << qsizetype(0) << qsizetype(0);
    QTest::newRow("one count, at its end") << QList<qsizetype>{5} << qsizetype(5) << qsizetype(1) << qsizetype(5);
    // Chunk lengths: position 10 lies in the third chunk (index 2), which starts at 7.
    QTest::newRow("lengths, a position inside") << QList<qsizetype>{3, 4, 8, 1} << qsizetype(10) << qsizetype(2)
                                                << qsizetype(7);
    QTest::newRow("lengths, a chunk's first position") << QList<qsizetype>{3, 4, 8, 1} << qsizetype(7)
                                                       << qsizetype(2) << qsizetype(7);
    // The counts add up to 16, so 100 passes all four and the answer stops at the size.
    QTest::newRow("lengths, past the total") << QList<qsizetype>{3, 4, 8, 1} << qsizetype(100) << qsizetype(4)
                                             << qsizetype(16);
    // Break counts: chunks without a break are passed over, so break 2 lies in the chunk at index 3.
    QTest::newRow("breaks, empty chunks between") << QList<qsizetype>{2, 0, 0, 3, 0} << qsizetype(2)
                                                  << qsizetype(3) << qsizetype(2);
    // Both empty counts fit in 0 and the 1 does not, so the answer is 2, although the sum before
    // it is still 0.
    QTest::newRow("breaks, leading empty chunks") << QList<qsizetype>{0, 0, 1} << qsizetype(0) << qsizetype(2)
                                                  << qsizetype(0);
    QTest::newRow("power of two counts") << QList<qsizetype>{1, 1, 1, 1, 1, 1, 1, 1} << qsizetype(6)
                                         << qsizetype(6) << qsizetype(6);
    // 1 to 8 add up to 36 and the 9 would make 45, so 40 passes eight counts. Sizes 8 and 9 lie on
    // either side of the point where a search by powers of two reaches its limit.
    QTest::newRow("one past a power of two") << QList<qsizetype>{1, 2, 3, 4, 5, 6, 7, 8, 9} << qsizetype(40)
                                             << qsizetype(8) << qsizetype(36);
    QTest::newRow("below the first") << QList<qsizetype>{1, 2, 3} << qsizetype(-1) << qsizetype(0) << qsizetype(0);
}

void TestFenwickTree::sumsOfBuiltCounts()
{
    QFETCH(QList<qsizetype>, values);
    QFETCH(qsizetype, value);
    QFETCH(qsizetype, count);
    QFETCH(qsizetype, prefixSum);
    const editor::FenwickTree tree = treeOf(values);
    QCOMPARE(tree.countUpTo(value), count);
    QCOMPARE(tree.prefix(count), prefixSum);
    const QString disagreement = firstDisagreement(tree, values);
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
}

void TestFenwickTree::sumsAfterChanges_data()
{
    QTest::addColumn<QList<qsizetype>>("values");
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<qsizetype>("delta");
    QTest::newRow("grow the first") << QList<qsizetype>{3, 4, 8, 1} << qsizetype(0) << qsizetype(5);
    QTest::newRow("shrink the last to nothing") << QList<qsizetype>{3, 4, 8, 1} << qsizetype(3) << qsizetype(-1);
    QTest::newRow("empty a middle one") << QList<qsizetype>{3, 4, 8, 1, 6} << qsizetype(2) << qsizetype(-8);
    QTest::newRow("fill an empty one") << QList<qsizetype>{0, 0, 0, 0, 0, 0, 0} << qsizetype(5) << qsizetype(9);
    // The sum goes past what 32 bits can hold.
    QTest::newRow("a large count") << QList<qsizetype>{65535, 65535, 2} << qsizetype(1)
                                   << qsizetype(5'000'000'000);
}

void TestFenwickTree::sumsAfterChanges()
{
    QFETCH(QList<qsizetype>, values);
    QFETCH(qsizetype, index);
    QFETCH(qsizetype, delta);
    editor::FenwickTree tree = treeOf(values);
    tree.add(index, delta);
    // The same change on the slow side; without it the comparison below would fail.
    values[index] += delta;
    const QString disagreement = firstDisagreement(tree, values);
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
}

// Counts as the store's are: lengths and break counts rising and falling, some at nothing.
void TestFenwickTree::randomChangesAgreeWithSlowSums()
{
    // A fixed seed repeats the same sequence on each run, so a failure named by round and change
    // can be reproduced.
    QRandomGenerator rng(2718);
    for (int round = 0; round < 60; ++round) {
        // The upper bound is excluded: 1 to 69 counts. There is at least one, which choosing an
        // index below relies on.
        QList<qsizetype> values(rng.bounded(1, 70));
        // About one count in four is forced to zero, the case in which neighbouring prefix sums
        // are equal.
        for (qsizetype &value : values)
            value = rng.bounded(4) == 0 ? 0 : rng.bounded(40);
        editor::FenwickTree tree = treeOf(values);
        for (int change = 0; change < 40; ++change) {
            const qsizetype index = rng.bounded(int(values.size()));
            // The lower bound keeps the count from going below zero: a count of 7 may change by -7
            // to 39.
            const qsizetype delta = rng.bounded(-int(values[index]), 40);
            tree.add(index, delta);
            values[index] += delta;
            const QString disagreement = firstDisagreement(tree, values);
            QVERIFY2(disagreement.isEmpty(),
                     qPrintable(QStringLiteral("round %1, change %2: %3").arg(round).arg(change).arg(disagreement)));
        }
    }
}

QTEST_APPLESS_MAIN(TestFenwickTree)
#include "tst_fenwick_tree.moc"
