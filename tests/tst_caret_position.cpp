// "Linha L, Coluna C" in the status bar: where the caret is, counted in characters from 1.

#include "TestSupport.h"

#include "mainwindow/CaretPosition.h"

#include <QLabel>

class TestCaretPosition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }

    void place_data();
    void place();
    void charactersOfWideRuns_data();
    void charactersOfWideRuns();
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
    QTest::newRow("a pair across two runs") << QStringLiteral("a\xD83D") << QStringLiteral("\xDE00z") << 3;
    QTest::newRow("a lone low half counts") << QStringLiteral("\xDE00") << "" << 1;
}

void TestCaretPosition::charactersOfWideRuns()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, characters);
    char16_t previous = 0;
    qsizetype counted = 0;
    for (const QString &part : {first, second}) {
        const editor::TextRun run{0, part.size(), nullptr, reinterpret_cast<const char16_t *>(part.utf16())};
        counted += charactersIn(run, previous);
    }
    QCOMPARE(counted, qsizetype(characters));
}

void TestCaretPosition::labelFollowsTheCaret()
{
    auto *label = FmHTML->findChild<QLabel *>(QStringLiteral("PosicaoCursor"));
    QVERIFY(label);
    QCOMPARE(label->accessibleName(), QStringLiteral("Posição do cursor"));
    setDocument(QStringLiteral("<p>\r\n\tum\r\nfim"));
    memo()->setFocus();
    memo()->select(0, 0);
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
