// The document file codec, the reader's refusals and limit, and what writing keeps of the old file.

#include "core/DocumentFile.h"
#include "core/FileNames.h"
#include "codec/Windows1252.h"
#include "core/linux/ProcessSignals.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using DocumentFile::ReadStatus;
using DocumentFile::WriteStatus;

// QTest keeps the values of a data table by metatype, so an enum used in addColumn and QFETCH is
// declared here, at global scope and ahead of the tests that use it.
Q_DECLARE_METATYPE(DocumentFile::ReadStatus)
Q_DECLARE_METATYPE(DocumentFile::WriteStatus)

namespace {

// The size is passed because the literals hold NUL bytes, at which a QByteArray built from the
// bare pointer would stop. It leaves out the literal's own terminator: "ab\0c\nd" is 6.
QByteArray bytes(const char *text, qsizetype size) { return QByteArray(text, size); }

// A check that fails here marks the test as failed but returns from this helper only, so the
// caller still runs on.
void writeBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// The marker keeps a missing or closed file apart from an empty one; the row "closed folder, no
// file" expects exactly this text.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// With `followLinks` false the answer is about the link itself, not its target. A path that cannot
// be examined gives inode 0 instead of failing the test, which lets callers ask about a file that
// does not exist yet.
struct stat statOf(const QString &path, bool followLinks = true)
{
    struct stat info = {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name, &info) : ::lstat(name, &info)) != 0)
        info.st_ino = 0;
    return info;
}

// Used as the group id as well as the user id.
constexpr uid_t kNobody = 65534;

// Runs `write` in a process of its own as the user nobody, for whom folders have rights (root may
// create files anywhere), with a file size limit where `sizeLimit` is above 0; the status, or -1.
int asNobody(const std::function<WriteStatus()> &write, qsizetype sizeLimit = 0)
{
    // The child works on a copy of this process's memory: the callable sees the caller's path and
    // text, but only its exit status and what it does to the files come back. Leaving by _exit
    // skips destructors and exit handlers, so the child does not remove the parent's temporary
    // folder.
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit limit = {rlim_t(sizeLimit), rlim_t(sizeLimit)};
        // The group goes first, since after setuid the process no longer has the right to change
        // it. Exit code 100 stands for a failed preparation, so no WriteStatus may have that
        // value.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0 || (sizeLimit > 0 && ::setrlimit(RLIMIT_FSIZE, &limit) != 0))
            ::_exit(100);
        // A write past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; the
        // parent would then see -1 in place of the status of the write.
        ProcessSignals::ignoreFileSizeLimit(); // as the program does at start
        ::_exit(int(write()));
    }
    // A child ended by a signal has no exit code, so it counts as -1 just like a failed fork or a
    // failed preparation.
    int wstatus = 0;
    if (child < 0 || ::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) == 100)
        return -1;
    return WEXITSTATUS(wstatus);
}

// Writes `text` in pieces, as a document's text comes.
WriteStatus writePieces(const QString &path, const QByteArray &text)
{
    return DocumentFile::writeWith(path, [&text](const std::function<bool(QByteArrayView)> &write) {
        constexpr qsizetype kPiece = 64 * 1024;
        // The last piece is whatever remains: 200 KB goes out as three pieces of 64 KB and one of
        // 8 KB. The first refused piece ends the loop, and false tells writeWith that the text is
        // incomplete. Empty text makes no write call and still succeeds.
        for (qsizetype at = 0; at < text.size(); at += kPiece) {
            if (!write(QByteArrayView(text.constData() + at, qMin(kPiece, text.size() - at))))
                return false;
        }
        return true;
    });
}

