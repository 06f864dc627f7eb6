// Recovery copies without a window: their format, the folder and file modes, the locks that keep a
// live instance's copy its own, and which copies an instance offers, in which order.

#include "RecoveryFixtures.h"

#include "core/FileNames.h"
#include "core/RecoveryStore.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using RecoveryCopy::Content;

// Qt Test keeps data columns as QVariant, so these two types must be known to the meta-type system
// before addColumn and QFETCH can carry them.
Q_DECLARE_METATYPE(TextEncoding::Encoding)
Q_DECLARE_METATYPE(std::optional<RecoveryCopy::FileIdentity>)
using namespace RecoveryFixtures;

namespace {

QByteArray bytesOf(const Content &content)
{
    return RecoveryCopy::compose(content);
}

// The mask keeps the permission bits plus set-uid, set-gid and sticky, and drops the file type. A
// failed stat gives -1, which equals no expected mode, so a missing file fails the comparison
// instead of looking like mode 0.
int modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The marker keeps a file that cannot be opened apart from an empty one, and it can never pass for
// a copy because it has no header.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The texts of the copies that can be offered; "<damaged>" and the like for the others.
QStringList texts(const std::vector<std::unique_ptr<Recovery::OrphanCopy>> &copies)
{
    using State = Recovery::OrphanCopy::State;
    QStringList result;
    for (const auto &copy : copies) {
        // The copy is read whatever its state, so read() is exercised on damaged and oversized
        // copies too. The result is used only for usable ones.
        const std::optional<Content> content = copy->read();
        switch (copy->state()) {
        // Usable is a verdict on the header and the size, not on the text: a copy with a flipped
        // body byte still has this state. Hence the text counts only when read() gave something
        // and intact() agrees.
        case State::Usable: result << (content && copy->intact() ? content->text : QStringLiteral("<not read>")); break;
        case State::Damaged: result << QStringLiteral("<damaged>"); break;
        case State::TooLarge: result << QStringLiteral("<too large>"); break;
        case State::Unreadable: result << QStringLiteral("<unreadable>"); break;
        case State::Empty: result << QStringLiteral("<empty>"); break;
        }
    }
    // The list keeps the order in which orphans() gave the copies, so comparing it also checks the
    // sorting.
    return result;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the matching _data slot. A new
// test must be declared here among the slots or it is not run.
class TestRecoveryCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name before each test and again before each row, so no row
    // sees files left by another.
    void init();

    void roundTrip_data();
    void roundTrip();
    void gatesText();
    void keepsTheEncoding_data();
    void keepsTheEncoding();
    void readsFirstFormat();
    void readsSecondFormat();
    void keepsTheFileIdentity_data();
    void keepsTheFileIdentity();
    void storeWritesOneBodyGivenInPieces();
    void rejectsDamagedCopy_data();
    void rejectsDamagedCopy();
    void rejectsEveryTornCopy();
    void readsTheHeaderAlone();
    void surveysWhatTheFolderHolds_data();
    void surveysWhatTheFolderHolds();
    void damagedCopyIsSetAside();
    void defaultFolder_data();
    void defaultFolder();
    void saveMakesPrivateFiles();
    void saveFailsQuietlyWhereNoFolderCanBe();
    void discardRemovesCopyAndLock();
    void liveInstanceKeepsItsCopy();
    void offersEndedSessionsNewestFirst_data();
    void offersEndedSessionsNewestFirst();
    void offeredCopyIsLockedUntilReleased();
    void removedOrphanIsGone();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Only the path is made here, not the folder. Tests that plant files must call mkpath first,
    // while those that begin with Store::save() leave the making of it to the store.
    QString folder() const { return m_dir->path() + QStringLiteral("/orvelhtml"); }
};

void TestRecoveryCore::init()
{
    // The new directory is created before the assignment destroys the old one, which deletes that
    // directory with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestRecoveryCore::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("empty, no file") << "" << "";
    QTest::newRow("lines") << "<p>um</p>\r\n<p>dois</p>\r\n" << "/home/ana/página.html";
    // U+0081 and U+008D have no printable character in Windows-1252, yet they must come back
    // unchanged like the letters around them.
    QTest::newRow("every code page letter") << QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ çãé\u00A0ÿ\u0081\u008D")
                                            << "/tmp/x.htm";
    // The text holds a NUL, a line break and a second header. It survives only if the body is
    // delimited by the size in the header, and not by a terminator or by searching for a marker.
    QTest::newRow("NUL and a header look-alike in the text")
        << QStringLiteral("a") + QChar(0) + QStringLiteral("b\r\nOrvelHTML-recovery/1 0 x \r\n") << "";
    // Blanks separate the header's fields and a break ends it, so such a name must be escaped. The
    // percent sign has to be escaped as well, or "%20" in a real name would come back as a blank.
    QTest::newRow("name with blanks, percent and a break") << "x" << "/tmp/a b%20c\nd e.html";
    QTest::newRow("name outside the code page") << "x" << "/home/李/😀.html";
    // The byte E9 followed by a dot is not valid UTF-8. The string that FileNames::decode() makes
    // of it must pass through the header unchanged, or the copy would name another file.
    QTest::newRow("name that is not UTF-8") << "x" << FileNames::decode("/tmp/caf\xe9.html");
    QTest::newRow("empty text of a named file") << "" << "/srv/page.html";
}

void TestRecoveryCore::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, fileName);
    const Content content{text, fileName};
    const std::optional<Content> back = RecoveryCopy::parse(bytesOf(content));
    QVERIFY(back);
    QCOMPARE(back->text, text);
    QCOMPARE(back->fileName, fileName);
}

