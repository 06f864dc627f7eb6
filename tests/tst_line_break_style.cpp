// A page keeps its line breaks: the style is what most of its breaks are, found while the file is
// read (small pages, large ones read in parts and in place), the text inside has CR LF whatever it
// is, and Save writes the page back in its own style byte for byte.

#include "BareSession.h"
#include "RecoveryFixtures.h"
#include "core/RecoveryCopy.h"
#include "core/TextEncoder.h"
#include "document/DocumentRecovery.h"
#include "document/DocumentSession.h"
#include "codec/BreakStyle.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using LineBreaks::Style;
using TextEncoding::Encoding;

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Every break of `text` (CR LF, lone CR, lone LF) made the one of `style`.
QString withBreaks(const QString &text, Style style)
{
    QString result = text;
    return result.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), LineBreaks::breakOf(style).toString());
}

// The breaks counted the plain way, one unit after the other.
LineBreaks::Counts plainCounts(const QByteArray &bytes)
{
    LineBreaks::Counts counts;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++counts.crLf;
            ++i;
        } else if (bytes[i] == '\r') {
            ++counts.cr;
        } else if (bytes[i] == '\n') {
            ++counts.lf;
        }
    }
    return counts;
}

// About `size` bytes of lines with accented words; line n ends in `breakOf(n)`.
QString largeText(qsizetype size, const std::function<QString(int)> &breakOf)
{
    QString text;
    for (int n = 0; text.size() < size; ++n)
        text += QStringLiteral("<p class=\"x\">ação é página número %1 de um texto longo</p>").arg(n) + breakOf(n);
    return text;
}

} // namespace

class TestLineBreakStyle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countsPieceByPiece();
    void styleIsWhatMostBreaksAre_data();
    void styleIsWhatMostBreaksAre();
    void pageSavedBackInItsStyle_data();
    void pageSavedBackInItsStyle();
    void largePageReadInParts_data();
    void largePageReadInParts();
    void everyReadingTakesTheFilesStyle_data();
    void everyReadingTakesTheFilesStyle();
    void recoveryCopyRecordsTheStyle_data();
    void recoveryCopyRecordsTheStyle();
    void olderCopiesAreCrLf();
    void convertingIsOneUndoStep();
    void undoOfAReloadBringsTheStyleBack();

private:
    [[nodiscard]] QString at(const QString &name) const { return m_bare->dir.filePath(name); }

    std::unique_ptr<BareSession> m_bare;
    BareDocumentArea *m_area = nullptr;
    DocumentSession *m_session = nullptr;
};

void TestLineBreakStyle::init()
{
    m_bare = std::make_unique<BareSession>();
    QVERIFY(m_bare->ready);
    m_area = &m_bare->area;
    m_session = &m_bare->session;
}

void TestLineBreakStyle::cleanup()
{
    m_session = nullptr;
    m_area = nullptr;
    m_bare.reset();
}

// Cut anywhere, a CR LF across the cut included, the counts are those of the whole.
void TestLineBreakStyle::countsPieceByPiece()
{
    const QByteArray bytes("a\r\nb\rc\nd\n\re\r\r\n\n\rf g h i j k l m n o p q r s t u v w x y z\r\n\r");
    const LineBreaks::Counts expected = plainCounts(bytes);
    QCOMPARE(expected.crLf, 3);
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        LineBreaks::Counter bytesCounter;
        bytesCounter.bytes(bytes.constData(), cut);
        bytesCounter.bytes(bytes.constData() + cut, bytes.size() - cut);
        QVERIFY2(bytesCounter.counts() == expected, qPrintable(QString::number(cut)));
    }
    LineBreaks::Counter unitCounter;
    for (const char byte : bytes)
        unitCounter.unit(char16_t(byte));
    QVERIFY(unitCounter.counts() == expected);
}

void TestLineBreakStyle::styleIsWhatMostBreaksAre_data()
{
    QTest::addColumn<qsizetype>("crLf");
    QTest::addColumn<qsizetype>("lf");
    QTest::addColumn<qsizetype>("cr");
    QTest::addColumn<Style>("style");
    QTest::newRow("none") << qsizetype(0) << qsizetype(0) << qsizetype(0) << Style::CrLf;
    QTest::newRow("lf") << qsizetype(0) << qsizetype(3) << qsizetype(0) << Style::Lf;
    QTest::newRow("cr") << qsizetype(1) << qsizetype(1) << qsizetype(2) << Style::Cr;
    QTest::newRow("tie crlf lf") << qsizetype(2) << qsizetype(2) << qsizetype(0) << Style::CrLf;
    QTest::newRow("tie lf cr") << qsizetype(0) << qsizetype(2) << qsizetype(2) << Style::Lf;
}