// A small file system of its own, mounted on a folder of a temporary one for one test: a 2 MB
// tmpfs, or a 4 MB ext2 image, whose files have no extents and so no room can be reserved for
// them. Its folder is root's and closed to others (root may still create files there); a file in
// it that the user nobody may write is that user's to write in place.
class SmallDisk
{
public:
    enum Kind { Tmpfs, Ext2 };
    // Members are initialized in the order of their declaration, so m_dir has to stay ahead of
    // m_folder, and m_folder ahead of m_target, which is made from it. A failure is kept in
    // m_error for the test to turn into a skip.
    explicit SmallDisk(Kind kind) : m_folder(m_dir.filePath(QStringLiteral("disk"))), m_target(QFile::encodeName(m_folder))
    {
        // QTemporaryDir makes its folder for the owner alone; without 0755 the user nobody could
        // not pass through it to the mounted disk.
        if (!m_dir.isValid() || ::chmod(QFile::encodeName(m_dir.path()), 0755) != 0 || !QDir(m_dir.path()).mkdir(QStringLiteral("disk")))
            m_error = QStringLiteral("no folder for it");
        else if (kind == Tmpfs)
            m_error = ::mount("tmpfs", m_target.constData(), "tmpfs", 0, "size=2m") == 0 ? QString() : QString::fromLocal8Bit(std::strerror(errno));
        else
            m_error = mountExt2();
        // Set before the chmod below, so that a disk whose folder could not be closed is still
        // unmounted by the destructor.
        m_mounted = m_error.isEmpty();
        // This has to follow the mount, which covers the folder with the root of the new file
        // system and that root's own mode; a tmpfs root is open to everyone by default.
        if (m_mounted && ::chmod(m_target.constData(), 0755) != 0)
            m_error = QStringLiteral("cannot close the folder");
    }
    ~SmallDisk()
    {
        // The body runs before the members are destroyed, so the disk is gone by the time m_dir
        // removes its folder.
        if (m_mounted)
            ::umount(m_target.constData());
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    // Empty once mounted.
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] QString folder() const { return m_folder; }
    // A file of `content` in the folder that the user nobody may write.
    [[nodiscard]] QString nobodysFile(const QByteArray &content) const
    {
        // The file is written by root and then handed over, as nobody cannot create it in this
        // folder. An empty path reports that the handing over failed, and the tests check for it.
        const QString path = m_folder + QStringLiteral("/page.html");
        writeBytes(path, content);
        return ::chown(QFile::encodeName(path), kNobody, kNobody) == 0 ? path : QString();
    }

private:
    // Gives an empty string on success and otherwise the reason. The image lies next to the mount
    // point in m_dir and is removed along with it.
    QString mountExt2() const
    {
        const QString image = m_dir.filePath(QStringLiteral("disk.img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(4 * 1024 * 1024))
            return file.errorString();
        // Closed so that mkfs.ext2 and the loop mount work on an image this process no longer has
        // open.
        file.close();
        // The -F option lets mkfs.ext2 format a regular file, and -m 0 keeps no blocks back for
        // root. A program that cannot be started also gives a result other than 0, so a system
        // without these tools ends up as a skipped test.
        if (QProcess::execute(QStringLiteral("mkfs.ext2"), {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"), QStringLiteral("0"), image}) != 0
            || QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, m_folder}) != 0)
            return QStringLiteral("mkfs.ext2 or mount -o loop failed");
        return {};
    }

    QTemporaryDir m_dir; // outlives the mount
    const QString m_folder;
    const QByteArray m_target;
    QString m_error;
    bool m_mounted = false;
};

// What the reader makes of a file read as Windows-1252, its bytes decoded as the editing area shows them.
struct TextRead
{
    ReadStatus status;
    // Left empty for a status other than Ok, even if the sink had already taken some text.
    QString text;
    // Counted from 1 in bytes of the file, so that 0 can mean that there is no NUL.
    qsizetype nulPosition;
};

class StringSink : public TextEncoding::TextSink
{
public:
    // Text received so far is dropped, so that what follows does not end up behind it.
    void restart() override { text.clear(); }
    // Windows-1252 has one byte for each character, so the pieces can be decoded one by one
    // wherever the reader cuts them.
    void windows1252(const char *bytes, qsizetype length) override { text += Windows1252::decode(QByteArray(bytes, length)); }
    void utf16(const char16_t *units, qsizetype length) override { text += QStringView(units, length); }
    QString text;
};

TextRead readText(const QString &path, qsizetype limit = DocumentFile::kTextLimit)
{
    StringSink sink;
    // The encoding is given outright, which is why bytes FF FE at the start of a file come out as
    // two letters in the tests below.
    const DocumentFile::TextReadResult result =
        DocumentFile::readText(path, sink, TextEncoding::Encoding::Windows1252, limit);
    // A file over the limit may have filled part of the sink; dropping that lets the tables expect
    // an empty text for a refusal.
    return {result.status, result.status == ReadStatus::Ok ? sink.text : QString(), result.nulPosition};
}

// Writes `text` as its Windows-1252 bytes.
WriteStatus writeText(const QString &path, const QString &text)
{
    return DocumentFile::writeWith(path, [&text](const std::function<bool(QByteArrayView)> &write) {
        return write(Windows1252::encode(text));
    });
}

// The same for a file holding `content`.
TextRead readFile(const QByteArray &content, qsizetype limit = DocumentFile::kTextLimit)
{
    // The folder lasts until the function returns, by which time the text has been copied into the
    // result.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    writeBytes(path, content);
    return readText(path, limit);
}

} // namespace

class TestFilesCore : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a slot with the one of the same name plus _data and runs it once for each row; a
    // slot without such a partner runs once.
    void nameThatIsNotUtf8_data();
    void nameThatIsNotUtf8();
    void fileBytesAsText_data();
    void fileBytesAsText();
    void readLimit_data();
    void readLimit();
    void breakAcrossReads();
    void nulPosition_data();
    void nulPosition();
    void writeNeverTurnsACharacterIntoQuestionMark_data();
    void writeNeverTurnsACharacterIntoQuestionMark();
    void readRefusesWhatIsNoFile_data();
    void readRefusesWhatIsNoFile();
    void writeKeepsModeOwnerAndGroup();
    void writeThroughSymbolicLink_data();
    void writeThroughSymbolicLink();
    void writeRefusesWhatIsNoFile();
    void writeAsUnprivilegedUser_data();
    void writeAsUnprivilegedUser();
    void writeInPlaceWithoutRoom_data();
    void writeInPlaceWithoutRoom();
    void writeInPlaceWhereNoRoomCanBeReserved();
    void writeLeavesFileSizeSignalAlone();
};