void TestRecoveryCore::gatesText()
{
    // Stored as 8-bit bytes: what the code page cannot hold comes back as a reference, not '?'.
    const std::optional<Content> back = RecoveryCopy::parse(bytesOf({QStringLiteral("a😀ş"), QString()}));
    QVERIFY(back);
    // The emoji is two UTF-16 units but must become one reference: U+1F600 is 128512, and U+015F
    // is 351. Handling the units one by one would give two references to surrogates.
    QCOMPARE(back->text, QStringLiteral("a&#128512;&#351;"));
}

void TestRecoveryCore::keepsTheEncoding_data()
{
    QTest::addColumn<TextEncoding::Encoding>("encoding");
    QTest::addColumn<QByteArray>("bodyStart");
    QTest::newRow("Windows-1252") << TextEncoding::Encoding::Windows1252 << QByteArray("<p>\xE7");
    QTest::newRow("UTF-8") << TextEncoding::Encoding::Utf8 << QByteArray("<p>\xC3\xA7");
    QTest::newRow("UTF-8 with mark") << TextEncoding::Encoding::Utf8Bom << QByteArray("\xEF\xBB\xBF<p>");
    // The explicit length is needed because the bytes hold a NUL. Without it the array would end
    // there, and the UTF-16 BE row below would check the byte order mark alone.
    QTest::newRow("UTF-16 LE") << TextEncoding::Encoding::Utf16LE << QByteArray("\xFF\xFE<\0", 4);
    QTest::newRow("UTF-16 BE") << TextEncoding::Encoding::Utf16BE << QByteArray("\xFE\xFF\0<", 4);
}

void TestRecoveryCore::keepsTheEncoding()
{
    QFETCH(TextEncoding::Encoding, encoding);
    QFETCH(QByteArray, bodyStart);
    // A NUL, a break and a header look-alike are text like any other.
    const QString text = QStringLiteral("<p>\u00e7\u015f\U0001F600") + QChar(0) + QStringLiteral("\r\nOrvelHTML-recovery/2 0 x y z\r\n");
    const Content content{text, QStringLiteral("/tmp/p\u00e1gina.html"), encoding};
    // The first CRLF always ends the header, since breaks in a file name are escaped. The body
    // therefore starts two bytes after it, even though this text has a CRLF of its own.
    const QByteArray bytes = bytesOf(content);
    // The text is stored as Save would write it.
    QVERIFY(bytes.mid(bytes.indexOf("\r\n") + 2).startsWith(bodyStart));
    const std::optional<Content> back = RecoveryCopy::parse(bytes);
    QVERIFY(back);
    QCOMPARE(back->encoding, encoding);
    QCOMPARE(back->fileName, content.fileName);
    // Only the code page loses characters: U+00E7 fits as the byte E7, while the other two turn
    // into references. The Unicode encodings must give back the text exactly.
    if (encoding == TextEncoding::Encoding::Windows1252)
        QCOMPARE(back->text, QString(text).replace(QStringLiteral("\u015f\U0001F600"), QStringLiteral("&#351;&#128512;")));
    else
        QCOMPARE(back->text, text);
}

