// The slices and rows of the editing area's layouts, without the area: the rows of a line laid out
// in slices are the rows of one layout of the whole line, before and after an edit, walked either way.

#include "editor/SliceLayouts.h"

#include <QGuiApplication>
#include <QTest>

namespace {

constexpr int kWidth = 240;
constexpr int kRowHeight = 13;

QFont testFont()
{
    QFont font;
    font.setPixelSize(11);
    return font;
}

// Where each row of `line` starts in one layout of the whole line, as document positions.
QList<qsizetype> wholeLineRowStarts(const editor::TextStore &store, qsizetype line)
{
    const qsizetype start = store.lineStart(line);
    QTextLayout layout(store.text(start, store.lineEnd(line)), testFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(80);
    layout.setTextOption(option);
    QList<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(kWidth);
        starts.append(start + row.textStart());
    }
    layout.endLayout();
    return starts;
}

QList<qsizetype> wholeTextRowStarts(const editor::TextStore &store)
{
    QList<qsizetype> starts;
    for (qsizetype line = 0; line < store.lineCount(); ++line)
        starts += wholeLineRowStarts(store, line);
    return starts;
}

// Every row's start, from the first row on.
QList<qsizetype> rowStartsForward(const editor::SliceLayouts &layouts)
{
    QList<qsizetype> starts;
    editor::SliceLayouts::Row row;
    do {
        starts.append(layouts.rowStart(row));
    } while (layouts.nextRow(row));
    return starts;
}

QByteArray words(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "palavra" + QByteArray::number(i % 89) + (i % 11 ? " " : "\t");
    return text;
}

} // namespace

class TestSliceLayouts : public QObject
{
    Q_OBJECT

    QString m_preedit;
    qsizetype m_caret = 0;

    [[nodiscard]] std::unique_ptr<editor::SliceLayouts> layoutsOf(const editor::TextStore &store)
    {
        auto layouts = std::make_unique<editor::SliceLayouts>(store, m_preedit, m_caret);
        layouts->setGeometry(testFont(), kWidth, kRowHeight);
        return layouts;
    }

private slots:
    void init()
    {
        m_preedit.clear();
        m_caret = 0;
    }
    void rowsAreThoseOfTheWholeLine_data();
    void rowsAreThoseOfTheWholeLine();
    void rowsAfterAnEditAreThoseOfTheWholeLine_data();
    void rowsAfterAnEditAreThoseOfTheWholeLine();
    void farSliceFirstGivesTheSameRows();
    void composedTextIsLaidOutAtTheCaret();
};

void TestSliceLayouts::rowsAreThoseOfTheWholeLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("short lines") << QByteArray("<html>\r\n<body>\r\n\r\n<p>texto</p>\r\n</body>");
    QTest::newRow("a line of words over many slices") << words(3000);
    QTest::newRow("an unbroken run") << QByteArray(9000, 'Q');
    QTest::newRow("long and short lines") << words(700) + "\r\nfim\r\n" + QByteArray(5000, 'x') + "\r\n";
}

// Walked forward the rows are the whole line's; walked back from the last they are the same; and
// every position lies in the row rowOf names.
void TestSliceLayouts::rowsAreThoseOfTheWholeLine()
{
    QFETCH(QByteArray, text);
    const editor::TextStore store = editor::TextStore::fromWindows1252(text);
    const auto layouts = layoutsOf(store);
    const QList<qsizetype> starts = rowStartsForward(*layouts);
    QCOMPARE(starts, wholeTextRowStarts(store));

    editor::SliceLayouts::Row row = layouts->rowOf(store.size());
    QList<qsizetype> backward{layouts->rowStart(row)};
    while (layouts->previousRow(row))
        backward.prepend(layouts->rowStart(row));
    QCOMPARE(backward, starts);

    for (qsizetype pos = 0; pos <= store.size(); pos += 1 + pos % 37) {
        if (pos > 0 && store.charAt(pos - 1) == QLatin1Char('\r'))
            continue; // never a caret's place: inside a break
        const editor::SliceLayouts::Row at = layouts->rowOf(pos);
        QVERIFY2(layouts->rowStart(at) <= pos && pos <= layouts->rowEnd(at), qPrintable(QString::number(pos)));
        QVERIFY(layouts->sliceStart(at.line, at.slice) <= pos && pos <= layouts->sliceEnd(at.line, at.slice));
    }
}

