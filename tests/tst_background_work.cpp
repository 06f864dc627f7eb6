// Work off the window's thread: what it throws is caught and told to its owner, and its owner joins it.

#include "background/BackgroundWork.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

// Runs work that ends well or throws, on a background thread and on the calling one, and checks
// the WorkOutcome each gives. The data rows choose what is thrown. The later tests pin the owner's
// side: going out of scope waits for the work, and a second join repeats the first answer.
class TestBackgroundWork : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data();
    void outcome();
    void ownerJoinsAtTheLatestWhenItGoes();
    void joinedAgainTellsTheSame();
};

// The ending column carries this enum through Qt's meta-type system, so it is declared at global
// scope before addColumn and QFETCH name it.
Q_DECLARE_METATYPE(WorkOutcome::Ending)

void TestBackgroundWork::outcome_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<WorkOutcome::Ending>("ending");
    QTest::addColumn<QString>("what");
    QTest::newRow("done") << 0 << WorkOutcome::Ending::Done << QString();
    QTest::newRow("memory that cannot be had") << 1 << WorkOutcome::Ending::OutOfMemory << QStringLiteral("std::bad_alloc");
    QTest::newRow("an error") << 2 << WorkOutcome::Ending::Failed << QStringLiteral("the disk went away");
    QTest::newRow("anything thrown") << 3 << WorkOutcome::Ending::Failed << QStringLiteral("an exception of no known type");
}

void TestBackgroundWork::outcome()
{
    QFETCH(int, failure);
    QFETCH(WorkOutcome::Ending, ending);
    QFETCH(QString, what);
    // Failure 0 matches no case and returns normally, which is the Done row. 3 throws an int,
    // which has no what() to read, so the outcome must bring its own text.
    const auto work = [failure] {
        switch (failure) {
        case 1: throw std::bad_alloc();
        case 2: throw std::runtime_error("the disk went away");
        case 3: throw 42;
        }
    };
    BackgroundWork background(work);
    QVERIFY(background.started());
    const WorkOutcome there = background.join();
    QCOMPARE(there.ending, ending);
    QCOMPARE(QString::fromStdString(there.what), what);
    QCOMPARE(there.done(), ending == WorkOutcome::Ending::Done);
    // Run on the calling thread, the same.
    const WorkOutcome here = runCaught(work);
    QCOMPARE(here.ending, ending);
    QCOMPARE(QString::fromStdString(here.what), what);
}

void TestBackgroundWork::ownerJoinsAtTheLatestWhenItGoes()
{
    // Declared outside the block so that it outlives the thread writing to it, and atomic because
    // two threads touch it.
    std::atomic<bool> finished{false};
    {
        BackgroundWork background([&finished] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            finished = true;
        });
        QVERIFY(background.started());
        // The 100 ms sleep keeps the work unfinished here, so the check after the block can tell
        // that leaving it waited.
        QVERIFY(!finished);
    }
    QVERIFY(finished);
}

void TestBackgroundWork::joinedAgainTellsTheSame()
{
    BackgroundWork background([] { throw std::bad_alloc(); });
    QCOMPARE(background.join().ending, WorkOutcome::Ending::OutOfMemory);
    // The outcome must survive the first join, and started() stays true after both.
    QCOMPARE(background.join().ending, WorkOutcome::Ending::OutOfMemory);
    QVERIFY(background.started());
}

QTEST_APPLESS_MAIN(TestBackgroundWork)
#include "tst_background_work.moc"
