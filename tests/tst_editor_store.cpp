// The text store against a plain string: random replacements, the line index checked after each.

#include "codec/Windows1252.h"
#include "editor/TextStoreBuilder.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Line starts and ends of a CR LF text, found the slow and obvious way.
struct Lines
{
    std::vector<qsizetype> starts;
    std::vector<qsizetype> ends;

    // Pushes an end and a start at each CR and takes for granted that an LF follows, hence i + 2.
    // "a\r\nbc" gives starts 0, 3 and ends 1, 5; an empty text gives one line from 0 to 0.
    explicit Lines(const QString &text)
    {
        starts.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\r')) {
                ends.push_back(i);
                starts.push_back(i + 2);
            }
        }
        // The last line has no break to close it, so its end is the text's size. This also keeps
        // starts and ends equally long.
        ends.push_back(text.size());
    }
};

// Pieces of every kind the store keeps apart: Windows-1252 characters (ASCII, Windows-1252's high row,
// Latin-1) and characters that make a chunk UTF-16 (outside the code page, a surrogate pair, a C1
// control the code page lacks).
QString randomPiece(QRandomGenerator &rng, bool wide)
{
    static const char16_t *const inWindows1252[] = {u"a", u"\r\n", u"<p>", u" ", u"\u00e7\u00e3o", u"\u00a0", u"\r\n\r\n", u"xyz", u"\u20ac", u"\u0081"};
    static const char16_t *const other[] = {u"\u015f", u"\U0001F600", u"\u0080", u"\u4e2d\u6587", u"\r\n\u0416"};
    QString result;
    const int count = int(rng.bounded(6));
    for (int i = 0; i < count; ++i) {
        if (wide && rng.bounded(4) == 0)
            result += QString::fromUtf16(other[rng.bounded(int(std::size(other)))]);
        else
            result += QString::fromUtf16(inWindows1252[rng.bounded(int(std::size(inWindows1252)))]);
    }
    // Now and then a piece longer than a chunk, so that chunks split and whole ones go.
    if (rng.bounded(200) == 0)
        result += QString(QStringLiteral("long run\r\n")).repeated(int(rng.bounded(12000)));
    return result;
}

// A position that does not split a CR LF.
qsizetype randomPosition(QRandomGenerator &rng, const QString &text)
{
    // The bound is one past the size, so the end of the text can be drawn too. A position on an LF
    // moves behind it: in "a\r\nb", 2 becomes 3.
    qsizetype pos = rng.bounded(qint64(text.size()) + 1);
    if (pos > 0 && pos < text.size() && text[pos] == QLatin1Char('\n'))
        ++pos;
    return pos;
}

// Labels a failed check with the replacement that led to it; as the seeds are fixed, the same step
// comes up again on the next run.
QString describe(int step, qsizetype start, qsizetype end, const QString &inserted)
{
    return QStringLiteral("step %1: replace %2..%3 with %4 units").arg(step).arg(start).arg(end).arg(inserted.size());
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
    void windows1252MapsEveryByteBothWays();
    void textOfEveryKindRoundTrips_data();
    void textOfEveryKindRoundTrips();
    void snapshotKeepsItsText();
    void pairCutBetweenAppendsStaysWhole_data();
    void pairCutBetweenAppendsStaysWhole();
    void builtInPiecesAgreesWithModel_data();
    void builtInPiecesAgreesWithModel();
};

void TestEditorStore::randomEditsAgreeWithModel_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<int>("steps");
    const QString page = QStringLiteral("<html>\r\n<body>\r\n\r\ntexto\r\n</body>\r\n</html>");
    QTest::newRow("empty store, Windows-1252 text") << QString() << false << 3000;
    QTest::newRow("empty store, any text") << QString() << true << 3000;
    QTest::newRow("loaded page, any text") << page << true << 3000;
    // Several chunks from the start, so that edits cross and empty them.
    QTest::newRow("many short lines") << QStringLiteral("ab\r\n").repeated(40000) << false << 1500;
    QTest::newRow("many short lines, any text") << QStringLiteral("ab\r\n").repeated(40000) << true << 1500;
    // Each line holds two Cyrillic letters without a one-byte form, so the 120000 units start out
    // as UTF-16 and compact pieces are edited into wide chunks.
    QTest::newRow("UTF-16 chunks") << QStringLiteral("\u0416\u0436\r\n").repeated(30000) << true << 1500;
}

