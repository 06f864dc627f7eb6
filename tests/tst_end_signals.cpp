// The signals that end a session reach the event loop as a Qt signal, one for each delivery, while
// a signal ignored from the start stays ignored and the former actions come back at the end.

#include "core/linux/EndSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_formerHandlerRuns = 0;

extern "C" void formerHandler(int)
{
    g_formerHandlerRuns = g_formerHandlerRuns + 1;
}

} // namespace

class TestEndSignals : public QObject
{
    Q_OBJECT

private slots:
    void reachesTheLoop_data();
    void reachesTheLoop();
    void ignoredSignalStaysIgnored();
    void formerActionComesBack();
};

void TestEndSignals::reachesTheLoop_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestEndSignals::reachesTheLoop()
{
    QFETCH(int, number);
    EndSignals catcher;
    QVERIFY(catcher.catching());
    QSignalSpy spy(&catcher, &EndSignals::received);
    QVERIFY(::raise(number) == 0);
    // Nothing is emitted from the handler itself: only once the loop reads the pipe.
    QCOMPARE(spy.size(), 0);
    QVERIFY(spy.wait(5000));
    QCOMPARE(spy.takeFirst().at(0).toInt(), number);
    QVERIFY(::raise(number) == 0 && ::raise(number) == 0);
    QTRY_COMPARE(spy.size(), 2);
}

void TestEndSignals::ignoredSignalStaysIgnored()
{
    std::signal(SIGHUP, SIG_IGN);
    {
        EndSignals catcher;
        QSignalSpy spy(&catcher, &EndSignals::received);
        QVERIFY(::raise(SIGHUP) == 0); // the test would end here if it were not ignored any more
        QVERIFY(::raise(SIGTERM) == 0);
        QVERIFY(spy.wait(5000));
        QTest::qWait(100);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), int(SIGTERM));
    }
    std::signal(SIGHUP, SIG_DFL);
}

void TestEndSignals::formerActionComesBack()
{
    std::signal(SIGTERM, formerHandler);
    {
        EndSignals catcher;
        QSignalSpy spy(&catcher, &EndSignals::received);
        QVERIFY(::raise(SIGTERM) == 0);
        QVERIFY(spy.wait(5000));
        QCOMPARE(int(g_formerHandlerRuns), 0);
    }
    QVERIFY(::raise(SIGTERM) == 0);
    QCOMPARE(int(g_formerHandlerRuns), 1);
    std::signal(SIGTERM, SIG_DFL);
    // A second object catches again, on a pipe of its own.
    EndSignals again;
    QVERIFY(again.catching());
}

QTEST_GUILESS_MAIN(TestEndSignals)
#include "tst_end_signals.moc"