void TestRecoveryCore::readsFirstFormat()
{
    // A copy left by the version before: Windows-1252, no encoding field.
    const QByteArray body = "<p>\xE7</p>";
    // The header is put together by hand so that the test does not depend on what compose()
    // writes. Its fields are the format, the body's size in bytes, the body's digest and the
    // escaped name; here the size is 8, as the letter takes one byte.
    const QByteArray bytes = "OrvelHTML-recovery/1 " + QByteArray::number(body.size()) + ' ' + RecoveryCopy::digest(body)
                             + " %2Ftmp%2Fa.html\r\n" + body;
    const std::optional<Content> back = RecoveryCopy::parse(bytes);
    QVERIFY(back);
    QCOMPARE(back->text, QStringLiteral("<p>\u00e7</p>"));
    QCOMPARE(back->fileName, QStringLiteral("/tmp/a.html"));
    QCOMPARE(back->encoding, TextEncoding::Encoding::Windows1252);
}

void TestRecoveryCore::readsSecondFormat()
{
    // A copy left by the version before: an encoding field, no file identity.
    const QByteArray body = "<p>\xC3\xA7</p>";
    // The size counts bytes, not characters: the same eight characters as in the first format's
    // test take 9 bytes here, because U+00E7 is two bytes in UTF-8.
    const QByteArray bytes = "OrvelHTML-recovery/2 " + QByteArray::number(body.size()) + ' ' + RecoveryCopy::digest(body)
                             + " %2Ftmp%2Fa.html utf-8\r\n" + body;
    const std::optional<Content> back = RecoveryCopy::parse(bytes);
    QVERIFY(back);
    QCOMPARE(back->text, QStringLiteral("<p>\u00e7</p>"));
    QCOMPARE(back->fileName, QStringLiteral("/tmp/a.html"));
    QCOMPARE(back->encoding, TextEncoding::Encoding::Utf8);
    // An older copy must report that it has no identity, which is different from an identity made
    // of zeros.
    QVERIFY(!back->fileIdentity);
}

void TestRecoveryCore::keepsTheFileIdentity_data()
{
    QTest::addColumn<std::optional<RecoveryCopy::FileIdentity>>("identity");
    QTest::newRow("none") << std::optional<RecoveryCopy::FileIdentity>();
    // Zeros are real values here. A reader that took 0 to mean "not set" would turn this row into
    // the one above.
    QTest::newRow("an empty file") << std::optional<RecoveryCopy::FileIdentity>({0, 0, 1});
    // These numbers need their full 64 bits. The first is 5 * 2^40, the second is about 1.8e18 and
    // still fits a signed 64-bit integer, and the third is 2^64 - 16, which is lost if it is read
    // as signed.
    QTest::newRow("a large file, now") << std::optional<RecoveryCopy::FileIdentity>(
        {qint64(5) << 40, qint64(1798765432) * 1000000000 + 123456789, quint64(0xFFFFFFFFFFFFFFF0)});
}

void TestRecoveryCore::keepsTheFileIdentity()
{
    QFETCH(std::optional<RecoveryCopy::FileIdentity>, identity);
    const Content content{QStringLiteral("<p>texto</p>"), QStringLiteral("/tmp/p.html"),
                          TextEncoding::Encoding::Windows1252, identity};
    const QByteArray bytes = RecoveryCopy::compose(content);
    QCOMPARE(RecoveryCopy::parse(bytes), std::optional<Content>(content));
    QCOMPARE(RecoveryCopy::parseHeader(bytes)->fileIdentity, identity);

    // The store must put the same bytes on disk as compose() gives in memory, identity included,
    // so the two ways of making a copy cannot drift apart.
    QTemporaryDir dir;
    Recovery::Store store(dir.filePath(QStringLiteral("orvelhtml")));
    QVERIFY(store.save(content));
    QCOMPARE(readAll(store.ownPath()), bytes);
}