void TestFilesCore::fileBytesAsText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    // The expected texts have CR LF for every break, whichever form the file used.
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("CR LF kept") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringLiteral("a\r\nb\r\n");
    // Only CR followed by LF is a pair. Here the LF is a break, and the CR after it, with b next,
    // is another.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringLiteral("a\r\n\r\nb");
    // The first CR is not followed by LF and stands alone; the second pairs with the LF, so three
    // bytes make two breaks.
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("blank lines") << QByteArray("\n\n\r\n") << QStringLiteral("\r\n\r\n\r\n");
    QTest::newRow("NUL ends the text") << bytes("ab\0c\nd", 6) << QStringLiteral("ab");
    QTest::newRow("NUL first") << bytes("\0abc", 4) << QString();
    // The CR is followed by NUL, not LF, and still has to come out as a whole break before the
    // text ends; the LF behind the NUL is not read as its partner.
    QTest::newRow("CR before NUL") << bytes("a\r\0\n", 4) << QStringLiteral("a\r\n");
    // Bytes 81 and 8D have no character in Windows-1252 and keep their value as control codes,
    // while 80 becomes the euro sign and 9F becomes U+0178.
    QTest::newRow("Windows-1252 bytes")
        << QByteArray("\x80\x81\x8d\x9f\xa0\xe7\xff")
        << QString::fromUtf16(u"\u20ac\u0081\u008d\u0178\u00a0\u00e7\u00ff");
    QTest::newRow("controls kept") << QByteArray("\x01\t\x0b\x0c\x1b\x7f") << QStringLiteral("\x01\t\x0b\x0c\x1b\x7f");
}

void TestFilesCore::fileBytesAsText()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);

    const TextRead result = readFile(file);
    QCOMPARE(result.status, ReadStatus::Ok);
    QCOMPARE(result.text, text);
}

void TestFilesCore::readLimit_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<ReadStatus>("status");
    QTest::addColumn<QString>("text");

    QTest::newRow("at the limit") << QByteArray("abcd") << qsizetype(4) << ReadStatus::Ok << QStringLiteral("abcd");
    QTest::newRow("one past") << QByteArray("abcde") << qsizetype(4) << ReadStatus::TooLarge << QString();
    // The limit applies to the text after breaks are converted: three bytes fit a limit of 3, but
    // "ab\r\n" is four characters.
    QTest::newRow("LF made CR LF passes") << QByteArray("ab\n") << qsizetype(3) << ReadStatus::TooLarge << QString();
    QTest::newRow("CR LF at the limit") << QByteArray("ab\r\n") << qsizetype(4) << ReadStatus::Ok << QStringLiteral("ab\r\n");
    // The file has 11 bytes, but its text ends after two characters, so the limit of 4 is not
    // reached.
    QTest::newRow("NUL before the limit") << bytes("ab\0cdefghij", 11) << qsizetype(4) << ReadStatus::Ok << QStringLiteral("ab");
    // The limit lies two whole pieces in, so the refusal has to come from a running total and not
    // from the size of a single piece.
    QTest::newRow("several reads past") << QByteArray(3 * TextEncoding::kReadPiece + 5, 'x')
                                        << 2 * TextEncoding::kReadPiece << ReadStatus::TooLarge << QString();
}

