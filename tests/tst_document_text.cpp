// Reading a file into the store, against the rule applied the plain way: large files take the fast
// paths (bytes read straight into the store's blocks, runs checked sixty-four bytes at a time), and
// every irregular break, NUL or cut sequence at a piece's edge must come out as the rule has it.

#include "document/DocumentText.h"
#include "core/TextEncoder.h"
#include "codec/LineBreaks.h"
#include "codec/Windows1252.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>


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

// A 9 MB Windows-1252 page written into `dir` and read, in place where a lease can be had.
struct LargePage
{
    QByteArray bytes;
    QString path;
    DocumentText::Loaded loaded;
};
LargePage readLargePage(const QTemporaryDir &dir)
{
    LargePage read{page(9 * kMiB, false), dir.filePath(QStringLiteral("page.html")), {}};
    if (writeFile(read.path, read.bytes))
        read.loaded = DocumentText::read(read.path);
    return read;
}

} // namespace

class TestDocumentText : public QObject
{
    Q_OBJECT

private slots:
    void readsAsDecoding_data();
    void readsAsDecoding();
    void limitCountsEveryPart();
    void forcedUtf8RefusesABadByteInAnyPart();
    void anotherProgramWritesWhileOpen_data();
    void anotherProgramWritesWhileOpen();
    void savingOverTheFileFreesIt();
    void savingNeverHoldsTheTextTwice();
};

void TestDocumentText::readsAsDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8"); // the file is read as UTF-8, else as Windows-1252
    // A large Windows-1252 file's text stays where the kernel holds the file, under a lease that no
    // file open for writing allows: held open so, it is read into memory of our own.
    QTest::addColumn<bool>("heldOpen");
    const auto row = [](const char *name, const QByteArray &bytes, bool utf8) {
        QTest::addRow("%s", name) << bytes << utf8 << false;
        QTest::addRow("%s, held open for writing", name) << bytes << utf8 << true;
    };
    // A large file is read in parts at once, up to one a core, each at least 2 MiB long, and its
    // blocks are prepared on another thread where a core is spare; the pieces read are 1 MiB long.
    const QByteArray plain = page(9 * kMiB + 77, false);
    row("Windows-1252, every break CR LF", plain, false);
    const auto with = [&plain](std::initializer_list<std::pair<qsizetype, QByteArray>> changes) {
        QByteArray bytes = plain;
        for (const auto &[at, text] : changes)
            bytes.replace(at, text.size(), text);
        return bytes;
    };
    row("CR as the last byte of a piece", with({{kMiB - 1, "\r"}, {kMiB, "\n"}}), false);
    row("lone CR at a piece's end", with({{kMiB - 1, "\r"}, {kMiB, "x"}}), false);
    row("lone LF at a piece's start", with({{2 * kMiB - 1, "x"}, {2 * kMiB, "\n"}}), false);
    row("lone breaks inside, at a block's edge", with({{3 * kMiB + 63, "\r"}, {3 * kMiB + 64, "y"}, {5 * kMiB + 128, "\n"}}), false);
    row("LF CR", with({{4 * kMiB + 10, "\n\r"}}), false);
    // A file this large is read in parts at once, each cut after an LF.
    row("NUL in the first half", with({{2 * kMiB + 3, QByteArray(1, '\0')}}), false);
    row("NUL in the second half", with({{6 * kMiB + 5, QByteArray(1, '\0')}}), false);
    row("CR then NUL", with({{7 * kMiB + 100, QByteArray("\r\0", 2)}}), false);
    // Read in place, text as it stands becomes chunks of at most 32 K that point into the file,
    // and what is not is decoded with up to 64 K after it.
    row("CR LF across a chunk's edge", with({{32 * 1024 - 1, "\r\n"}, {5 * kMiB + 32 * 1024 - 1, "\r\n"}}), false);
    row("lone LFs a few bytes apart", with({{kMiB + 70 * 1024, "\nab\ncd\n\n"}, {kMiB + 70 * 1024 + 4000, "\n"}}), false);
    row("a lone CR as the last byte", plain + "\r", false);
    // No LF near the middle to cut at: the file is read whole on one thread.
    row("one line, no break at all", QByteArray(9 * kMiB, 'x') + "\xe9", false);
    QByteArray lfOnly = plain;
    lfOnly.replace("\r\n", "\n");
    row("Windows-1252 with LF breaks", lfOnly, false);
    row("UTF-8", page(9 * kMiB + 3, true), true);
    // The first byte of a sequence is the last of the first piece read.
    const QByteArray utf8Cut = QByteArray(kMiB - 1, 'a') + "\xc3\xa7" + page(2 * kMiB, true);
    row("UTF-8, a sequence across pieces", utf8Cut, true);
    row("UTF-8 with one bad byte at the end", page(2 * kMiB, true) + "\xff", false);
    QByteArray badLate = page(9 * kMiB, true);
    badLate.insert(7 * kMiB, "\xff");
    row("UTF-8, a bad byte in the second half", badLate, false);
    // A file this large is read in up to one part a core, each at least 2 MiB: the text ends at
    // the first NUL whatever a later part holds, and bytes not valid before it make it Windows-1252.
    QByteArray nulThenBad = badLate;
    nulThenBad.insert(3 * kMiB, QByteArray(1, '\0'));
    row("UTF-8, a NUL in an early part and a bad byte in a later one", nulThenBad, true);
    QByteArray badThenNul = page(9 * kMiB, true);
    badThenNul.insert(5 * kMiB + 1, QByteArray(1, '\0'));
    badThenNul.insert(3 * kMiB, "\xff");
    row("UTF-8, a bad byte in an early part and a NUL in a later one", badThenNul, false);
    row("NULs in two parts", with({{4 * kMiB + 9, QByteArray(1, '\0')}, {8 * kMiB + 9, QByteArray(1, '\0')}}), false);
    // Where a part would start there is no LF within reach: the part before takes its bytes.
    row("no break in the first half", QByteArray(5 * kMiB, 'y') + plain, false);
    const QByteArray ascii = QByteArray("<p>linha de texto simples</p>\r\n").repeated(300000);
    row("ASCII only, no declaration", ascii, false);
    row("ASCII, one sequence in the second half", ascii + "<p>\xc3\xa9</p>\r\n", true);
    // Sequences here and there in ASCII, one of them cut by the file's middle or a piece's edge
    // perhaps, and a lone CR and LF around the last.
    QByteArray scattered = ascii;
    for (const auto &[at, text] : {std::pair<qsizetype, QByteArray>{kMiB + 5, "\xc3\xa9"}, {3 * kMiB + 4095, "\xe2\x82\xac"},
                                   {3 * kMiB + 4100, "\xf0\x9f\x98\x80"}, {6 * kMiB + 64 * 1024 + 1, "\xc3\xa7\xc3\xa3"},
                                   {ascii.size() - 1, "\xe2\x80\x94"}})
        scattered.insert(at, text);
    row("ASCII with a few sequences", scattered, true);
    row("ASCII with a few sequences, after a mark", "\xef\xbb\xbf" + scattered, true);
    row("Cyrillic UTF-8", QStringLiteral("<li>Привет, мир — страница\r\n").repeated(60000).toUtf8(), true);
    row("small", QByteArray("a\rb\nc\r\n\xe9"), false);
}