void TestEditorStore::randomEditsAgreeWithModel()
{
    QFETCH(QString, initial);
    QFETCH(bool, wide);
    QFETCH(int, steps);
    QRandomGenerator rng(4711);
    editor::TextStore store = editor::TextStore::fromText(initial);
    QString model = initial;
    for (int step = 0; step < steps; ++step) {
        qsizetype start = randomPosition(rng, model);
        qsizetype end = rng.bounded(3) == 0 ? start : randomPosition(rng, model);
        if (end < start)
            std::swap(start, end);
        // Mostly short removals, as typing makes; the rest anywhere, so chunks go whole.
        if (rng.bounded(4) != 0 && end - start > 8)
            end = randomPosition(rng, model.left(start + 8));
        if (end < start)
            end = start;
        // A place found in the shortened text may fall between the CR and LF of a break.
        if (end > 0 && end < model.size() && model[end] == QLatin1Char('\n'))
            ++end;
        const QString inserted = randomPiece(rng, wide);
        store.replace(start, end, inserted);
        model.replace(start, end - start, inserted);

        const QByteArray context = describe(step, start, end, inserted).toUtf8();
        QVERIFY2(store.size() == model.size(), context.constData());
        const Lines lines(model);
        QVERIFY2(store.lineCount() == qsizetype(lines.starts.size()), context.constData());
        for (size_t line = 0; line < lines.starts.size(); line += 1 + lines.starts.size() / 50) {
            QVERIFY2(store.lineStart(qsizetype(line)) == lines.starts[line], context.constData());
            QVERIFY2(store.lineEnd(qsizetype(line)) == lines.ends[line], context.constData());
        }
        const qsizetype last = qsizetype(lines.starts.size()) - 1;
        QVERIFY2(store.lineStart(last) == lines.starts.back() && store.lineEnd(last) == lines.ends.back(),
                 context.constData());
        const qsizetype probe = randomPosition(rng, model);
        const qsizetype expectedLine = model.left(probe).count(QLatin1Char('\r'))
                                       - (probe > 0 && model[probe - 1] == QLatin1Char('\r') ? 1 : 0);
        QVERIFY2(store.lineOf(probe) == expectedLine, context.constData());
        if (probe < model.size())
            QVERIFY2(store.charAt(probe) == model.at(probe), context.constData());
        const qsizetype from = randomPosition(rng, model);
        const qsizetype to = qMin(model.size(), from + qsizetype(rng.bounded(100)));
        QVERIFY2(store.text(from, to) == model.mid(from, to - from), context.constData());
        if (step % 100 == 0 || model.size() < 200)
            QVERIFY2(store.text() == model, context.constData());
    }
    QCOMPARE(store.text(), model);
    QVERIFY(store.sameText(editor::TextStore::fromText(model)));
    // Text in the code page's repertoire keeps costing one byte a character.
    if (!wide)
        QVERIFY(store.fitsWindows1252());
}

void TestEditorStore::loadIndexesLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("starts");
    QTest::newRow("empty") << QString() << QList<qsizetype>{0};
    QTest::newRow("no break") << QStringLiteral("abc") << QList<qsizetype>{0};
    // A break at the very end opens one more line, which is empty and starts at 5, the size of the
    // text.
    QTest::newRow("final break") << QStringLiteral("abc\r\n") << QList<qsizetype>{0, 5};
    QTest::newRow("only breaks") << QStringLiteral("\r\n\r\n") << QList<qsizetype>{0, 2, 4};
    QTest::newRow("lines") << QStringLiteral("a\r\nbc\r\n\r\nd") << QList<qsizetype>{0, 3, 7, 9};
    // Positions count UTF-16 units: the second line starts at 3, its surrogate pair takes 3 and 4,
    // the break 5 and 6, and the last line starts at 7.
    QTest::newRow("UTF-16 lines") << QStringLiteral("\u0416\r\n\U0001F600\r\n") << QList<qsizetype>{0, 3, 7};
}

void TestEditorStore::loadIndexesLines()
{
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, starts);
    const editor::TextStore store = editor::TextStore::fromText(text);
    QCOMPARE(store.lineCount(), starts.size());
    for (qsizetype line = 0; line < starts.size(); ++line)
        QCOMPARE(store.lineStart(line), starts.at(line));
    QCOMPARE(store.text(), text);
}

void TestEditorStore::lineOfEveryPosition()
{
    const editor::TextStore store = editor::TextStore::fromText(u"ab\r\n\r\nc");
    // The position of a CR is still on the line it ends; after the LF the next line starts.
    const qsizetype expected[] = {0, 0, 0, -1, 1, -1, 2, 2};
    for (qsizetype pos = 0; pos <= store.size(); ++pos) {
        if (expected[pos] >= 0)
            QCOMPARE(store.lineOf(pos), expected[pos]);
    }
}