void TestLineBreakStyle::styleIsWhatMostBreaksAre()
{
    QFETCH(qsizetype, crLf);
    QFETCH(qsizetype, lf);
    QFETCH(qsizetype, cr);
    QFETCH(Style, style);
    QCOMPARE(LineBreaks::styleOf({crLf, lf, cr}), style);
}

void TestLineBreakStyle::pageSavedBackInItsStyle_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Style>("style");
    const QString lines = QStringLiteral("<html>%1<p>ação</p>%1<p>“fim”</p>%1</html>%1");
    const struct
    {
        const char *name;
        Encoding encoding;
    } encodings[] = {{"windows-1252", Encoding::Windows1252}, {"utf-8", Encoding::Utf8},
                     {"utf-8 bom", Encoding::Utf8Bom},        {"utf-16 le", Encoding::Utf16LE},
                     {"utf-16 be", Encoding::Utf16BE}};
    for (const auto &[name, encoding] : encodings) {
        const auto row = [&](const char *kind) -> QTestData & { return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, kind))); };
        row("crlf") << encoding << lines.arg(QStringLiteral("\r\n")) << Style::CrLf;
        row("lf") << encoding << lines.arg(QStringLiteral("\n")) << Style::Lf;
        row("cr") << encoding << lines.arg(QStringLiteral("\r")) << Style::Cr;
        row("none") << encoding << QStringLiteral("<p>ação</p>") << Style::CrLf;
        row("mostly lf") << encoding << QStringLiteral("ç\nb\r\nc\nd\re\n") << Style::Lf;
        row("mostly cr") << encoding << QStringLiteral("ç\rb\r\nc\rd\ne\r") << Style::Cr;
        row("lf cr is two") << encoding << QStringLiteral("ç\n\rb\n\rc") << Style::Lf;
    }
}

// Opened, saved unchanged, then with a line typed: a page in one style comes back byte for byte and
// then differs by the typed line only; a page mixing styles is written in the style of most breaks.
void TestLineBreakStyle::pageSavedBackInItsStyle()
{
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    QFETCH(Style, style);
    const QString path = at(QStringLiteral("page.html"));
    const QByteArray bytes = TextEncoding::encode(encoding, text);
    QVERIFY(writeBytes(path, bytes));

    const DocumentSession::Outcome opened = m_session->open(path);
    QVERIFY(opened.done());
    QCOMPARE(opened.encoding, encoding);
    QCOMPARE(m_area->lineBreaks(), style);
    QCOMPARE(m_area->text(), withBreaks(text, Style::CrLf)); // inside, every break is CR LF

    const auto agree = [] { return true; };
    QCOMPARE(m_session->save(agree).status, DocumentSession::Status::Done);
    const QByteArray saved = readBytes(path);
    QCOMPARE(saved, TextEncoding::encode(encoding, withBreaks(text, style)));
    if (withBreaks(text, style) == text)
        QCOMPARE(saved, bytes);

    const QString typed = QStringLiteral("<h1>título</h1>\r\n");
    m_area->document.edit(0, 0, typed, editor::UndoStep::Kind::Typing, 0, 0, typed.size(), typed.size());
    QCOMPARE(m_session->save(agree).status, DocumentSession::Status::Done);
    QCOMPARE(readBytes(path), TextEncoding::encode(encoding, withBreaks(typed + text, style)));
}

void TestLineBreakStyle::largePageReadInParts_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<int>("lfEvery"); // of every ten lines, how many end in LF (the rest CR LF)
    QTest::addColumn<Style>("style");
    for (const Encoding encoding : {Encoding::Windows1252, Encoding::Utf8}) {
        const QString name = TextEncoding::name(encoding);
        QTest::newRow(qPrintable(name + QStringLiteral(", lf"))) << encoding << 10 << Style::Lf;
        QTest::newRow(qPrintable(name + QStringLiteral(", crlf"))) << encoding << 0 << Style::CrLf;
        QTest::newRow(qPrintable(name + QStringLiteral(", mostly lf"))) << encoding << 7 << Style::Lf;
        QTest::newRow(qPrintable(name + QStringLiteral(", mostly crlf"))) << encoding << 3 << Style::CrLf;
    }
}