void TestDocumentText::readsAsDecoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(bool, heldOpen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QVERIFY(writeFile(path, bytes));
    QFile writer(path);
    if (heldOpen)
        QVERIFY(writer.open(QIODevice::ReadWrite | QIODevice::ExistingOnly));

    const bool marked = utf8 && bytes.startsWith("\xef\xbb\xbf");
    const QString expected = plainText(marked ? bytes.mid(3) : bytes, utf8);
    const DocumentText::Loaded loaded = DocumentText::read(path);
    QCOMPARE(loaded.file.status, DocumentFile::ReadStatus::Ok);
    using TextEncoding::Encoding;
    QCOMPARE(loaded.file.encoding, marked ? Encoding::Utf8Bom : utf8 ? Encoding::Utf8 : Encoding::Windows1252);
    QCOMPARE(loaded.file.nulPosition, bytes.indexOf('\0') + 1);
    QCOMPARE(loaded.store.size(), expected.size());
    QVERIFY(loaded.store.text() == expected);
    qsizetype breaks = 0;
    for (qsizetype at = expected.indexOf(u'\r'); at >= 0; at = expected.indexOf(u'\r', at + 1))
        QCOMPARE(loaded.store.lineEnd(breaks++), at);
    QCOMPARE(loaded.store.lineCount(), breaks + 1);
}

// Read in parts at once, the text is still refused exactly when the whole passes the limit.
void TestDocumentText::limitCountsEveryPart()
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
    QCOMPARE(statusWith(kMiB), DocumentFile::ReadStatus::TooLarge);
}