void TestEditorStore::windows1252MapsEveryByteBothWays()
{
    // The store keeps bytes and hands them to the codec as they are: every byte is a character and
    // back, and every other unit has no byte (it makes its chunk UTF-16).
    std::vector<int> byteOf(0x10000, -1);
    for (int byte = 0; byte < 256; ++byte) {
        QCOMPARE(Windows1252::toByte(Windows1252::toUnicode(uchar(byte))), byte);
        byteOf[Windows1252::toUnicode(uchar(byte))] = byte;
    }
    for (int unit = 0; unit < 0x10000; ++unit)
        QCOMPARE(Windows1252::toByte(char32_t(unit)), byteOf[size_t(unit)]);
    QCOMPARE(Windows1252::toByte(U'\u0080'), -1);
    QCOMPARE(Windows1252::toByte(U'\u015f'), -1);
    QCOMPARE(Windows1252::toByte(char32_t(0xd83d)), -1);
}

void TestEditorStore::textOfEveryKindRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("Windows-1252 repertoire") << QStringLiteral("a\u00e7\u20ac\u0081\r\n\u00ff") << true;
    QTest::newRow("one character outside") << QStringLiteral("a\u00e7\u015f") << false;
    QTest::newRow("surrogate pair") << QStringLiteral("\U0001F600") << false;
    QTest::newRow("C1 control the code page lacks") << QStringLiteral("\u0080") << false;
    // A pair that falls across the chunk size stays whole in one chunk.
    QTest::newRow("pair at a chunk's edge")
        << QString(QLatin1Char('x')).repeated(editor::TextStore::kChunkTarget - 1) + QStringLiteral("\U0001F600y") << false;
    QTest::newRow("break at a chunk's edge")
        << QString(QLatin1Char('x')).repeated(editor::TextStore::kChunkTarget - 1) + QStringLiteral("\r\ny") << true;
}

void TestEditorStore::textOfEveryKindRoundTrips()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    const editor::TextStore store = editor::TextStore::fromText(text);
    QCOMPARE(store.text(), text);
    QCOMPARE(store.fitsWindows1252(), fits);
    QString runs;
    qsizetype expectedPosition = 0;
    store.forEachRun(0, store.size(), [&](const editor::TextRun &run) {
        // A run is one contiguous piece, and never cuts a break or a pair in two.
        expectedPosition += run.position == expectedPosition ? run.length : -1;
        if (run.windows1252) {
            for (qsizetype i = 0; i < run.length; ++i)
                runs += QChar(Windows1252::toUnicode(uchar(run.windows1252[i])));
        } else {
            runs += QStringView(run.utf16, run.length);
        }
        return !QChar::isHighSurrogate(runs.back().unicode()) && runs.back() != QLatin1Char('\r');
    });
    QCOMPARE(runs, text);
    QCOMPARE(expectedPosition, text.size());
}

void TestEditorStore::snapshotKeepsItsText()
{
    const QString text = QStringLiteral("linha \u00e1\r\n").repeated(20000);
    editor::TextStore store = editor::TextStore::fromText(text);
    const editor::TextStore snapshot = store;
    store.replace(0, 5, u"\U0001F600");                 // makes the first chunk UTF-16
    store.replace(store.size() - 2, store.size(), u"fim");
    store.replace(100000, 150000, u"meio");               // drops whole chunks
    QCOMPARE(snapshot.text(), text);
    QCOMPARE(snapshot.lineCount(), 20001);
    QVERIFY(snapshot.fitsWindows1252());
    QString expected = text;
    expected.replace(0, 5, QStringLiteral("\U0001F600"));
    expected.replace(expected.size() - 2, 2, QStringLiteral("fim"));
    expected.replace(100000, 50000, QStringLiteral("meio"));
    QCOMPARE(store.text(), expected);
    QVERIFY(!store.sameText(snapshot));
}


void TestEditorStore::pairCutBetweenAppendsStaysWhole_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("asWindows1252");
    const QString fill = QString(QLatin1Char('x')).repeated(editor::TextStore::kChunkTarget - 1);
    const QString wideFill = QString(QChar(0x416)).repeated(editor::TextStore::kChunkTarget - 1);
    QTest::newRow("CR at a Windows-1252 chunk's edge, in bytes") << fill + u'\r' << QStringLiteral("\ny") << true;
    QTest::newRow("CR at a Windows-1252 chunk's edge, in UTF-16") << fill + u'\r' << QStringLiteral("\ny") << false;
    QTest::newRow("CR at a UTF-16 chunk's edge") << wideFill + u'\r' << QStringLiteral("\ny") << false;
    QTest::newRow("CR at a UTF-16 chunk's edge, LF in bytes") << wideFill + u'\r' << QStringLiteral("\ny") << true;
    QTest::newRow("high surrogate at a UTF-16 chunk's edge")
        << wideFill + QChar(0xD83D) << QString(QChar(0xDE00)) + u'y' << false;
}