void TestSliceLayouts::rowsAfterAnEditAreThoseOfTheWholeLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("added");
    QTest::newRow("a word typed far into a line") << words(3000) << 15000 << 0 << QStringLiteral("novo ");
    QTest::newRow("a blank taken out, rows join") << words(3000) << 8000 << 1 << QString();
    QTest::newRow("a run cut into two lines") << QByteArray(9000, 'Q') << 4500 << 0 << QStringLiteral("\r\n");
    QTest::newRow("two lines joined") << words(500) + "\r\n" + words(500) << words(500).size() << 2 << QString();
}

// The edit as the area makes it: starts forgotten before the store changes, lines moved after.
void TestSliceLayouts::rowsAfterAnEditAreThoseOfTheWholeLine()
{
    QFETCH(QByteArray, text);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, added);
    editor::TextStore store = editor::TextStore::fromWindows1252(text);
    const auto layouts = layoutsOf(store);
    QCOMPARE(rowStartsForward(*layouts), wholeTextRowStarts(store)); // every slice found and laid out

    const qsizetype line = store.lineOf(at);
    const qsizetype lastLine = store.lineOf(at + removed);
    layouts->forgetLayouts(line, layouts->forgetSliceStarts(line, at));
    if (lastLine != line)
        layouts->forgetLayouts(line + 1, 0);
    store.replace(at, at + removed, added);
    const qsizetype breaksAdded = store.lineOf(at + added.size()) - line;
    if (lastLine != line || breaksAdded > 0) {
        layouts->forgetLayouts(line, 0);
        layouts->moveSliceStarts(line, lastLine, breaksAdded - (lastLine - line));
    }
    QCOMPARE(rowStartsForward(*layouts), wholeTextRowStarts(store));
}

// A jump far into a long line lays out only near the place; the run from the line's start, when
// it gets there, gives the same rows.
void TestSliceLayouts::farSliceFirstGivesTheSameRows()
{
    const editor::TextStore store = editor::TextStore::fromWindows1252(words(60000));
    const auto layouts = layoutsOf(store);
    const qsizetype far = layouts->sliceCount(0) - 3;
    const qsizetype farStart = layouts->sliceStart(0, far);
    QVERIFY(farStart > store.size() / 2);
    const QList<qsizetype> whole = wholeLineRowStarts(store, 0);
    QVERIFY2(whole.contains(farStart), "a far slice starts where a row of the whole line starts");
    QCOMPARE(rowStartsForward(*layouts), whole);
    QCOMPARE(layouts->sliceStart(0, far), farStart);
}

// Text being composed sits in the layout of the caret's slice, and only there.
void TestSliceLayouts::composedTextIsLaidOutAtTheCaret()
{
    const editor::TextStore store = editor::TextStore::fromWindows1252(words(3000));
    const auto layouts = layoutsOf(store);
    m_caret = 5000;
    m_preedit = QStringLiteral("\u00e3o");
    const qsizetype slice = layouts->sliceOf(0, m_caret);
    const std::shared_ptr<QTextLayout> composing = layouts->layoutOf(0, slice);
    QCOMPARE(composing->preeditAreaText(), m_preedit);
    QCOMPARE(composing->preeditAreaPosition(), int(m_caret - layouts->sliceStart(0, slice)));
    QVERIFY(layouts->layoutOf(0, slice + 1)->preeditAreaText().isEmpty());
    // Once it is committed or cancelled, the slice laid out again has none.
    m_preedit.clear();
    layouts->forgetLayouts(0, 0);
    QVERIFY(layouts->layoutOf(0, slice)->preeditAreaText().isEmpty());
}

QTEST_MAIN(TestSliceLayouts)
#include "tst_slice_layouts.moc"
