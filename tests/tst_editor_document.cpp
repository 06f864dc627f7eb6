// The document without any widget: edits through the gate, undo and redo, the save point, and the
// signals a view, the recovery copy or a find hang on.

#include "editor/TextDocument.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

using Change = QList<QVariant>;

// Builds the argument list a QSignalSpy stores for contentsAboutToChange and contentsChange, in
// the order position, removed, added, so that whole recordings compare with one QCOMPARE.
Change change(qsizetype position, qsizetype removed, qsizetype added)
{
    return {QVariant::fromValue(position), QVariant::fromValue(removed), QVariant::fromValue(added)};
}

// The document holds `expected` after one step from `text`, with its lines counted, and one undo
// and one redo go back and forth exactly.
void checkOneStep(editor::TextDocument &document, const QString &text, const QString &expected)
{
    QCOMPARE(document.text(0, document.length()), expected);
    QCOMPARE(document.store().lineCount(), expected.count(QStringLiteral("\r\n")) + 1);
    QVERIFY(document.undo());
    QCOMPARE(document.text(0, document.length()), text);
    QVERIFY(!document.canUndo());
    QVERIFY(document.redo());
    QCOMPARE(document.text(0, document.length()), expected);
}

} // namespace

class TestEditorDocument : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeIsSignalledOnce();
    void undoAndRedoFollowTheSavePoint();
    void gateOrBreaksOnly_data();
    void gateOrBreaksOnly();
    void replaceEachThenUndoAndRedo_data();
    void replaceEachOwnTextThenUndoAndRedo();
    void replaceEachThenUndoAndRedo();
};

void TestEditorDocument::everyChangeIsSignalledOnce()
{
    editor::TextDocument document;
    // Both spies are attached before load(), so loading counts as the first change in the lists
    // compared below.
    QSignalSpy before(&document, &editor::TextDocument::contentsAboutToChange);
    QSignalSpy after(&document, &editor::TextDocument::contentsChange);
    // What a listener reads in the change signal is the text after the change.
    QString seen;
    connect(&document, &editor::TextDocument::contentsChange, this, [&](qsizetype position, qsizetype, qsizetype added) {
        seen = document.text(position, position + added);
    });
    document.load(editor::TextStore::fromText(u"abc"));
    // Replaces 1..2, the "b" of "abc", giving "aXYc". The last four numbers are positions before
    // and then after the edit; undo hands the earlier ones back with its step.
    document.edit(1, 2, QStringLiteral("XY"), editor::UndoStep::Kind::Single, 1, 2, 3, 3);
    QCOMPARE(seen, QStringLiteral("XY"));
    document.undo();
    QCOMPARE(seen, QStringLiteral("b"));
    document.redo();
    // Load puts 3 units at 0, the edit swaps one unit for two at 1, undo reports the reverse (two
    // out, one in), and redo repeats the edit's numbers.
    const QList<Change> expected{change(0, 0, 3), change(1, 1, 2), change(1, 2, 1), change(1, 1, 2)};
    QCOMPARE(QList<Change>(after.begin(), after.end()), expected);
    QCOMPARE(QList<Change>(before.begin(), before.end()), expected);
    QCOMPARE(document.text(0, document.length()), QStringLiteral("aXYc"));
}

void TestEditorDocument::undoAndRedoFollowTheSavePoint()
{
    editor::TextDocument document;
    QSignalSpy modified(&document, &editor::TextDocument::modificationChanged);
    document.load(editor::TextStore::fromText(u"file"));
    QVERIFY(!document.isModified());
    // The second edit starts at 5, where the first one ended, so both typed characters join one
    // step.
    document.edit(4, 4, QStringLiteral("x"), editor::UndoStep::Kind::Typing, 4, 4, 5, 5);
    document.edit(5, 5, QStringLiteral("y"), editor::UndoStep::Kind::Typing, 5, 5, 6, 6);
    QVERIFY(document.isModified());
    const std::optional<editor::UndoStep> step = document.undo();
    QVERIFY(step);
    // 4 is the caret before the first of the two edits; 5 would mean that only the "y" was undone.
    QCOMPARE(step->caretBefore, 4);
    QVERIFY(!document.isModified());
    document.redo();
    document.setSavePoint();
    document.beginEditGroup();
    document.edit(0, 0, QStringLiteral("<B>"), editor::UndoStep::Kind::Single, 0, 0, 3, 3);
    // Positions inside a group count the edits already made: "filexy" has 6 units and the opening
    // tag adds 3, so the end is at 9.
    document.edit(9, 9, QStringLiteral("</B>"), editor::UndoStep::Kind::Single, 9, 9, 13, 13);
    document.endEditGroup();
    QCOMPARE(document.text(0, document.length()), QStringLiteral("<B>filexy</B>"));
    document.undo(); // the group is one step
    QCOMPARE(document.text(0, document.length()), QStringLiteral("filexy"));
    QVERIFY(!document.isModified());
    // Typed, undone, redone, saved, the command, undone.
    QList<bool> states;
    for (const QList<QVariant> &signal : modified)
        states << signal.at(0).toBool();
    // The signal comes only when the state flips: load, the second typed character and the second
    // tag add no entry.
    QCOMPARE(states, (QList<bool>{true, false, true, false, true, false}));
}

