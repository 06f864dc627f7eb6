// How the editing area's operations scale with the document: run by hand, see bench/run.sh.

#include "app/Memo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

class BenchMemo : public QObject
{
    Q_OBJECT

    TMemo *m_memo = nullptr;

    void load(const QString &text)
    {
        m_memo->loadText(text);
    }

private slots:
    void initTestCase()
    {
        m_memo = new TMemo;
        m_memo->resize(521, 369);
        m_memo->show();
    }
    void cleanupTestCase() { delete m_memo; }

    // Ordinary markup on one long line, and a run with nowhere to break it (minified pages, data URIs).
    void typeAtEndOfLongLine_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("bytes");
        const QString cell = QStringLiteral("<td class=\"c\">célula</td> ");
        QTest::newRow("10 KB line") << cell << 10'000;
        QTest::newRow("100 KB line") << cell << 100'000;
        QTest::newRow("100 KB unbroken run") << QStringLiteral("x") << 100'000;
        QTest::newRow("1 MB unbroken run") << QStringLiteral("x") << 1'000'000;
    }
    void typeAtEndOfLongLine()
    {
        QFETCH(QString, piece);
        QFETCH(int, bytes);
        load(piece.repeated(bytes / piece.size()));
        m_memo->select(m_memo->WholeText().size(), m_memo->WholeText().size());
        QBENCHMARK {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(m_memo, &press);
        }
    }

    void setLineInLongDocument_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("1,000 lines") << 1'000;
        QTest::newRow("100,000 lines") << 100'000;
    }
    void setLineInLongDocument()
    {
        QFETCH(int, lines);
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("<p>line %1</p>\r\n").arg(i);
        load(text);
        QBENCHMARK {
            m_memo->SetLine(lines / 2, QStringLiteral("<p>changed</p>"));
        }
    }

    void isEmptyOnLargeDocument()
    {
        QString text;
        while (text.size() < 10'000'000)
            text += QStringLiteral("<td>célula</td>\r\n");
        load(text);
        bool empty = true;
        QBENCHMARK {
            empty = m_memo->isEmpty();
        }
        QVERIFY(!empty);
    }

    void wholeText_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::newRow("100 KB") << 100'000;
        QTest::newRow("10 MB") << 10'000'000;
    }
    void wholeText()
    {
        QFETCH(int, bytes);
        QString text;
        while (text.size() < bytes)
            text += QStringLiteral("<td>célula</td>\r\n");
        load(text);
        QBENCHMARK {
            QCOMPARE(m_memo->WholeText().size(), text.size());
        }
    }
};

QTEST_MAIN(BenchMemo)
#include "bench_memo.moc"