// A decoder hands text over in pieces of its own size: a pair may be cut between two of them.
void TestEditorStore::pairCutBetweenAppendsStaysWhole()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, asWindows1252);
    editor::TextStoreBuilder builder;
    builder.append(first);
    if (asWindows1252)
        builder.appendWindows1252(second.toLatin1().constData(), second.size());
    else
        builder.append(second);
    const editor::TextStore store = builder.take();
    QCOMPARE(store.text(), first + second);
    QCOMPARE(store.lineCount(), first.count(u'\r') + 1);
    store.forEachRun(0, store.size(), [&](const editor::TextRun &run) {
        const char16_t last = run.windows1252 ? Windows1252::toUnicode(uchar(run.windows1252[run.length - 1]))
                                        : run.utf16[run.length - 1];
        if (run.position + run.length < store.size())
            [&] { QVERIFY(last != u'\r' && !QChar::isHighSurrogate(last)); }();
        return true;
    });
}

void TestEditorStore::builtInPiecesAgreesWithModel_data()
{
    QTest::addColumn<bool>("sizeKnown");
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 3u}) {
        QTest::addRow("size known, seed %u", seed) << true << seed;
        QTest::addRow("size unknown, seed %u", seed) << false << seed;
    }
}

// Text handed to a builder the way a decoder hands it: runs of both kinds, cut anywhere (between a
// CR and its LF too), over several blocks; then edited, which gives the loaded chunks memory of
// their own while a snapshot still reads the blocks.
void TestEditorStore::builtInPiecesAgreesWithModel()
{
    QFETCH(bool, sizeKnown);
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    QString text;
    while (text.size() < 600000)
        text += randomPiece(rng, rng.bounded(3) == 0) + QStringLiteral("linha comum de texto\r\n");
    editor::TextStoreBuilder builder;
    if (sizeKnown)
        builder.reserveAhead(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype count = qMin(text.size() - at, qsizetype(1 + rng.bounded(rng.bounded(8) == 0 ? 70000 : 300)));
        const QStringView piece = QStringView(text).mid(at, count);
        QByteArray bytes;
        bool fits = true;
        for (const QChar unit : piece) {
            const int byte = Windows1252::toByte(unit.unicode());
            fits = fits && byte >= 0;
            bytes.append(char(byte));
        }
        if (fits && rng.bounded(2) == 0)
            builder.appendWindows1252(bytes.constData(), bytes.size());
        else
            builder.append(piece);
        at += count;
    }
    QCOMPARE(builder.size(), text.size());
    editor::TextStore store = builder.take();
    QCOMPARE(store.text(), text);
    const Lines lines(text);
    QCOMPARE(store.lineCount(), qsizetype(lines.starts.size()));
    for (qsizetype line = 0; line < store.lineCount(); line += 97) {
        QCOMPARE(store.lineStart(line), lines.starts[size_t(line)]);
        QCOMPARE(store.lineEnd(line), lines.ends[size_t(line)]);
    }
    bool whole = true;
    store.forEachRun(0, store.size(), [&](const editor::TextRun &run) {
        const char16_t last = run.windows1252 ? Windows1252::toUnicode(uchar(run.windows1252[run.length - 1]))
                                        : run.utf16[run.length - 1];
        whole = whole && (run.position + run.length == text.size() || (last != u'\r' && !QChar::isHighSurrogate(last)));
        return true;
    });
    QVERIFY2(whole, "a chunk ends between a CR and its LF, or inside a surrogate pair");

    const editor::TextStore snapshot = store;
    QString model = text;
    for (int step = 0; step < 300; ++step) {
        const qsizetype start = randomPosition(rng, model);
        const qsizetype end = qMin(model.size(), randomPosition(rng, model.mid(start)) % 200 + start);
        const qsizetype stop = end < model.size() && end > 0 && model[end] == QLatin1Char('\n') ? end + 1 : end;
        const QString inserted = randomPiece(rng, true);
        store.replace(start, stop, inserted);
        model.replace(start, stop - start, inserted);
    }
    QCOMPARE(store.text(), model);
    QCOMPARE(snapshot.text(), text);
}

// Supplies a main() that runs the slots without an application object. The moc output is included
// after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_APPLESS_MAIN(TestEditorStore)
#include "tst_editor_store.moc"
