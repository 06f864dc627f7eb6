// How the editing area's operations scale with the document: run by hand, see bench/run.sh.

#include "mainwindow/CaretPosition.h"
#include "mainwindow/Memo.h"
#include "document/DocumentText.h"
#include "core/DocumentFile.h"
#include "codec/Windows1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A page of ordinary markup in Windows-1252 with CR LF breaks, of about `bytes` bytes.
QByteArray page(qsizetype bytes)
{
    // The bytes are Windows-1252, one to a character, so sizes and caret positions agree. The
    // literal is split after \xa0 because the "a" of "aqui" is a hex digit and would be read as
    // part of the escape.
    const QByteArray block = QByteArrayLiteral(
        "<p>A edi\xe7\xe3o de p\xe1ginas \xe9 simples: escreva o texto, marque os t\xedtulos e salve.</p>\r\n"
        "<table border=\"1\">\r\n<tr><td>Pre\xe7o</td><td>\x80 12,50</td></tr>\r\n</table>\r\n"
        "<ul>\r\n<li>Item com acentua\xe7\xe3o</li>\r\n<li>Outro&nbsp;item\xa0" "aqui</li>\r\n</ul>\r\n");
    // One block more than fits is repeated and then cut, which gives exactly `bytes` bytes. The
    // cut may fall inside a tag.
    QByteArray text = block.repeated(bytes / block.size() + 1).left(bytes);
    if (text.endsWith('\r'))
        text.back() = ' '; // no break cut in half
    return text;
}

// The same markup with no line break at all, as minified pages are.
QByteArray singleLine(qsizetype bytes)
{
    QByteArray text = page(bytes);
    // Two spaces for two bytes: the size stays the same, so a single line and a page of equal
    // `bytes` can be compared.
    text.replace("\r\n", "  ");
    return text;
}

// Reads the kernel's high-water mark of resident memory, on Linux only: from "VmHWM:   51200 kB"
// the first six characters are dropped and 51200 is left. The mark never falls while the process
// lives. -1 means that it could not be read.
qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots as cases, each once per row of its _data partner. One TMemo
// serves them all, so each case loads its own document first and leaves it changed for the next.
class BenchMemo : public QObject
{
    Q_OBJECT

    TMemo *m_memo = nullptr;

    void load(const QString &text)
    {
        // Goes through Windows-1252 so that tests written with QString fill the same one-byte
        // store as those that build bytes.
        m_memo->load(editor::TextStore::fromWindows1252(Windows1252::encode(text)));
    }

private slots:
    void initTestCase()
    {
        m_memo = new TMemo;
        // A fixed size makes each repaint cover the same area, and the widget has to be shown
        // because repaint does nothing on a hidden one.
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
        // Whole pieces only: the cell is 26 characters, so the 10 KB row holds 384 of them, 9,984
        // characters.
        load(piece.repeated(bytes / piece.size()));
        m_memo->select(m_memo->WholeText().size(), m_memo->WholeText().size());
        // Only the handling of the key is timed, with no repaint forced. Each pass adds a letter,
        // so the line grows slightly as the benchmark repeats.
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
        // The same middle line is set in each pass, so the number of lines stays as loaded.
        QBENCHMARK {
            m_memo->SetLine(lines / 2, QStringLiteral("<p>changed</p>"));
        }
    }