void TestFilesCore::readLimit()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, limit);
    QFETCH(ReadStatus, status);
    QFETCH(QString, text);

    const TextRead result = readFile(file, limit);
    QCOMPARE(result.status, status);
    QCOMPARE(result.text, text);
}

void TestFilesCore::breakAcrossReads()
{
    // The CR ends one read and its LF starts the next: still one break.
    const QByteArray head(TextEncoding::kReadPiece - 1, 'a');
    // The head is one byte short of a piece, which puts the CR in the last place. A reader that
    // forgot it between reads would give "\r\n\r\nb"; the final LF checks that a later lone LF is
    // still converted.
    const TextRead result = readFile(head + "\r\nb\n");
    QCOMPARE(result.status, ReadStatus::Ok);
    QCOMPARE(result.text, QString::fromLatin1(head) + QStringLiteral("\r\nb\r\n"));
}

void TestFilesCore::nulPosition_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << QByteArray("a\nb") << qsizetype(0) << QStringLiteral("a\r\nb");
    QTest::newRow("first byte") << bytes("\0abc", 4) << qsizetype(1) << QString();
    // The NUL is the fourth byte. The text before it, "a\r\nb", already has four characters, so
    // counting in text would give 5.
    QTest::newRow("counted in file bytes, not text") << bytes("a\nb\0c", 6) << qsizetype(4) << QStringLiteral("a\r\nb");
    // In FF FE 3C 00 68 00 the first zero byte is the fourth, the upper half of the first UTF-16
    // character, so a page in that encoding shows just three characters here.
    QTest::newRow("UTF-16 page") << bytes("\xff\xfe<\0h\0", 6) << qsizetype(4)
                                 << QString::fromUtf16(u"\u00ff\u00fe<");
    QTest::newRow("only the first counts") << bytes("ab\0\0", 4) << qsizetype(3) << QStringLiteral("ab");
    // The position has to include the pieces already read: kReadPiece + 2 letters come first, so
    // the NUL is byte kReadPiece + 3.
    QTest::newRow("in a later read") << QByteArray(TextEncoding::kReadPiece + 2, 'x') + QByteArray(1, '\0')
                                     << TextEncoding::kReadPiece + 3
                                     << QString(TextEncoding::kReadPiece + 2, QLatin1Char('x'));
}

void TestFilesCore::nulPosition()
{
    QFETCH(QByteArray, file);
    QFETCH(qsizetype, position);
    QFETCH(QString, text);

    const TextRead result = readFile(file);
    QCOMPARE(result.status, ReadStatus::Ok);
    QCOMPARE(result.nulPosition, position);
    QCOMPARE(result.text, text);
}

void TestFilesCore::writeNeverTurnsACharacterIntoQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("file");

    // A character outside the code page is written as a decimal reference. The two surrogates of
    // U+1F600 are joined into one number, 128512, not written as two.
    QTest::newRow("emoji") << QString::fromUtf16(u"a\U0001F600b") << QByteArray("a&#128512;b");
    QTest::newRow("CJK") << QString::fromUtf16(u"\u4e2d") << QByteArray("&#20013;");
    // Half a pair has no character to join into, so its own value D83D is written as 55357 and the
    // x after it is left alone.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + QLatin1Char('x') << QByteArray("&#55357;x");
    // A question mark that was really typed stays one, and characters with a Windows-1252 byte are
    // not turned into references.
    QTest::newRow("code page kept") << QString::fromUtf16(u"\u20ac\u00a0?\u00e7") << QByteArray("\x80\xa0?\xe7");
    QTest::newRow("mixed") << QString::fromUtf16(u"\u00e7\u2192\r\n") << QByteArray("\xe7&#8594;\r\n");
}

