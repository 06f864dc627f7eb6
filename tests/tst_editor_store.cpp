// The text store against a plain string: random replacements, the line index checked after each.

#include "editor/TextStore.h"
#include "editor/UndoHistory.h"

#include <QRandomGenerator>
#include <QTest>
#include <string>

namespace {

// Line starts and ends of a CR LF text, found the slow and obvious way.
struct Lines
{
    std::vector<qsizetype> starts;
    std::vector<qsizetype> ends;

    explicit Lines(const std::string &text)
    {
        starts.push_back(0);
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                ends.push_back(qsizetype(i));
                starts.push_back(qsizetype(i + 2));
            }
        }
        ends.push_back(qsizetype(text.size()));
    }
};

std::string randomPiece(QRandomGenerator &rng)
{
    static const char *const pieces[] = {"a", "\r\n", "<p>", " ", "\xe7\xe3o", "\xa0", "\r\n\r\n", "xyz", "\x80"};
    std::string result;
    const int count = int(rng.bounded(6));
    for (int i = 0; i < count; ++i)
        result += pieces[rng.bounded(int(std::size(pieces)))];
    return result;
}

// A position that does not split a CR LF.
qsizetype randomPosition(QRandomGenerator &rng, const std::string &text)
{
    qsizetype pos = rng.bounded(qint64(text.size()) + 1);
    if (pos > 0 && pos < qsizetype(text.size()) && text[size_t(pos)] == '\n')
        ++pos;
    return pos;
}

QString describe(int step, qsizetype start, qsizetype end, const std::string &inserted)
{
    return QStringLiteral("step %1: replace %2..%3 with %4 bytes").arg(step).arg(start).arg(end).arg(inserted.size());
}

} // namespace

class TestEditorStore : public QObject
{
    Q_OBJECT

private slots:
    void randomEditsAgreeWithModel_data();
    void randomEditsAgreeWithModel();
    void loadIndexesLines_data();
    void loadIndexesLines();
    void lineOfEveryPosition();
    void typingCoalescesAndCommandsStayWhole();
};

void TestEditorStore::randomEditsAgreeWithModel_data()
{
    QTest::addColumn<QByteArray>("initial");
    QTest::addColumn<int>("steps");
    QTest::newRow("empty store") << QByteArray() << 3000;
    QTest::newRow("loaded page") << QByteArray("<html>\r\n<body>\r\n\r\ntexto\r\n</body>\r\n</html>") << 3000;
    // Large enough that edits outgrow the gap and the break array several times.
    QTest::newRow("many short lines") << QByteArray("ab\r\n").repeated(5000) << 1500;
}

void TestEditorStore::randomEditsAgreeWithModel()
{
    QFETCH(QByteArray, initial);
    QFETCH(int, steps);
    QRandomGenerator rng(4711);
    TextStore store;
    store.load(initial);
    std::string model(initial.constData(), size_t(initial.size()));
    for (int step = 0; step < steps; ++step) {
        qsizetype start = randomPosition(rng, model);
        qsizetype end = rng.bounded(3) == 0 ? start : randomPosition(rng, model);
        if (end < start)
            std::swap(start, end);
        // Far jumps now and then, so the gaps move across the whole text.
        const std::string inserted = randomPiece(rng);
        store.replace(start, end, QByteArrayView(inserted.data(), qsizetype(inserted.size())));
        model.replace(size_t(start), size_t(end - start), inserted);

        const QByteArray context = describe(step, start, end, inserted).toUtf8();
        QVERIFY2(store.size() == qsizetype(model.size()), context.constData());
        const Lines lines(model);
        QVERIFY2(store.lineCount() == qsizetype(lines.starts.size()), context.constData());
        for (size_t line = 0; line < lines.starts.size(); line += 1 + lines.starts.size() / 50) {
            QVERIFY2(store.lineStart(qsizetype(line)) == lines.starts[line], context.constData());
            QVERIFY2(store.lineEnd(qsizetype(line)) == lines.ends[line], context.constData());
        }
        const qsizetype probe = randomPosition(rng, model);
        const qsizetype expectedLine = std::count(model.begin(), model.begin() + probe, '\r')
                                       - (probe > 0 && model[size_t(probe - 1)] == '\r' ? 1 : 0);
        QVERIFY2(store.lineOf(probe) == expectedLine, context.constData());
        if (step % 100 == 0 || model.size() < 200) {
            const QByteArray all = store.bytes(0, store.size());
            QVERIFY2(all == QByteArray(model.data(), qsizetype(model.size())), context.constData());
        }
    }
    const QByteArray all = store.bytes(0, store.size());
    QCOMPARE(all, QByteArray(model.data(), qsizetype(model.size())));
}

void TestEditorStore::loadIndexesLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<qsizetype>>("starts");
    QTest::newRow("empty") << QByteArray() << QList<qsizetype>{0};
    QTest::newRow("no break") << QByteArray("abc") << QList<qsizetype>{0};
    QTest::newRow("final break") << QByteArray("abc\r\n") << QList<qsizetype>{0, 5};
    QTest::newRow("only breaks") << QByteArray("\r\n\r\n") << QList<qsizetype>{0, 2, 4};
    QTest::newRow("lines") << QByteArray("a\r\nbc\r\n\r\nd") << QList<qsizetype>{0, 3, 7, 9};
}

void TestEditorStore::loadIndexesLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<qsizetype>, starts);
    TextStore store;
    store.load(text);
    QCOMPARE(store.lineCount(), starts.size());
    for (qsizetype line = 0; line < starts.size(); ++line)
        QCOMPARE(store.lineStart(line), starts.at(line));
    QCOMPARE(store.bytes(0, store.size()), text);
}

void TestEditorStore::lineOfEveryPosition()
{
    TextStore store;
    store.load("ab\r\n\r\nc");
    // The position of a CR is still on the line it ends; after the LF the next line starts.
    const qsizetype expected[] = {0, 0, 0, -1, 1, -1, 2, 2};
    for (qsizetype pos = 0; pos <= store.size(); ++pos) {
        if (expected[pos] >= 0)
            QCOMPARE(store.lineOf(pos), expected[pos]);
    }
}

void TestEditorStore::typingCoalescesAndCommandsStayWhole()
{
    UndoHistory history;
    history.record(UndoStep::Kind::Typing, {0, {}, "a"}, 0, 0, 1, 1);
    history.record(UndoStep::Kind::Typing, {1, {}, "b"}, 1, 1, 2, 2);
    history.openCommand();
    history.record(UndoStep::Kind::Command, {2, {}, "<B>"}, 2, 2, 5, 5);
    history.record(UndoStep::Kind::Command, {5, {}, "</B>"}, 5, 5, 9, 9);
    history.closeStep();
    history.record(UndoStep::Kind::Typing, {9, {}, "x"}, 9, 9, 10, 10);
    history.record(UndoStep::Kind::Typing, {3, {}, "y"}, 3, 3, 4, 4); // caret jumped: a new step

    QList<int> editsPerStep;
    while (history.canUndo())
        editsPerStep.prepend(int(history.takeUndo().edits.size()));
    QCOMPARE(editsPerStep, (QList<int>{2, 2, 1, 1}));
    const UndoStep redone = history.takeRedo();
    QCOMPARE(redone.caretAfter, 2);
    QCOMPARE(redone.caretBefore, 0);
}

QTEST_APPLESS_MAIN(TestEditorStore)
#include "tst_editor_store.moc"