    // A key typed where the document is largest to lay out, the repaint included.
    void typeKey_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("where"); // the caret's place, as a share of the document
        QTest::newRow("end of a 100 KB page") << page(100'000) << 1.0;
        QTest::newRow("end of a 10 MB single line") << singleLine(10'000'000) << 1.0;
        QTest::newRow("middle of a 10 MB single line") << singleLine(10'000'000) << 0.5;
        QTest::newRow("middle of a 50 MB page") << page(50'000'000) << 0.5;
    }
    void typeKey()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, where);
        m_memo->load(editor::TextStore::fromWindows1252(text));
        // A share of the bytes is also a character position here: 0.5 of the 50 MB page puts the
        // caret at 25,000,000.
        const int at = int(text.size() * where);
        m_memo->select(at, at);
        // Painted once before the clocks start, so that the first layout of the page is not
        // charged to a key.
        m_memo->viewport()->repaint();
        // The first key after a far jump moves the store's gap there; steady typing is measured.
        QElapsedTimer first;
        first.start();
        QKeyEvent firstPress(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(m_memo, &firstPress);
        m_memo->viewport()->repaint();
        qInfo("first key: %.2f ms", double(first.nsecsElapsed()) / 1e6);
        QBENCHMARK {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(m_memo, &press);
            m_memo->viewport()->repaint();
        }
    }

    // Operations and a tag at the middle of a small and a large page.
    void operationAtMiddle_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("operation"); // 0 SetLine, 1 ReplaceSelection
        QTest::newRow("SetLine, 100 KB") << 100'000 << 0;
        QTest::newRow("SetLine, 10 MB") << 10'000'000 << 0;
        QTest::newRow("ReplaceSelection, 100 KB") << 100'000 << 1;
        QTest::newRow("ReplaceSelection, 10 MB") << 10'000'000 << 1;
    }
    void operationAtMiddle()
    {
        QFETCH(int, bytes);
        QFETCH(int, operation);
        m_memo->load(editor::TextStore::fromWindows1252(page(bytes)));
        const int middle = bytes / 2;
        // Looked up once, outside the timing. Setting the text of a line leaves its number as it
        // was, so it holds for all passes.
        const int line = int(m_memo->store().lineOf(middle));
        QBENCHMARK {
            if (operation == 0) {
                m_memo->SetLine(line, QStringLiteral("<p>changed</p>"));
            } else {
                // Selects the same ten positions in each pass. The tags add 7 characters a time,
                // so the second pass takes in the "<B>" of the first and 7 characters after it,
                // and the tags nest.
                m_memo->select(middle, middle + 10);
                m_memo->ReplaceSelection(QStringLiteral("<B>") + m_memo->SelectedText() + QStringLiteral("</B>"));
            }
            m_memo->viewport()->repaint();
        }
    }

    // A file read from disk, loaded and painted once.
    void openToIdle_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("1 MB page") << page(1'000'000);
        QTest::newRow("50 MB page") << page(50'000'000);
        QTest::newRow("10 MB single line") << singleLine(10'000'000);
    }
    void openToIdle()
    {
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // The file was written just before, so this times reading from the page cache, loading and
        // one paint, not the disk.
        QBENCHMARK {
            DocumentText::Loaded read = DocumentText::read(path);
            m_memo->load(std::move(read.store));
            m_memo->viewport()->repaint();
        }
        // Holds because each byte becomes one position in the store and a CR LF break counts as
        // two. A difference would mean that part of the page was lost or altered on the way.
        QCOMPARE(m_memo->store().size(), text.size());
    }

    // PageDown from the middle, the repaint included.
    void pageDown_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("100 KB page") << page(100'000);
        QTest::newRow("50 MB page") << page(50'000'000);
    }
    void pageDown()
    {
        QFETCH(QByteArray, text);
        m_memo->load(editor::TextStore::fromWindows1252(text));
        m_memo->select(int(text.size() / 2), int(text.size() / 2));
        m_memo->viewport()->repaint();
        // The caret is not put back between passes, so each PageDown starts where the last one
        // ended.
        QBENCHMARK {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(m_memo, &press);
            m_memo->viewport()->repaint();
        }
    }

    // Save of a 50 MB page: compare with `dd if=FILE of=COPY bs=1M conv=fsync` of the same bytes.
    void save50MB()
    {
        m_memo->load(editor::TextStore::fromWindows1252(page(50'000'000)));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.html"));
        // Measured once and not repeated, so the time is that of writing a file that was not there
        // before. The comparison inside makes a failed write fail the case.
        QBENCHMARK_ONCE {
            QCOMPARE(DocumentText::write(path, m_memo->store(), m_memo->encoding(), m_memo->lineBreaks()), DocumentFile::WriteStatus::Ok);
        }
    }

    // Run on its own (bench_memo peakMemoryWithPageOpen) so the high-water mark is this case's.
    void peakMemoryWithPageOpen()
    {
        // A variable that is unset, zero or not a number gives 0, and ?: then takes 50. The unit
        // is a million bytes.
        const qsizetype bytes = qsizetype(qEnvironmentVariableIntValue("ORVEL_BENCH_MB") ?: 50) * 1'000'000;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.html"));
        {
            // The inner scope closes the file, and so flushes it, before it is read back.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray block = page(1'000'000);
            // Written from one block of 1 MB, since building the whole page in memory would raise
            // the high-water mark before the opening is measured.
            for (qsizetype written = 0; written < bytes; written += block.size())
                file.write(block);
        }
        // The base to compare with: what the program had already used at its peak before the page
        // was opened.
        const qint64 before = peakResidentKiB();
        DocumentText::Loaded read = DocumentText::read(path);
        m_memo->load(std::move(read.store));
        m_memo->viewport()->repaint();
        // The ratio sets the peak of the whole process, its base included, against the page:
        // 100,000 KiB is 102,400,000 bytes, or 2.05 times a page of 50,000,000.
        qInfo("file %lld MB, peak RSS before %lld KiB, after opening %lld KiB (%.2f x the file)",
              qint64(bytes / 1'000'000), before, peakResidentKiB(),
              double(peakResidentKiB()) * 1024 / double(m_memo->store().size()));
    }

    // "Linha L, Coluna C" for the caret: counted from the line's start through the store's runs.
    void caretPlace_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("where");
        QTest::newRow("end of a 10 MB single line") << singleLine(10'000'000) << 1.0;
        QTest::newRow("middle of a 10 MB single line, gap moved") << singleLine(10'000'000) << 0.5;
        QTest::newRow("end of a 50 MB page") << page(50'000'000) << 1.0;
    }
    void caretPlace()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, where);
        m_memo->load(editor::TextStore::fromWindows1252(text));
        const qsizetype at = qsizetype(double(text.size()) * where);
        m_memo->select(int(at), int(at));
        if (where < 1.0) // an edit there splits the line into two runs
            m_memo->ReplaceSelection(QStringLiteral("a"));
        CaretPlace place;
        // The :: is needed because this member function has the same name and would hide the free
        // function.
        QBENCHMARK {
            place = ::caretPlace(m_memo->store(), m_memo->caret());
        }
        QVERIFY(place.column > 0);
    }

    void isEmptyOnLargeDocument()
    {
        QString text;
        while (text.size() < 10'000'000)
            text += QStringLiteral("<td>célula</td>\r\n");
        load(text);
        // Starts as true, so the check at the end passes only if isEmpty really ran and answered
        // false.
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
        // Rows of 17 characters are added until the size is reached, so the text ends a little
        // over it: 5,883 rows, 100,011 characters, for 100 KB.
        while (text.size() < bytes)
            text += QStringLiteral("<td>célula</td>\r\n");
        load(text);
        QBENCHMARK {
            QCOMPARE(m_memo->WholeText().size(), text.size());
        }
    }
};

// Supplies main with a QApplication, which the widget needs. The .moc is included below because a
// Q_OBJECT class declared in a .cpp needs its generated code in the same unit.
QTEST_MAIN(BenchMemo)
#include "bench_memo.moc"
