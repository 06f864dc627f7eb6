// "Linha L, Coluna C" in the status bar: where the caret is, counted in characters from 1.

#include "TestSupport.h"

#include "mainwindow/CaretPosition.h"

#include <QLabel>

// Checks the two directions between a caret position and the line and column shown for it, then
// the label in the real window. Positions count UTF-16 units from 0, with CR and LF one each,
// while lines and columns count from 1 and a surrogate pair is one column. The plain functions run
// on stores built in each test, and only the label test drives the shared editor with keys.
class TestCaretPosition : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this once before the first test and cleanupTestCase once after the last, so one
    // editor serves the whole class.
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }

    void place_data();
    void place();
    void charactersOfWideRuns_data();
    void charactersOfWideRuns();
    void positionOfPlace_data();
    void positionOfPlace();
    void everyPositionComesBackFromItsPlace();
    void labelFollowsTheCaret();

private:
    EditorFixture m_editor;
};

void TestCaretPosition::place_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    QTest::newRow("empty") << QByteArray() << 0 << 1 << 1;
    QTest::newRow("start") << QByteArray("abc") << 0 << 1 << 1;
    QTest::newRow("end of a line") << QByteArray("abc") << 3 << 1 << 4;
    QTest::newRow("before a break") << QByteArray("ab\r\ncd") << 2 << 1 << 3;
    QTest::newRow("after a break") << QByteArray("ab\r\ncd") << 4 << 2 << 1;
    QTest::newRow("tab is one") << QByteArray("x\r\n\t\tb") << 5 << 2 << 3;
    QTest::newRow("third line") << QByteArray("a\r\n\r\nxyz") << 8 << 3 << 4;
    QTest::newRow("accented letters") << QByteArray("\xe7\xe3o") << 3 << 1 << 4;
}

void TestCaretPosition::place()
{
    QFETCH(QByteArray, text);
    QFETCH(int, position);
    QFETCH(int, line);
    QFETCH(int, column);
    editor::TextStore store = editor::TextStore::fromWindows1252(text);
    // A character typed and erased again: the place is read from an edited store too.
    const qsizetype at = 1 < text.size() ? 1 : 0;
    // Inserting at 1, or at 0 when the text has under two bytes, and then erasing that one
    // character leaves the text as it was, so the expected places still hold.
    store.replace(at, at, u"x");
    store.replace(at, at + 1, QStringView());
    const CaretPlace place = caretPlace(store, position);
    QCOMPARE(place.line, line);
    QCOMPARE(place.column, column);
}

void TestCaretPosition::charactersOfWideRuns_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("characters");

    QTest::newRow("plain") << "abc" << "" << 3;
    QTest::newRow("an emoji is one") << QStringLiteral("é😀x") << "" << 3;
    // D83D ends the first run and DE00 opens the second. Together they are one character, so a,
    // the pair and z make 3.
    QTest::newRow("a pair across two runs") << QStringLiteral("a\xD83D") << QStringLiteral("\xDE00z") << 3;
    QTest::newRow("a lone low half counts") << QStringLiteral("\xDE00") << "" << 1;
}

void TestCaretPosition::charactersOfWideRuns()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, characters);
    // Lives outside the loop because charactersIn needs the last unit of the run before to
    // recognise a pair split between runs. 0 is no surrogate, so a low half that comes first
    // counts by itself.
    char16_t previous = 0;
    qsizetype counted = 0;
    for (const QString &part : {first, second}) {
        // The run points into the string's own buffer, so it is used only while part is alive. The
        // null pointer marks it as having no single-byte text.
        const editor::TextRun run{0, part.size(), nullptr, reinterpret_cast<const char16_t *>(part.utf16())};
        counted += charactersIn(run, previous);
    }
    QCOMPARE(counted, qsizetype(characters));
}