// A page of 9 MB is read in parts on several threads (and a Windows-1252 one largely in place): the
// counts of the parts add up to the style of the whole.
void TestLineBreakStyle::largePageReadInParts()
{
    QFETCH(Encoding, encoding);
    QFETCH(int, lfEvery);
    QFETCH(Style, style);
    // The LF lines of a mixed page gather at the end, in one part or two, the CR LF ones at the start.
    const qsizetype size = 9 * 1024 * 1024;
    const int lines = int(largeText(size, [](int) { return QStringLiteral("\n"); }).count(QLatin1Char('\n')));
    const int firstLf = lines - lines * lfEvery / 10;
    const QString text = largeText(size, [firstLf](int n) { return n >= firstLf ? QStringLiteral("\n") : QStringLiteral("\r\n"); });
    const QString path = at(QStringLiteral("large.html"));
    const QByteArray bytes = TextEncoding::encode(encoding, text);
    QVERIFY(writeBytes(path, bytes));

    QVERIFY(m_session->open(path).done());
    QCOMPARE(m_area->lineBreaks(), style);
    QCOMPARE(m_area->store().size(), withBreaks(text, Style::CrLf).size());
    QCOMPARE(m_session->save([] { return true; }).status, DocumentSession::Status::Done);
    const QByteArray saved = readBytes(path);
    QVERIFY(saved == TextEncoding::encode(encoding, withBreaks(text, style)));
    if (lfEvery == 0 || lfEvery == 10)
        QVERIFY(saved == bytes);
}

void TestLineBreakStyle::everyReadingTakesTheFilesStyle_data()
{
    QTest::addColumn<QString>("reading");
    QTest::newRow("reload") << "reload";
    QTest::newRow("reload, same text") << "reload same";
    QTest::newRow("reopen") << "reopen";
}

// Another program rewrote the page in another style: reading it again takes the new one.
void TestLineBreakStyle::everyReadingTakesTheFilesStyle()
{
    QFETCH(QString, reading);
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>um</p>\n<p>dois</p>\n"));
    QVERIFY(m_session->open(path).done());
    QCOMPARE(m_area->lineBreaks(), Style::Lf);

    const QByteArray other = reading == QLatin1String("reload same") ? QByteArray("<p>um</p>\r<p>dois</p>\r")
                                                                       : QByteArray("<p>um</p>\r<p>três</p>\r");
    QVERIFY(writeBytes(path, other));
    const DocumentSession::Outcome outcome =
        reading == QLatin1String("reopen") ? m_session->reopen(Encoding::Windows1252) : m_session->reload();
    QVERIFY(outcome.done());
    QCOMPARE(m_area->lineBreaks(), Style::Cr);
    QVERIFY(!m_area->isModified());
    QCOMPARE(m_session->save([] { return true; }).status, DocumentSession::Status::Done);
    QCOMPARE(readBytes(path), other);
}

void TestLineBreakStyle::recoveryCopyRecordsTheStyle_data()
{
    QTest::addColumn<Style>("style");
    for (const Style style : LineBreaks::kStyles)
        QTest::newRow(qPrintable(LineBreaks::name(style))) << style;
}