// Read again in UTF-8 (Reabrir com codificação), a large file is refused whichever of its parts holds
// the byte that is not UTF-8, and read when none does.
void TestDocumentText::forcedUtf8RefusesABadByteInAnyPart()
{
    const QByteArray good = page(9 * kMiB, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    for (const qsizetype at : {qsizetype(-1), qsizetype(10), 3 * kMiB, 5 * kMiB + 1, good.size() - 2}) {
        QByteArray bytes = good;
        if (at >= 0)
            bytes.insert(at, "\xff");
        QVERIFY(writeFile(path, bytes));
        const DocumentText::Loaded loaded = DocumentText::read(path, TextEncoding::Encoding::Utf8);
        QCOMPARE(loaded.file.invalid, at >= 0);
        if (at < 0)
            QVERIFY(loaded.store.text() == plainText(bytes, true));
    }
}

// Another program that writes to, appends to or shortens a file whose text was read in place gets
// to do so at once, and the text read stays as it was read.
void TestDocumentText::anotherProgramWritesWhileOpen_data()
{
    QTest::addColumn<QString>("command"); // run by sh on the file, as $1; none: written from here
    QTest::addColumn<qsizetype>("sizeAfter");
    const qsizetype size = 9 * kMiB;
    QTest::newRow("overwrites its start") << QStringLiteral("printf XXXX | dd of=\"$1\" conv=notrunc status=none") << size;
    QTest::newRow("appends") << QStringLiteral("printf fim >> \"$1\"") << size + 3;
    QTest::newRow("shortens it") << QStringLiteral("dd if=/dev/null of=\"$1\" bs=1 seek=100 status=none") << qsizetype(100);
    QTest::newRow("writes it anew") << QStringLiteral("printf novo > \"$1\"") << qsizetype(4);
    // Saving where no new file may be made writes the file in place: the program's own open for
    // writing breaks its lease like any other's.
    QTest::newRow("this program writes it itself") << QString() << qsizetype(4);
}

void TestDocumentText::anotherProgramWritesWhileOpen()
{
    QFETCH(QString, command);
    QFETCH(qsizetype, sizeAfter);
    QTemporaryDir dir;
    const LargePage read = readLargePage(dir);
    const QString &path = read.path;
    QCOMPARE(read.loaded.file.status, DocumentFile::ReadStatus::Ok);

    // The text is held under a lease: the kernel lists it.
    QFile locks(QStringLiteral("/proc/locks"));
    QVERIFY(locks.open(QIODevice::ReadOnly));
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino)) + ' ';
    bool leased = false;
    for (const QByteArray &line : locks.readAll().split('\n'))
        leased = leased || (line.contains(" LEASE ") && line.contains(" READ ") && line.contains(inode));
    QVERIFY2(leased, "no read lease on the file");

    // The writer is held back until the lease is let go; the kernel would end the wait itself only
    // after /proc/sys/fs/lease-break-time (45 s unless set otherwise).
    QElapsedTimer clock;
    clock.start();
    if (command.isEmpty()) {
        QVERIFY(writeFile(path, "novo"));
    } else {
        QProcess writer;
        writer.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command, QStringLiteral("sh"), path});
        QVERIFY(writer.waitForFinished(30000));
        QCOMPARE(writer.exitCode(), 0);
    }
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(QFileInfo(path).size(), sizeAfter);
    QVERIFY(read.loaded.store.text() == plainText(read.bytes, false));
}

// Save writes a new file and renames it over the old one: the text read in place from the old one
// becomes the program's own, so that the old file, which has no name any more, leaves the disk.
void TestDocumentText::savingOverTheFileFreesIt()
{
    QTemporaryDir dir;
    const LargePage read = readLargePage(dir);
    QCOMPARE(read.loaded.file.status, DocumentFile::ReadStatus::Ok);
    const auto removedFilesHeld = [] {
        int held = 0;
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
            held += fd.symLinkTarget().endsWith(QStringLiteral(" (deleted)"));
        return held;
    };
    const int before = removedFilesHeld();
    QCOMPARE(DocumentText::write(read.path, read.loaded.store, TextEncoding::Encoding::Windows1252,
                                     read.loaded.file.lineBreaks),
             DocumentFile::WriteStatus::Ok);
    QCOMPARE(removedFilesHeld(), before);
    QVERIFY(read.loaded.store.text() == plainText(read.bytes, false));
    QFile saved(read.path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll() == read.bytes);
}

// The text read in place becomes the program's own piece by piece, each piece of the file leaving as
// its copy comes in: the first save of a large page does not need its size again in memory.
void TestDocumentText::savingNeverHoldsTheTextTwice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    const qsizetype size = 24 * kMiB;
    QVERIFY(writeFile(path, page(size, false)));
    const DocumentText::Loaded loaded = DocumentText::read(path);
    QCOMPARE(loaded.file.status, DocumentFile::ReadStatus::Ok);
    const auto kilobytes = [](const char *field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return qsizetype(-1);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return qsizetype(line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong());
        }
        return qsizetype(-1);
    };
    // The peak is set back to what is held now (the file's pages, read while the text was indexed).
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    QVERIFY(peak.open(QIODevice::WriteOnly));
    QCOMPARE(peak.write("5"), 1);
    peak.close();
    const qsizetype held = kilobytes("VmRSS:");
    QVERIFY(held > size / 1024);
    QCOMPARE(DocumentText::write(path, loaded.store, TextEncoding::Encoding::Windows1252, loaded.file.lineBreaks), DocumentFile::WriteStatus::Ok);
    const qsizetype rise = kilobytes("VmHWM:") - held;
    QVERIFY2(rise < size / 2 / 1024, qPrintable(QStringLiteral("the peak rose by %1 KB").arg(rise)));
}

QTEST_MAIN(TestDocumentText)
#include "tst_document_text.moc"