void TestEditorDocument::gateOrBreaksOnly_data()
{
    QTest::addColumn<bool>("gated");
    QTest::addColumn<QString>("admitted");
    // Without a gate a lone LF and a lone CR both become CR LF, and the surrogate pair passes
    // unchanged.
    QTest::newRow("no gate: breaks only") << false << QStringLiteral("a\r\nb\r\n\U0001F600");
    // The owner's gate decides alone, breaks included.
    QTest::newRow("a gate of the owner's") << true << QStringLiteral("A\nB\r\U0001F600");
}

void TestEditorDocument::gateOrBreaksOnly()
{
    QFETCH(bool, gated);
    QFETCH(QString, admitted);
    editor::TextDocument document;
    if (gated)
        document.setGate([](QStringView text) { return text.toString().toUpper(); });
    QCOMPARE(document.admitted(u"a\nb\r\U0001F600"), admitted);
}

// Ranges of their own lengths, each with a text of its own, as a Replace All by regular expression
// makes them: the same as replacing each in a plain string, one step back and forth.
void TestEditorDocument::replaceEachOwnTextThenUndoAndRedo()
{
    QRandomGenerator random{7};
    QString text;
    while (text.size() < 200000)
        text += random.bounded(8) == 0 ? QStringLiteral("\r\n") : QString(QChar(char16_t(u'a' + random.bounded(20))));
    std::vector<editor::TextReplacement> replacements;
    for (qsizetype at = 0; at < text.size() - 10;) {
        qsizetype length = qsizetype(random.bounded(6));
        if (text.at(at) == QLatin1Char('\n') || text.mid(at, length).endsWith(QLatin1Char('\r')))
            length = 0; // a break is never cut in two
        const QString with = QStringLiteral("<%1>").arg(QString(int(random.bounded(4)), QChar(u'\u00e9')));
        if (text.at(at) != QLatin1Char('\n'))
            replacements.push_back({at, length, random.bounded(5) == 0 ? QStringLiteral("x\r\ny") : with});
        at += length + 1 + qsizetype(random.bounded(30));
    }
    editor::TextDocument document;
    document.load(editor::TextStore::fromText(text));
    document.replaceEach(replacements, 0, 0, 0, 0);
    QString expected = text;
    for (auto each = replacements.rbegin(); each != replacements.rend(); ++each)
        expected.replace(each->start, each->length, each->text);
    checkOneStep(document, text, expected);
}

QTEST_APPLESS_MAIN(TestEditorDocument)
void TestEditorDocument::replaceEachThenUndoAndRedo_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("seed");
    QTest::newRow("shorter") << QStringLiteral("x") << 1;
    // The replacement has 5 UTF-16 units against the word's 3, and its surrogate pair has no
    // one-byte form, so the text grows and changes its storage as well.
    QTest::newRow("longer, outside the one-byte code") << QStringLiteral("\u20ac\U0001F600\u00e9!") << 2;
    QTest::newRow("empty") << QString() << 3;
    QTest::newRow("with a break") << QStringLiteral("a\r\nb") << 4;
}

// Many matches over a text longer than the stretches they are made in: the text is what replacing
// each match in a plain string gives, and one undo and one redo go back and forth exactly.
void TestEditorDocument::replaceEachThenUndoAndRedo()
{
    QFETCH(QString, replacement);
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed)};
    QString text;
    std::vector<qsizetype> starts;
    const QString word = QStringLiteral("abc");
    while (text.size() < 300000) {
        const int pick = int(random.bounded(10));
        if (pick < 4) {
            starts.push_back(text.size());
            text += word;
        } else if (pick == 4) {
            text += QStringLiteral("\r\n");
        } else {
            text += QChar(pick == 5 ? u'\u00e7' : pick == 6 ? u'\u4e2d' : char16_t(u'd' + pick));
        }
    }
    editor::TextDocument document;
    document.load(editor::TextStore::fromText(text));
    document.replaceEach(starts, word.size(), replacement, 0, 0, 0, 0);

    QString expected = text;
    for (auto start = starts.rbegin(); start != starts.rend(); ++start)
        expected.replace(*start, word.size(), replacement);
    checkOneStep(document, text, expected);
}

#include "tst_editor_document.moc"