void TestRecoveryCore::storeWritesOneBodyGivenInPieces()
{
    QTemporaryDir dir;
    Recovery::Store store(dir.filePath(QStringLiteral("orvelhtml")));
    // The pieces are cut by bytes, not characters: C3 and A7 form one letter but arrive in
    // separate calls. The byte order mark is part of what the callback gives. Together the pieces
    // make 6 + 1 + 5 = 12 bytes.
    const QList<QByteArray> pieces = {"\xEF\xBB\xBF<p>", "\xC3", "\xA7</p>"};
    int calls = 0;
    QVERIFY(store.save(QStringLiteral("/tmp/p.html"), TextEncoding::Encoding::Utf8Bom,
                       [&](const std::function<bool(QByteArrayView)> &write) {
                           ++calls;
                           for (const QByteArray &piece : pieces) {
                               // A refused write ends the callback at once with false, so a
                               // failure while writing reaches save() as a failure of the whole
                               // body.
                               if (!write(piece))
                                   return false;
                           }
                           return true;
                       }));
    // One save runs the callback twice, so a callback must be repeatable and give the same bytes
    // each time. The header stands ahead of the body and holds the size and digest of all of it,
    // which are known only after one full pass.
    QCOMPARE(calls, 2);
    const Content expected{QStringLiteral("<p>\u00e7</p>"), QStringLiteral("/tmp/p.html"), TextEncoding::Encoding::Utf8Bom};
    QCOMPARE(RecoveryCopy::parse(readAll(store.ownPath())), std::optional<Content>(expected));
    QCOMPARE(readAll(store.ownPath()), bytesOf(expected));
}

void TestRecoveryCore::rejectsDamagedCopy_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = bytesOf({QStringLiteral("<p>texto</p>\r\n"), QStringLiteral("/tmp/p.html")});
    const qsizetype body = good.indexOf("\r\n") + 2;
    QByteArray flipped = good;
    // This turns the "t" of "texto" into "X". The length stays right, so only the digest can
    // reveal the change.
    flipped[body + 3] = 'X';
    QByteArray otherMagic = good;
    otherMagic[0] = 'o';
    QByteArray longer = good;
    // The text grows from 14 to 15 bytes while the header still says 14.
    longer.insert(body, 'x');
    QByteArray notNumber = good;
    // The letter goes right after the first blank, at the head of the size field, which then reads
    // "x14".
    notNumber.insert(good.indexOf(' ') + 1, 'x');

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("a plain page") << QByteArray("<html>\r\n</html>");
    QTest::newRow("header only, body missing") << good.left(body);
    QTest::newRow("last byte missing") << good.chopped(1);
    QTest::newRow("a byte more") << good + "x";
    QTest::newRow("a byte changed") << flipped;
    QTest::newRow("a byte inserted, size field unchanged") << longer;
    QTest::newRow("other format") << otherMagic;
    QTest::newRow("header without its break") << good.left(body - 2);
    QTest::newRow("size not a number") << notNumber;
    // From here on the rows are headers of size 0 with no body, each short of a field or holding a
    // bad one. The first format needs a name after the digest, the second adds an encoding, and
    // the third adds an identity of three numbers joined by colons.
    QTest::newRow("field missing") << QByteArray("OrvelHTML-recovery/1 0 d41d8cd98f00b204e9800998ecf8427e\r\n");
    QTest::newRow("encoding missing") << QByteArray("OrvelHTML-recovery/2 0 d41d8cd98f00b204e9800998ecf8427e x\r\n");
    QTest::newRow("unknown encoding") << QByteArray("OrvelHTML-recovery/2 0 d41d8cd98f00b204e9800998ecf8427e x latin-9\r\n");
    QTest::newRow("identity missing") << QByteArray("OrvelHTML-recovery/3 0 d41d8cd98f00b204e9800998ecf8427e x utf-8\r\n");
    QTest::newRow("identity of two numbers") << QByteArray("OrvelHTML-recovery/3 0 d41d8cd98f00b204e9800998ecf8427e x utf-8 1:2\r\n");
    QTest::newRow("identity not numbers") << QByteArray("OrvelHTML-recovery/3 0 d41d8cd98f00b204e9800998ecf8427e x utf-8 1:a:3\r\n");
}

void TestRecoveryCore::rejectsDamagedCopy()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!RecoveryCopy::parse(bytes));
}

