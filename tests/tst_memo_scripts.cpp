// The editing area against the model on every script the fuzzer keeps in fuzz/corpus/fuzz_memo,
// its findings included, and each finding once more written out as plain steps.

#include "MemoScript.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

class TestMemoScripts : public QObject
{
    Q_OBJECT

    // On its own, shown at its designed size, as the fuzzer runs it: a finding replays exactly.
    std::unique_ptr<TMemo> m_memo;
    TMemo *memo() const { return m_memo.get(); }

private slots:
    void initTestCase()
    {
        m_memo = std::make_unique<TMemo>();
        m_memo->resize(521, 369);
        m_memo->show();
    }
    void cleanupTestCase() { m_memo.reset(); }

    void corpusScriptsAgree_data();
    void corpusScriptsAgree();
    void replaceInsideACommandAfterManyBreaks();
};

void TestMemoScripts::corpusScriptsAgree_data()
{
    QTest::addColumn<QByteArray>("script");
    const QDir corpus(QStringLiteral(ORVEL_SOURCE_DIR "/fuzz/corpus/fuzz_memo"));
    const QStringList names = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!names.isEmpty(), qPrintable(corpus.path()));
    for (const QString &name : names) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

void TestMemoScripts::corpusScriptsAgree()
{
    QFETCH(QByteArray, script);
    const QString disagreement = MemoScript(script).run(memo());
    QVERIFY2(disagreement.isEmpty(), qPrintable(disagreement));
}

// Found by the fuzzer: the caret was set while the command's edit block was still open, and Qt
// laid out a line that was not there yet (a crash in QTextLine::naturalTextRect).
void TestMemoScripts::replaceInsideACommandAfterManyBreaks()
{
    TMemo *m = memo();
    m->ClearLines();
    m->ReplaceSelection(QStringLiteral("&😀<B>a"));
    m->select(3, 12);
    for (int i = 0; i < 12; ++i)
        m->ReplaceSelection(QStringLiteral("\r\n\r\n\r\n"));
    m->ReplaceSelection(QStringLiteral("€") + QChar(0xD83D) + QChar(0xD83D));
    const QString breaks = QStringLiteral("\r\n").repeated(36);
    const QString expected = QStringLiteral("&&#") + breaks + QStringLiteral("€&#55357;&#55357;>a");
    QCOMPARE(m->WholeText(), expected);
    QCOMPARE(m->caretPosition(), int(expected.size()) - 2);
}

QTEST_MAIN(TestMemoScripts)
#include "tst_memo_scripts.moc"