void TestFilesCore::writeNeverTurnsACharacterIntoQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, file);

    // The encoder is compared by itself first, so a mismatch there is told apart from one that
    // arises on the way to the disk.
    QCOMPARE(Windows1252::encode(text), file);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    QCOMPARE(writeText(path, text), WriteStatus::Ok);
    QCOMPARE(readBytes(path), file);
}

void TestFilesCore::readRefusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("FIFO without a writer") << QStringLiteral("fifo");
    QTest::newRow("character device") << QStringLiteral("device");
    QTest::newRow("empty path") << QStringLiteral("empty");
}

void TestFilesCore::readRefusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // The kind doubles as the file name; for "missing" nothing is created under it.
    QString path = dir.filePath(kind);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(kind));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path), 0600), 0);
    else if (kind == QLatin1String("device"))
        path = QStringLiteral("/dev/zero");
    else if (kind == QLatin1String("empty"))
        path.clear();

    // A FIFO or /dev/zero that were read would hang here or fill the memory.
    const TextRead result = readText(path);
    QCOMPARE(result.status, ReadStatus::CannotOpen);
}

void TestFilesCore::writeKeepsModeOwnerAndGroup()
{
    if (::geteuid() != 0)
        QSKIP("giving a file to another owner and group needs root");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    writeBytes(path, "old");
    QCOMPARE(::chmod(QFile::encodeName(path), 0640), 0);
    QCOMPARE(::chown(QFile::encodeName(path), kNobody, 1), 0); // group "daemon"
    // Writing in place would keep this number, so a different one afterwards shows that a new file
    // took over the name. That new file would belong to root unless owner and group were carried
    // over.
    const ino_t before = statOf(path).st_ino;

    QCOMPARE(writeText(path, QStringLiteral("new\r\n")), WriteStatus::Ok);

    const struct stat after = statOf(path);
    QCOMPARE(readBytes(path), QByteArray("new\r\n"));
    QVERIFY2(after.st_ino != before, "the old file was written in place, not replaced");
    // The mask removes the file type, which st_mode holds together with the permissions.
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(after.st_uid, kNobody);
    QCOMPARE(after.st_gid, gid_t(1));
    // Hidden files are listed too, so a temporary file left behind would be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
}

void TestFilesCore::writeThroughSymbolicLink_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("target exists") << true;
    QTest::newRow("dangling link") << false;
}

void TestFilesCore::writeThroughSymbolicLink()
{
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString target = dir.filePath(QStringLiteral("real/page.html"));
    const QString link = dir.filePath(QStringLiteral("page.html"));
    if (targetExists) {
        writeBytes(target, "old");
        // A mode that a usual umask does not produce: a newly made file would rather have 0644, so
        // 0604 afterwards must come from the old one.
        QCOMPARE(::chmod(QFile::encodeName(target), 0604), 0);
    }
    // The target is relative and counts from the folder of the link, not from the working
    // directory of the test.
    QCOMPARE(::symlink("real/page.html", QFile::encodeName(link)), 0);

    QCOMPARE(writeText(link, QStringLiteral("new")), WriteStatus::Ok);

    QVERIFY2(S_ISLNK(statOf(link, false).st_mode), "the link was replaced by a file");
    // symLinkTarget gives an absolute path even for a relative link, hence the comparison with the
    // full target path.
    QCOMPARE(QFile::symLinkTarget(link), target);
    QCOMPARE(readBytes(target), QByteArray("new"));
    if (targetExists)
        QCOMPARE(statOf(target).st_mode & 07777, mode_t(0604));
    // The folder of the target is the one listed, and in the dangling case it must now hold the
    // file that the write created.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("page.html")});
}