void TestRecoveryCore::rejectsEveryTornCopy()
{
    // Whatever point a write stops at, what is there is never taken for the user's text.
    const QByteArray good = bytesOf({QStringLiteral("abc\r\ndef"), QStringLiteral("/tmp/p.html")});
    // The whole copy must parse first. Otherwise the loop below would pass for a copy that was bad
    // from the start and prove nothing about the cuts.
    QVERIFY(RecoveryCopy::parse(good));
    // The cuts run from an empty file to one byte short of the whole, so they fall inside the
    // header, between its CR and LF, and at each point of the text, including its own line break.
    for (qsizetype cut = 0; cut < good.size(); ++cut)
        QVERIFY2(!RecoveryCopy::parse(good.left(cut)), QByteArray::number(cut).constData());
}

void TestRecoveryCore::readsTheHeaderAlone()
{
    const Content content{QStringLiteral("<p>\u00e7</p>"), QStringLiteral("/tmp/a b.html"), TextEncoding::Encoding::Utf8};
    const QByteArray bytes = bytesOf(content);
    const qsizetype length = bytes.indexOf("\r\n") + 2;
    // The text need not be there: a header is read from the first bytes of a copy alone.
    const std::optional<RecoveryCopy::Header> header = RecoveryCopy::parseHeader(bytes.left(length));
    QVERIFY(header);
    // The header's length includes its closing CRLF, so it is also the offset of the first byte of
    // text. The size counts the text alone, and the two add up to the whole file.
    QCOMPARE(header->length, length);
    QCOMPARE(header->size, bytes.size() - length);
    QCOMPARE(header->digest, RecoveryCopy::digest(bytes.mid(length)));
    QCOMPARE(header->fileName, content.fileName);
    QCOMPARE(header->encoding, content.encoding);
    // One byte less leaves the CR without its LF. A header is complete only with both, so a
    // half-written line is not accepted.
    QVERIFY(!RecoveryCopy::parseHeader(bytes.left(length - 1)));
    // A header line that does not end within the limit is none.
    QVERIFY(!RecoveryCopy::parseHeader(QByteArray(RecoveryCopy::kHeaderLimit, 'x') + "\r\n"));
}

void TestRecoveryCore::surveysWhatTheFolderHolds_data()
{
    // What stands at <folder>/x.recovery (with a stale lock), and what the survey makes of it:
    // its state, the file its header names ("-" for no header), what intact() and read() say.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("intact");
    QTest::newRow("good copy") << "good" << "usable" << "/tmp/p.html" << true;
    // The flipped byte leaves the size in agreement with the header, so the state stays usable and
    // only intact() notices. In the "cut" row below the file is shorter than its header says,
    // which already makes the state damaged.
    QTest::newRow("a byte of the text flipped") << "flipped text" << "usable" << "/tmp/p.html" << false;
    QTest::newRow("a byte of the header flipped") << "flipped magic" << "damaged" << "-" << false;
    QTest::newRow("last byte missing") << "cut" << "damaged" << "/tmp/p.html" << false;
    QTest::newRow("empty file") << "empty" << "empty" << "-" << false;
    QTest::newRow("sparse 64 GiB") << "sparse" << "too large" << "-" << false;
    // The file name is still known here, because the header at the front is read although the file
    // is too large to be read as a whole.
    QTest::newRow("sparse 64 GiB behind a header") << "sparse copy" << "too large" << "/tmp/p.html" << false;
    QTest::newRow("header says 2 GiB of Windows-1252") << "large header" << "too large" << "/tmp/g.html" << false;
    QTest::newRow("a folder") << "folder" << "none" << "-" << false;
    QTest::newRow("a FIFO") << "fifo" << "none" << "-" << false;
    QTest::newRow("a link to a copy") << "link" << "none" << "-" << false;
    QTest::newRow("no permission to read") << "private" << "unreadable" << "-" << false;
}