void TestCaretPosition::positionOfPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("position");

    QTest::newRow("start") << "abc" << 1 << 1 << 0;
    QTest::newRow("inside a line") << "abc\r\ndef" << 2 << 3 << 7;
    QTest::newRow("a tab is one") << "x\r\n\t\tb" << 2 << 3 << 5;
    // A column too large stops before the line's break, at 2, and does not run on into the next
    // line.
    QTest::newRow("past the line's end") << "ab\r\ncd" << 1 << 9 << 2;
    QTest::newRow("past the last line") << "ab\r\ncd" << 7 << 2 << 5;
    // Three characters precede column 4, but the emoji takes two units, so the position is 1 + 2 +
    // 1 = 4.
    QTest::newRow("an emoji is one") << QStringLiteral("a😀b<") << 1 << 4 << 4;
    QTest::newRow("at an emoji, not inside it") << QStringLiteral("a😀b") << 1 << 2 << 1;
    QTest::newRow("accented letters") << QStringLiteral("ção<") << 1 << 4 << 3;
    QTest::newRow("column zero is the start") << "ab" << 1 << 0 << 0;
    QTest::newRow("empty text") << "" << 3 << 3 << 0;
}

void TestCaretPosition::positionOfPlace()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(int, position);
    const editor::TextStore store = editor::TextStore::fromText(text);
    // The leading :: is needed because the slot has the same name and would hide the function
    // under test.
    QCOMPARE(::positionOfPlace(store, {line, column}), qsizetype(position));
}

void TestCaretPosition::everyPositionComesBackFromItsPlace()
{
    // Windows-1252 and UTF-16 chunks, pairs and breaks: each position a caret can take is found
    // again from the place the status bar shows for it.
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += i % 7 == 0 ? QStringLiteral("\r\n") : i % 11 == 0 ? QStringLiteral("😀") : i % 5 == 0 ? QStringLiteral("\t") : QStringLiteral("é");
    editor::TextStore store = editor::TextStore::fromWindows1252(QByteArray(70000, 'a'));
    store.replace(store.size(), store.size(), text);
    // The end of the text is a caret position too, hence <=.
    for (qsizetype pos = 0; pos <= store.size(); ++pos) {
        // charAt is called before pos > 0 is tested, so qMax keeps the index from becoming -1 at
        // the start. Each CR here has its LF, so the position after a CR is inside a break.
        if (store.charAt(qMax<qsizetype>(0, pos - 1)) == QLatin1Char('\r') && pos > 0)
            continue; // between CR and LF
        // Both halves of a pair share one column, which leads back to its start, so a position
        // between them could not come back. The size test comes first because there is no
        // character at the end to read.
        if (pos > 0 && pos < store.size() && store.charAt(pos).isLowSurrogate())
            continue; // inside a pair
        QCOMPARE(::positionOfPlace(store, caretPlace(store, pos)), pos);
    }
}

void TestCaretPosition::labelFollowsTheCaret()
{
    auto *label = FmHTML->findChild<QLabel *>(QStringLiteral("PosicaoCursor"));
    QVERIFY(label);
    QCOMPARE(label->accessibleName(), QStringLiteral("Posição do cursor"));
    setDocument(QStringLiteral("<p>\r\n\tum\r\nfim"));
    memo()->setFocus();
    memo()->select(0, 0);
    // The comparison is retried while events are processed, so the label may follow the caret a
    // little later.
    QTRY_COMPARE(label->text(), QStringLiteral("Linha 1, Coluna 1"));
    QTest::keyClick(memo(), Qt::Key_Down);
    QTest::keyClick(memo(), Qt::Key_End);
    QTRY_COMPARE(label->text(), QStringLiteral("Linha 2, Coluna 4"));
    QTest::keyClicks(memo(), QStringLiteral("xy"));
    QTRY_COMPARE(label->text(), QStringLiteral("Linha 2, Coluna 6"));
    QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier);
    QTRY_COMPARE(label->text(), QStringLiteral("Linha 3, Coluna 4"));
    memo()->undo();
    QTRY_COMPARE(label->text(), QStringLiteral("Linha 2, Coluna 4"));
    // The label sits at the bar's left.
    QVERIFY(label->geometry().left() < label->parentWidget()->width() / 2);
}

QTEST_MAIN(TestCaretPosition)
#include "tst_caret_position.moc"