void TestFilesCore::writeRefusesWhatIsNoFile()
{
    // Renaming a file over a FIFO would replace the node; opening it would wait for a reader.
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo), 0600), 0);
    QCOMPARE(writeText(fifo, QStringLiteral("x")), WriteStatus::CannotCreate);
    QVERIFY(S_ISFIFO(statOf(fifo, false).st_mode));

    // A link to itself stays a link.
    const QString loop = dir.filePath(QStringLiteral("loop.html"));
    QCOMPARE(::symlink("loop.html", QFile::encodeName(loop)), 0);
    QCOMPARE(writeText(loop, QStringLiteral("x")), WriteStatus::CannotCreate);
    QVERIFY(S_ISLNK(statOf(loop, false).st_mode));

    // An existing folder is refused as a target, and missing parent folders are not created for
    // the file.
    QCOMPARE(writeText(dir.path(), QStringLiteral("x")), WriteStatus::CannotCreate);
    QCOMPARE(writeText(dir.filePath(QStringLiteral("no/such/folder/a.html")), QStringLiteral("x")),
             WriteStatus::CannotCreate);
}

void TestFilesCore::writeAsUnprivilegedUser_data()
{
    QTest::addColumn<mode_t>("folderMode");
    QTest::addColumn<QByteArray>("old"); // empty: no file yet
    QTest::addColumn<mode_t>("fileMode");
    QTest::addColumn<WriteStatus>("status");
    QTest::addColumn<QByteArray>("after");

    // The folder takes no new file, the file may be written: it is written in place.
    QTest::newRow("closed folder, writable file")
        << mode_t(0555) << QByteArray("old text") << mode_t(0644) << WriteStatus::Ok << QByteArray("new");
    QTest::newRow("closed folder, no file")
        << mode_t(0555) << QByteArray() << mode_t(0) << WriteStatus::CannotCreate << QByteArray("<unreadable>");
    // In a folder open to nobody a new file could be renamed over the old one whatever its mode;
    // the write must still respect that the file is read-only.
    QTest::newRow("read-only file")
        << mode_t(0755) << QByteArray("old text") << mode_t(0444) << WriteStatus::CannotCreate << QByteArray("old text");
    QTest::newRow("open folder, writable file")
        << mode_t(0755) << QByteArray("old text") << mode_t(0644) << WriteStatus::Ok << QByteArray("new");
}

void TestFilesCore::writeAsUnprivilegedUser()
{
    QFETCH(mode_t, folderMode);
    QFETCH(QByteArray, old);
    QFETCH(mode_t, fileMode);
    QFETCH(WriteStatus, status);
    QFETCH(QByteArray, after);
    if (::geteuid() != 0)
        QSKIP("switching to the user nobody for this needs root");

    QTemporaryDir dir;
    // Opens the outer folder so that nobody can reach the inner one, whose mode is what the row is
    // about.
    QCOMPARE(::chmod(QFile::encodeName(dir.path()), 0755), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    const QString path = folder + QStringLiteral("/page.html");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    if (!old.isEmpty()) {
        writeBytes(path, old);
        QCOMPARE(::chown(QFile::encodeName(path), kNobody, kNobody), 0);
        QCOMPARE(::chmod(QFile::encodeName(path), fileMode), 0);
    }
    QCOMPARE(::chown(QFile::encodeName(folder), kNobody, kNobody), 0);
    QCOMPARE(::chmod(QFile::encodeName(folder), folderMode), 0);
    // This is 0 where the row has no old file; the comparison below is made just for a closed
    // folder with a file in it.
    const ino_t before = statOf(path).st_ino;

    QCOMPARE(asNobody([&] { return writeText(path, QStringLiteral("new")); }), int(status));
    QCOMPARE(readBytes(path), after);
    // Nothing can be created in a folder with mode 0555, so the same inode confirms that the text
    // went into the existing file.
    if (folderMode == 0555 && !old.isEmpty())
        QCOMPARE(statOf(path).st_ino, before);
    QCOMPARE(::chmod(QFile::encodeName(folder), 0755), 0); // let QTemporaryDir clean up
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), old.isEmpty() ? 0 : 1);
}