void TestRecoveryCore::surveysWhatTheFolderHolds()
{
    QFETCH(QString, kind);
    QFETCH(QString, state);
    QFETCH(QString, fileName);
    QFETCH(bool, intact);
    // Permission bits do not stop root from reading, so the copy would turn out usable and the row
    // would fail for no fault of the store.
    if (kind == QLatin1String("private") && ::geteuid() == 0)
        QSKIP("root reads any file");
    QVERIFY(QDir().mkpath(folder()));
    const Content content{QStringLiteral("<p>texto</p>"), QStringLiteral("/tmp/p.html")};
    // Each row starts from a good copy, and the branches below then spoil it or put something else
    // in its place. The "good" kind matches no branch and stays as planted.
    QVERIFY(plantCopy(folder(), QStringLiteral("x"), content, 10));
    const QString path = folder() + QStringLiteral("/x.recovery");
    const QByteArray good = bytesOf(content);
    const qsizetype body = good.indexOf("\r\n") + 2;
    // This is 2^36 bytes. Growing a file with resize() writes no data, so on a file system with
    // sparse files it takes almost no disk space.
    const qint64 sparse = qint64(64) << 30;
    QFile file(path);
    if (kind == QLatin1String("flipped text")) {
        QVERIFY(writeFile(path, QByteArray(good).replace(body + 3, 1, "X")));
    } else if (kind == QLatin1String("flipped magic")) {
        QVERIFY(writeFile(path, QByteArray(good).replace(0, 1, "o")));
    } else if (kind == QLatin1String("cut")) {
        QVERIFY(writeFile(path, good.chopped(1)));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(writeFile(path, QByteArray()));
    } else if (kind == QLatin1String("sparse")) {
        QVERIFY(writeFile(path, QByteArray()) && file.resize(sparse));
    } else if (kind == QLatin1String("sparse copy")) {
        // The good copy stays at the front and only the end of the file moves, so its header can
        // still be read.
        QVERIFY(file.resize(sparse));
    } else if (kind == QLatin1String("large header")) {
        const qint64 size = qint64(2) << 30;
        QVERIFY(writeFile(path, RecoveryCopy::header(size, RecoveryCopy::digest({}), QStringLiteral("/tmp/g.html"),
                                                     TextEncoding::Encoding::Windows1252)));
        // The file grows by exactly the size its header declares. The two agree, so the verdict
        // can come only from the size being too large and not from a mismatch.
        QVERIFY(file.resize(file.size() + size));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QFile::remove(path) && QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
        // A plain open of a FIFO for reading waits until someone writes. A survey that opened each
        // entry without regard to its type would hang on this row.
        QVERIFY(QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == QLatin1String("link")) {
        // The link leads to a perfectly good copy, so it is left out for being a link and not for
        // what it holds.
        QVERIFY(QFile::rename(path, m_dir->filePath(QStringLiteral("elsewhere"))));
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere")), path));
    } else if (kind == QLatin1String("private")) {
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    }
    Recovery::Store store(folder());
    const auto copies = store.orphans();
    // "none" means that the entry is not listed at all, unlike a damaged or unreadable copy, which
    // is listed with its state. The test has to end here, as there is no first copy to look at.
    if (state == QLatin1String("none")) {
        QVERIFY(copies.empty());
        return;
    }
    QCOMPARE(copies.size(), std::size_t(1));
    const Recovery::OrphanCopy &copy = *copies.front();
    using State = Recovery::OrphanCopy::State;
    const QMap<QString, State> states{{QStringLiteral("usable"), State::Usable},
                                      {QStringLiteral("damaged"), State::Damaged},
                                      {QStringLiteral("too large"), State::TooLarge},
                                      {QStringLiteral("unreadable"), State::Unreadable},
                                      {QStringLiteral("empty"), State::Empty}};
    QCOMPARE(int(copy.state()), int(states.value(state)));
    QCOMPARE(copy.header() ? copy.header()->fileName : QStringLiteral("-"), fileName);
    QCOMPARE(copy.intact(), intact);
    // read() gives the text only when it is intact. For the other rows it must give nothing, and
    // never a partial or altered text.
    QCOMPARE(copy.read(), intact ? std::optional<Content>(content) : std::nullopt);
    if (kind.startsWith(QLatin1String("sparse")))
        QCOMPARE(copy.fileSize(), sparse);
    if (state == QLatin1String("unreadable"))
        QCOMPARE(copy.reason(), QStringLiteral("permissão negada"));
}

void TestRecoveryCore::damagedCopyIsSetAside()
{
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("x"), {QStringLiteral("texto"), QString()}, 10));
    const QString path = folder() + QStringLiteral("/x.recovery");
    QVERIFY(writeFile(path, readAll(path).chopped(1)));
    const QByteArray damaged = readAll(path);
    Recovery::Store store(folder());
    {
        // The handles live in their own block, so they are gone, along with any lock they held,
        // before the folder is checked below.
        auto copies = store.orphans();
        QCOMPARE(copies.size(), std::size_t(1));
        QCOMPARE(copies.front()->setAside(), folder() + QStringLiteral("/damaged/x.recovery"));
    }
    // Kept byte for byte where no start looks, its lock gone with it.
    QCOMPARE(readAll(folder() + QStringLiteral("/damaged/x.recovery")), damaged);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
    QVERIFY(store.orphans().empty());
}

