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

    void typeAtEndOfLongLine_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::newRow("10 KB line") << 10'000;
        QTest::newRow("100 KB line") << 100'000;
    }
    void typeAtEndOfLongLine()
    {
        QFETCH(int, bytes);
        QString line;
        while (line.size() < bytes)
            line += QStringLiteral("<td class=\"c\">célula</td> ");
        load(line);
        m_memo->moveCursor(QTextCursor::End);
        QBENCHMARK {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(m_memo, &press);
        }
    }

    // Minified pages and embedded data: one run with nowhere to break a line.
    void typeAtEndOfUnbrokenLine_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::newRow("100 KB run") << 100'000;
        QTest::newRow("1 MB run") << 1'000'000;
    }
    void typeAtEndOfUnbrokenLine()
    {
        QFETCH(int, bytes);
        load(QString(bytes, QLatin1Char('x')));
        m_memo->moveCursor(QTextCursor::End);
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