// The folder is a small file system of its own that the user nobody may not create files in; the
// file in it is nobody's. The disk is filled until `room` bytes are left.
void TestFilesCore::writeInPlaceWithoutRoom_data()
{
    QTest::addColumn<qsizetype>("oldSize");
    QTest::addColumn<qsizetype>("newSize");
    QTest::addColumn<qsizetype>("room");
    QTest::addColumn<qsizetype>("sizeLimit"); // 0: none
    QTest::addColumn<WriteStatus>("status");

    constexpr qsizetype k = 1024;
    // The text grows by 600 KB with 200 KB left, so the write fails, and the test expects all 300
    // KB of the old text afterwards.
    QTest::newRow("longer text, full disk") << 300 * k << 900 * k << 200 * k << qsizetype(0) << WriteStatus::WriteFailed;
    // Only the growth needs room: 450 less 300 is 150 KB, which fits into the 200 KB left.
    QTest::newRow("longer text, room for it") << 300 * k << 450 * k << 200 * k << qsizetype(0) << WriteStatus::Ok;
    // The shorter text fits into the space that the file already occupies, so a full disk does not
    // stop it.
    QTest::newRow("shorter text, no room at all") << 300 * k << 100 * k << qsizetype(0) << qsizetype(0) << WriteStatus::Ok;
    // The disk has room for the extra 600 KB, but the finished file of 900 KB would pass the limit
    // of 600 KB, and the old text must survive that too.
    QTest::newRow("longer text past the file size limit")
        << 300 * k << 900 * k << 1024 * k << 600 * k << WriteStatus::WriteFailed;
}

void TestFilesCore::writeInPlaceWithoutRoom()
{
    QFETCH(qsizetype, oldSize);
    QFETCH(qsizetype, newSize);
    QFETCH(qsizetype, room);
    QFETCH(qsizetype, sizeLimit);
    QFETCH(WriteStatus, status);
    if (::geteuid() != 0)
        QSKIP("mounting a small file system and switching to the user nobody need root");
    const SmallDisk disk(SmallDisk::Tmpfs);
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot mount a 2 MB tmpfs (%1)").arg(disk.error())));

    const QByteArray old(oldSize, 'o');
    const QString path = disk.nobodysFile(old);
    QVERIFY(!path.isEmpty());
    struct statvfs space = {};
    QCOMPARE(::statvfs(QFile::encodeName(disk.folder()).constData(), &space), 0);
    // Counts the blocks open to ordinary users, in units of f_frsize. The old file is already on
    // the disk, so its space is not included.
    const qsizetype free = qsizetype(space.f_bavail) * qsizetype(space.f_frsize);
    // Keeps the size of the filler from going negative on a disk smaller than the row assumes.
    QVERIFY(free >= room);
    // With about 1748 KB free next to a 300 KB file, a row that leaves 200 KB gets a filler of
    // about 1548 KB.
    writeBytes(disk.folder() + QStringLiteral("/filler"), QByteArray(free - room, 'f'));

    const QByteArray text(newSize, 'n');
    QCOMPARE(asNobody([&] { return writePieces(path, text); }, sizeLimit), int(status));
    const QByteArray after = readBytes(path);
    QCOMPARE(after.size(), status == WriteStatus::Ok ? newSize : oldSize);
    // The size alone would not reveal a file that has the right length but is partly overwritten.
    QVERIFY(after == (status == WriteStatus::Ok ? text : old));
    QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("page.html")}));
}