void TestRecoveryCore::defaultFolder_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QString>("folder");
    QTest::newRow("set") << QByteArray("/var/tmp/st") << "/var/tmp/st/orvelhtml";
    // "@home" is a placeholder. The rows are listed before init() makes the directory for each of
    // them, so the real path can be filled in only inside the test.
    QTest::newRow("unset") << QByteArray() << "@home/.local/state/orvelhtml";
    // The XDG rules ask for absolute paths, so a relative value counts as unset.
    QTest::newRow("relative is ignored") << QByteArray("rel/state") << "@home/.local/state/orvelhtml";
}

void TestRecoveryCore::defaultFolder()
{
    QFETCH(QByteArray, state);
    QFETCH(QString, folder);
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_dir->path()));
    if (state.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else
        qputenv("XDG_STATE_HOME", state);
    // The result is taken while the changed variables are in force, and compared only after they
    // are put back. A failing QCOMPARE returns at once, and would otherwise leave the changed HOME
    // to the tests that follow.
    const QString got = Recovery::defaultFolder();
    qputenv("HOME", oldHome);
    qputenv("XDG_STATE_HOME", oldState);
    QCOMPARE(got, QString(folder).replace(QStringLiteral("@home"), m_dir->path()));
}

void TestRecoveryCore::saveMakesPrivateFiles()
{
    // A folder that exists already with wider rights is narrowed too.
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0755) == 0);
    Recovery::Store store(folder());
    const Content content{QStringLiteral("texto"), QStringLiteral("/tmp/a.html")};
    QVERIFY(store.save(content));
    QCOMPARE(modeOf(folder()), 0700);
    QCOMPARE(modeOf(store.ownPath()), 0600);
    QCOMPARE(RecoveryCopy::parse(readAll(store.ownPath())), std::optional<Content>(content));

    // The second save goes to the same path and must replace the first as a whole: the text is
    // longer and the file name is now empty, so nothing of the old header may remain.
    const Content later{QStringLiteral("texto mais longo"), QString()};
    QVERIFY(store.save(later));
    QCOMPARE(modeOf(store.ownPath()), 0600);
    QCOMPARE(RecoveryCopy::parse(readAll(store.ownPath())), std::optional<Content>(later));
    // One copy and its lock; no temporary file stays behind.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestRecoveryCore::saveFailsQuietlyWhereNoFolderCanBe()
{
    // The state folder's parent is a file: nothing can be made there.
    const QString blocker = m_dir->path() + QStringLiteral("/state");
    QVERIFY(writeFile(blocker, "x"));
    // A folder cannot be made below a regular file whatever the user's rights, so this fails for
    // root as well, which a folder without write permission would not ensure.
    Recovery::Store store(blocker + QStringLiteral("/orvelhtml"));
    QVERIFY(!store.save({QStringLiteral("texto"), QString()}));
    QVERIFY(!QFile::exists(store.ownPath()));
    store.discard(); // nothing to remove, and no harm in trying
    QVERIFY(store.orphans().empty());
}

void TestRecoveryCore::discardRemovesCopyAndLock()
{
    Recovery::Store store(folder());
    QVERIFY(store.save({QStringLiteral("texto"), QString()}));
    QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 2);
    // Discarding does not end the store's use. The same object must be able to take its lock again
    // and write a new copy, as the second save checks.
    store.discard();
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
    // A later change is kept again.
    QVERIFY(store.save({QStringLiteral("de novo"), QString()}));
    QVERIFY(RecoveryCopy::parse(readAll(store.ownPath())));
}

void TestRecoveryCore::liveInstanceKeepsItsCopy()
{
    Recovery::Store running(folder());
    QVERIFY(running.save({QStringLiteral("do outro"), QString()}));
    // Both stores live in one process, so this also requires that a lock held by one Store object
    // is respected by another in the same process. Comparing process ids alone would not be
    // enough.
    Recovery::Store starting(folder());
    QVERIFY(starting.orphans().empty());
    QVERIFY(running.orphans().empty()); // its own copy is no orphan either
    QVERIFY(QFile::exists(running.ownPath()));
}