// The copy written of a changed page keeps its text CR LF and records the style; the document
// recovered from it has the style back, and Save writes it so.
void TestLineBreakStyle::recoveryCopyRecordsTheStyle()
{
    QFETCH(Style, style);
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, TextEncoding::encode(Encoding::Utf8, withBreaks(QStringLiteral("<p>ação</p>\n<p>b</p>\n"), style))));
    QVERIFY(m_session->open(path).done());
    QCOMPARE(m_area->lineBreaks(), style);
    const QString typed = QStringLiteral("<h1>novo</h1>\r\n");
    m_area->document.edit(0, 0, typed, editor::UndoStep::Kind::Typing, 0, 0, typed.size(), typed.size());
    m_session->recovery().flush();
    const QStringList copies = QDir(at(QStringLiteral("recovery"))).entryList(QDir::Files);
    std::optional<RecoveryCopy::Content> written;
    for (const QString &name : copies) {
        if (!written)
            written = RecoveryCopy::parse(readBytes(at(QStringLiteral("recovery/") + name)));
    }
    QVERIFY2(written, qPrintable(copies.join(QLatin1Char(' '))));
    QCOMPARE(written->lineBreaks, style);
    QCOMPARE(written->text, m_area->text()); // CR LF inside the copy as in the document

    // A new instance recovers the copy of an ended one.
    cleanup();
    init();
    RecoveryCopy::Content ended = *written;
    ended.fileName = at(QStringLiteral("recovered.html"));
    QVERIFY(RecoveryFixtures::plantCopy(at(QStringLiteral("recovery")), QStringLiteral("ended"), ended, 60));
    QVERIFY(m_session->offerCopies([](const QString &) { return std::optional<bool>(true); }, [](const QString &) {}));
    QCOMPARE(m_area->lineBreaks(), style);
    QCOMPARE(m_session->save([] { return true; }).status, DocumentSession::Status::Done);
    QCOMPARE(readBytes(ended.fileName),
             TextEncoding::encode(Encoding::Utf8, withBreaks(typed + QStringLiteral("<p>ação</p>\n<p>b</p>\n"), style)));
}

// A copy of the format before the style was recorded reads as CR LF; a style not known is no copy of ours.
void TestLineBreakStyle::olderCopiesAreCrLf()
{
    const RecoveryCopy::Content content{QStringLiteral("a\r\nb"), QStringLiteral("/x.html"), Encoding::Utf8, {}, Style::Lf};
    const QByteArray copy = RecoveryCopy::compose(content);
    const std::optional<RecoveryCopy::Content> parsed = RecoveryCopy::parse(copy);
    QVERIFY(parsed);
    QVERIFY(*parsed == content);
    const qsizetype end = copy.indexOf("\r\n");
    QVERIFY(copy.left(end).endsWith(" lf"));
    const QByteArray older = copy.left(end - 3) + copy.mid(end);
    const std::optional<RecoveryCopy::Content> old = RecoveryCopy::parse(older);
    QVERIFY(old);
    QCOMPARE(old->lineBreaks, Style::CrLf);
    QCOMPARE(old->text, content.text);
    QVERIFY(!RecoveryCopy::parse(copy.left(end - 3) + " xx" + copy.mid(end)));
}

// Another style chosen: no character changes, the document is changed, Save writes the new style;
// one undo brings the old one back with the save point.
void TestLineBreakStyle::convertingIsOneUndoStep()
{
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "a\nb\n"));
    QVERIFY(m_session->open(path).done());
    m_session->convertLineBreaks(Style::Cr);
    QCOMPARE(m_area->lineBreaks(), Style::Cr);
    QVERIFY(m_area->isModified());
    QCOMPARE(m_area->text(), QStringLiteral("a\r\nb\r\n"));
    QVERIFY(m_area->document.undo());
    QCOMPARE(m_area->lineBreaks(), Style::Lf);
    QVERIFY(!m_area->isModified());
    QVERIFY(!m_area->document.canUndo());
    QVERIFY(m_area->document.redo());
    QCOMPARE(m_area->lineBreaks(), Style::Cr);
    QCOMPARE(m_session->save([] { return true; }).status, DocumentSession::Status::Done);
    QCOMPARE(readBytes(path), QByteArray("a\rb\r"));
}

// A reload that took another text and style is one undo step: undo brings back both, redo both.
void TestLineBreakStyle::undoOfAReloadBringsTheStyleBack()
{
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "a\nb\n"));
    QVERIFY(m_session->open(path).done());
    QVERIFY(writeBytes(path, "a\r\nc\r\n"));
    QVERIFY(m_session->reload().done());
    QCOMPARE(m_area->lineBreaks(), Style::CrLf);
    QCOMPARE(m_area->text(), QStringLiteral("a\r\nc\r\n"));
    QVERIFY(m_area->document.undo());
    QCOMPARE(m_area->text(), QStringLiteral("a\r\nb\r\n"));
    QCOMPARE(m_area->lineBreaks(), Style::Lf);
    QVERIFY(!m_area->document.canUndo());
    QVERIFY(m_area->document.redo());
    QCOMPARE(m_area->lineBreaks(), Style::CrLf);
    QVERIFY(!m_area->isModified());
}

QTEST_MAIN(TestLineBreakStyle)
#include "tst_line_break_style.moc"