void TestFilesCore::writeInPlaceWhereNoRoomCanBeReserved()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system and switching to the user nobody need root");
    const SmallDisk disk(SmallDisk::Ext2);
    if (!disk.error().isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot mount a 4 MB ext2 image (%1)").arg(disk.error())));

    // Without a reservation the write could stop part-way on a full disk: the old text is kept and
    // the user saves elsewhere.
    const QByteArray old(100 * 1024, 'o');
    const QString path = disk.nobodysFile(old);
    QVERIFY(!path.isEmpty());
    // The 200 KB would fit on this disk, so the refusal comes from the missing reservation and not
    // from lack of space. It is CannotCreate, not WriteFailed, and the old file stays untouched.
    QCOMPARE(asNobody([&] { return writePieces(path, QByteArray(200 * 1024, 'n')); }), int(WriteStatus::CannotCreate));
    QVERIFY(readBytes(path) == old);
    QCOMPARE(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
}

namespace {
// Does nothing when called; its address serves as the mark that the test looks for.
void markSignal(int) {}
} // namespace

void TestFilesCore::writeLeavesFileSizeSignalAlone()
{
    // The action is the process's, shared with every thread: a write that changed it for its own
    // time could restore it under another one's.
    struct sigaction mark = {};
    mark.sa_handler = markSignal;
    sigemptyset(&mark.sa_mask);
    struct sigaction before = {};
    // Installs the mark and keeps the previous action in `before` for putting back at the end.
    QCOMPARE(::sigaction(SIGXFSZ, &mark, &before), 0);
    // With a null new action sigaction only reports the current one, so asking does not disturb
    // what is being tested.
    const auto handler = [] {
        struct sigaction now = {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler;
    };
    QTemporaryDir dir;
    bool unchangedDuring = false;
    const WriteStatus status = DocumentFile::writeWith(dir.filePath(QStringLiteral("page.html")),
                                                       [&](const std::function<bool(QByteArrayView)> &write) {
                                                           // Asked inside the callback, while the write is
                                                           // under way; a change made and undone within
                                                           // writeWith would escape the check after it.
                                                           unchangedDuring = handler() == &markSignal;
                                                           return write("text");
                                                       });
    const bool unchangedAfter = handler() == &markSignal;
    ::sigaction(SIGXFSZ, &before, nullptr);
    // The checks wait until the old action is back, because one that fails leaves the function at
    // once and would leave the mark set for later tests.
    QCOMPARE(status, WriteStatus::Ok);
    QVERIFY(unchangedDuring);
    QVERIFY(unchangedAfter);
}

void TestFilesCore::nameThatIsNotUtf8_data()
{
    QTest::addColumn<bool>("existed");
    QTest::addColumn<bool>("throughALink");
    QTest::newRow("a new file") << false << false;
    QTest::newRow("over the old one") << true << false;
    QTest::newRow("through a link, which stays") << true << true;
}

// A name Qt cannot spell is read, and written as a whole new file, under its own bytes.
void TestFilesCore::nameThatIsNotUtf8()
{
    QFETCH(bool, existed);
    QFETCH(bool, throughALink);
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    // Byte E9 followed by a dot is not valid UTF-8. In names like this the character after a hex
    // escape must not be a hex digit, or the compiler would take it as part of the escape.
    const QByteArray raw = folder + "/caf\xe9.html";
    const QByteArray link = folder + "/liga\xe7\xe3o.html";
    if (existed) {
        // The file is made with the system call on the raw bytes, so that the starting state does
        // not depend on the name conversion under test.
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0640);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "velho", 5), ssize_t(5));
        ::close(fd);
    }
    // QTemporaryDir cannot remove what it cannot name.
    const auto removeNames = qScopeGuard([&] {
        ::unlink(raw.constData());
        ::unlink(link.constData());
    });
    if (throughALink)
        QCOMPARE(::symlink(raw.constData(), link.constData()), 0);
    // From here on the name is a QString from FileNames::decode, and reading and writing must both
    // get from it back to the same bytes.
    const QString path = FileNames::decode(throughALink ? link : raw);
    if (existed)
        QCOMPARE(readText(path).text, QStringLiteral("velho"));
    QCOMPARE(writeText(path, QStringLiteral("café novo")), WriteStatus::Ok);

    QFile written;
    const int fd = ::open(raw.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // AutoCloseHandle gives the descriptor to the QFile, which closes it; it was opened by its raw
    // name to prove where the text went.
    QVERIFY(written.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QCOMPARE(written.readAll(), QByteArray("caf\xe9 novo"));
    struct stat info = {};
    // lstat does not follow links, so this also shows that the raw name is a regular file and was
    // not itself turned into a link.
    QCOMPARE(::lstat(raw.constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    if (existed)
        QCOMPARE(info.st_mode & 0777, mode_t(0640));
    if (throughALink) {
        QCOMPARE(::lstat(link.constData(), &info), 0);
        QVERIFY(S_ISLNK(info.st_mode));
    }
    QCOMPARE(readText(path).text, QStringLiteral("café novo"));
    // Nothing else is left in the folder (QDir does not list a name it cannot spell).
    QList<QByteArray> names;
    DIR *listing = ::opendir(folder.constData());
    QVERIFY(listing);
    while (const dirent *entry = ::readdir(listing)) {
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names << QByteArray(entry->d_name);
    }
    ::closedir(listing);
    // readdir gives names in no particular order. The expected list needs no sorting, as "caf"
    // comes before "liga".
    std::sort(names.begin(), names.end());
    QList<QByteArray> expected{QByteArray("caf\xe9.html")};
    if (throughALink)
        expected << QByteArray("liga\xe7\xe3o.html");
    QCOMPARE(names, expected);
}

// Runs the tests under a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestFilesCore)
#include "tst_files_core.moc"