void TestRecoveryCore::offersEndedSessionsNewestFirst_data()
{
    // Each copy: "text:age in seconds:kind", kind s = stale lock, n = no lock, l = live lock,
    // d = damaged copy.
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("one killed instance") << QStringList{"a:5:s"} << QStringList{"a"};
    // The rows list copies out of order on purpose. Ages 300, 10 and 60 must come out as 10, 60,
    // 300, and "mid" shows that a copy with no lock file is offered like one with a stale lock.
    QTest::newRow("newest first") << QStringList{"old:300:s", "new:10:s", "mid:60:n"}
                                  << QStringList{"new", "mid", "old"};
    QTest::newRow("live instance skipped") << QStringList{"live:1:l", "dead:50:s"} << QStringList{"dead"};
    QTest::newRow("cut copy told apart") << QStringList{"bad:1:d", "good:50:s"} << QStringList{"<damaged>", "good"};
}

void TestRecoveryCore::offersEndedSessionsNewestFirst()
{
    QFETCH(QStringList, copies);
    QFETCH(QStringList, offered);
    QVERIFY(QDir().mkpath(folder()));
    // The vector keeps these stores alive until the test ends. A store local to the loop would be
    // destroyed before the survey, and its copy would no longer belong to a live instance.
    std::vector<std::unique_ptr<Recovery::Store>> live;
    for (const QString &copy : copies) {
        const QStringList fields = copy.split(QLatin1Char(':'));
        const QString text = fields.at(0);
        const int age = fields.at(1).toInt();
        const QString kind = fields.at(2);
        if (kind == QLatin1String("l")) {
            live.push_back(std::make_unique<Recovery::Store>(folder()));
            QVERIFY(live.back()->save({text, QString()}));
        } else {
            // Kind "d" comes through here as well: "bad:1:d" is planted with age 1 and without a
            // lock, and then loses its last byte below. The age has no effect on live copies,
            // which are saved at the moment of the test.
            QVERIFY(plantCopy(folder(), text, {text, QString()}, age, kind == QLatin1String("s")));
        }
        if (kind == QLatin1String("d")) {
            const QString path = folder() + QLatin1Char('/') + text + QStringLiteral(".recovery");
            QVERIFY(writeFile(path, readAll(path).chopped(1)));
        }
    }
    Recovery::Store store(folder());
    QCOMPARE(texts(store.orphans()), offered);
    // Nothing was removed by looking: every copy is still there for a later start.
    QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files).size(), copies.size());
}

void TestRecoveryCore::offeredCopyIsLockedUntilReleased()
{
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("x"), {QStringLiteral("texto"), QString()}, 10));
    Recovery::Store first(folder());
    Recovery::Store second(folder());
    {
        // The lock belongs to the returned handles, not to the store: "first" outlives this block,
        // yet the copy becomes free once "offered" is destroyed. Reading the text through texts()
        // does not release it.
        const auto offered = first.orphans();
        QCOMPARE(texts(offered), QStringList{QStringLiteral("texto")});
        // While one instance asks about it, another starting instance does not offer it.
        QVERIFY(second.orphans().empty());
    }
    QCOMPARE(texts(second.orphans()), QStringList{QStringLiteral("texto")});
}

void TestRecoveryCore::removedOrphanIsGone()
{
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("x"), {QStringLiteral("texto"), QString()}, 10));
    QVERIFY(plantCopy(folder(), QStringLiteral("y"), {QStringLiteral("outro"), QString()}, 20));
    Recovery::Store store(folder());
    {
        auto offered = store.orphans();
        QCOMPARE(offered.size(), std::size_t(2));
        // Copies come newest first, so the front one is "x" with age 10 and not "y" with age 20.
        offered.front()->remove();
    }
    // Only the copy of "y" is left. Its lock file must be gone too, so releasing a copy that was
    // merely offered cleans up the lock but keeps the text.
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("y.recovery")});
    QCOMPARE(texts(store.orphans()), QStringList{QStringLiteral("outro")});
}

// This main sets up a QCoreApplication, so the tests run without a display. The moc file is
// included because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestRecoveryCore)
#include "tst_recovery_core.moc"
