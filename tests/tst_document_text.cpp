// Reading a file into the store, against the rule applied the plain way: large files take the fast
// paths (bytes read straight into the store's blocks, runs checked sixty-four bytes at a time), and
// every irregular break, NUL or cut sequence at a piece's edge must come out as the rule has it.

#include "app/DocumentText.h"
#include "core/LineBreaks.h"
#include "core/Windows1252.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>


namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// A page of CR LF lines with Portuguese words, about `size` bytes long, as Windows-1252 or UTF-8.
QByteArray page(qsizetype size, bool utf8)
{
    const QString line = QStringLiteral("<p class=\"x\">ação é — “página” número %1</p>\r\n");
    QByteArray bytes;
    for (int n = 0; bytes.size() < size; ++n) {
        const QString text = line.arg(n);
        bytes += TextEncoding::encode(utf8 ? TextEncoding::Encoding::Utf8 : TextEncoding::Encoding::Windows1252, text);
    }
    if (!utf8) // a UTF-8 page ends with its last whole line, so that no sequence is cut
        bytes.truncate(size);
    return bytes;
}

// The text of a file's bytes the plain way: up to the first NUL, each byte through the code page or
// the whole through Qt's UTF-8 decoder, every break made CR LF.
QString plainText(const QByteArray &bytes, bool utf8)
{
    const QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
    QString decoded;
    if (utf8) {
        decoded = QString::fromUtf8(text);
    } else {
        decoded.resize(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            decoded[i] = QChar(Windows1252::toUnicode(uchar(text[i])));
    }
    return LineBreaks::toCrLf(decoded);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestDocumentText : public QObject
{
    Q_OBJECT

private slots:
    void readsAsDecoding_data();
    void readsAsDecoding();
    void limitCountsBothHalves();
};

void TestDocumentText::readsAsDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8"); // the file is read as UTF-8, else as Windows-1252
    // A large file's blocks are prepared on another thread, its halves read on two; the pieces read
    // are 1 MiB long.
    const QByteArray plain = page(9 * kMiB + 77, false);
    QTest::newRow("Windows-1252, every break CR LF") << plain << false;
    const auto with = [&plain](std::initializer_list<std::pair<qsizetype, QByteArray>> changes) {
        QByteArray bytes = plain;
        for (const auto &[at, text] : changes)
            bytes.replace(at, text.size(), text);
        return bytes;
    };
    QTest::newRow("CR as the last byte of a piece") << with({{kMiB - 1, "\r"}, {kMiB, "\n"}}) << false;
    QTest::newRow("lone CR at a piece's end") << with({{kMiB - 1, "\r"}, {kMiB, "x"}}) << false;
    QTest::newRow("lone LF at a piece's start") << with({{2 * kMiB - 1, "x"}, {2 * kMiB, "\n"}}) << false;
    QTest::newRow("lone breaks inside, at a block's edge") << with({{3 * kMiB + 63, "\r"}, {3 * kMiB + 64, "y"}, {5 * kMiB + 128, "\n"}}) << false;
    QTest::newRow("LF CR") << with({{4 * kMiB + 10, "\n\r"}}) << false;
    // A file this large is read in two halves at once, cut after an LF near its middle.
    QTest::newRow("NUL in the first half") << with({{2 * kMiB + 3, QByteArray(1, '\0')}}) << false;
    QTest::newRow("NUL in the second half") << with({{6 * kMiB + 5, QByteArray(1, '\0')}}) << false;
    QTest::newRow("CR then NUL") << with({{7 * kMiB + 100, QByteArray("\r\0", 2)}}) << false;
    QByteArray lfOnly = plain;
    lfOnly.replace("\r\n", "\n");
    QTest::newRow("Windows-1252 with LF breaks") << lfOnly << false;
    QTest::newRow("UTF-8") << page(9 * kMiB + 3, true) << true;
    // The first byte of a sequence is the last of the first piece read.
    const QByteArray utf8Cut = QByteArray(kMiB - 1, 'a') + "\xc3\xa7" + page(2 * kMiB, true);
    QTest::newRow("UTF-8, a sequence across pieces") << utf8Cut << true;
    QTest::newRow("UTF-8 with one bad byte at the end") << page(2 * kMiB, true) + "\xff" << false;
    QByteArray badLate = page(9 * kMiB, true);
    badLate.insert(7 * kMiB, "\xff");
    QTest::newRow("UTF-8, a bad byte in the second half") << badLate << false;
    const QByteArray ascii = QByteArray("<p>linha de texto simples</p>\r\n").repeated(300000);
    QTest::newRow("ASCII only, no declaration") << ascii << false;
    QTest::newRow("ASCII, one sequence in the second half") << ascii + "<p>\xc3\xa9</p>\r\n" << true;
    QTest::newRow("Cyrillic UTF-8") << QStringLiteral("<li>Привет, мир — страница\r\n").repeated(60000).toUtf8() << true;
    QTest::newRow("small") << QByteArray("a\rb\nc\r\n\xe9") << false;
}

void TestDocumentText::readsAsDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(writeFile(path, bytes));

    const QString expected = plainText(bytes, utf8);
    const DocumentText::Loaded loaded = DocumentText::read(path);
    QCOMPARE(loaded.file.status, DocumentFile::ReadStatus::Ok);
    QCOMPARE(loaded.file.encoding, utf8 ? TextEncoding::Encoding::Utf8 : TextEncoding::Encoding::Windows1252);
    QCOMPARE(loaded.file.nulPosition, bytes.indexOf('\0') + 1);
    QCOMPARE(loaded.store.size(), expected.size());
    QVERIFY(loaded.store.text() == expected);
    qsizetype breaks = 0;
    for (qsizetype at = expected.indexOf(u'\r'); at >= 0; at = expected.indexOf(u'\r', at + 1))
        QCOMPARE(loaded.store.lineEnd(breaks++), at);
    QCOMPARE(loaded.store.lineCount(), breaks + 1);
}

// Read in two halves, the text is still refused exactly when the whole passes the limit.
void TestDocumentText::limitCountsBothHalves()
{
    const QByteArray bytes = page(9 * kMiB, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(writeFile(path, bytes));
    const auto statusWith = [&path](qsizetype limit) {
        return DocumentText::read(path, TextEncoding::Encoding::Windows1252, limit).file.status;
    };
    QCOMPARE(statusWith(bytes.size()), DocumentFile::ReadStatus::Ok);
    QCOMPARE(statusWith(bytes.size() - 1), DocumentFile::ReadStatus::TooLarge);
    QCOMPARE(statusWith(bytes.size() / 2), DocumentFile::ReadStatus::TooLarge);
}

QTEST_MAIN(TestDocumentText)
#include "tst_document_text.moc"
