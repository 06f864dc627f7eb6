// The document session without a window: every reading of a file checks and tells the same, a
// reload is one undo step, and a save tells its outcome and never takes its own write for another
// program's.

#include "BareSession.h"
#include "RecoveryFixtures.h"
#include "core/linux/ProcessSignals.h"
#include "document/DocumentRecovery.h"
#include "document/DocumentSession.h"
#include "document/FileWatch.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Status = DocumentSession::Status;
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

// The three readings of a file, by name: "open" opens `path`; "reload" and "reopen" (in
// Windows-1252) read again the file the document came from, which is `path`.
DocumentSession::Outcome runReading(DocumentSession &session, const QString &reading, const QString &path)
{
    if (reading == QLatin1String("open"))
        return session.open(path);
    if (reading == QLatin1String("reload"))
        return session.reload();
    return session.reopen(Encoding::Windows1252);
}

constexpr uid_t kNobody = 65534;

// Runs `scenario` as a user for whom the folder's mode counts: itself when it is not root, else in
// a child process switched to the user nobody. The scenario's answer, 0 when all went as it should.
int runUnprivileged(const std::function<int()> &scenario)
{
    if (::geteuid() != 0)
        return scenario();
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(100);
        ::_exit(scenario());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The kilobytes of `path`'s mapped pages in this program's memory, the file having lost its name
// (another file renamed over it); -1 when no such file is mapped.
qsizetype residentKbOfReplacedFile(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QFile::encodeName(path) + " (deleted)";
    const QRegularExpression field(QStringLiteral("^[A-Za-z_]+:")); // a mapping's own lines; others begin one
    bool inMapping = false;
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        line = line.trimmed();
        if (!field.match(QString::fromLatin1(line)).hasMatch())
            inMapping = line.endsWith(name);
        else if (inMapping && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestDocumentSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyReadingTellsTheNulByte_data();
    void everyReadingTellsTheNulByte();
    void aFileThatCannotBeReadLeavesTheDocument_data();
    void aFileThatCannotBeReadLeavesTheDocument();
    void reloadIsOneUndoStep();
    void undoOfAReloadBringsTheEncodingBack();
    void reloadOfTheSameTextKeepsTheUndoSteps();
    void theTextAReloadReplacesLeavesMemory();
    void reopenRefusesBytesNotValidInTheEncoding();
    void saveTellsItsOutcome();
    void saveAsksBeforeReplacingAnotherVersion();
    void aFailedWriteInPlaceIsNoOtherProgramsChange();
    void aCopyRecordsTheVersionTheDocumentCameFrom();
    void aRecoveredDocumentAsksBeforeReplacingAnotherVersion_data();
    void aRecoveredDocumentAsksBeforeReplacingAnotherVersion();
    void twoRecoveredInstancesOfOneFile();

private:
    [[nodiscard]] QString at(const QString &name) const { return m_bare->dir.filePath(name); }

    std::unique_ptr<BareSession> m_bare;
    BareDocumentArea *m_area = nullptr;
    DocumentSession *m_session = nullptr;
};

void TestDocumentSession::init()
{
    m_bare = std::make_unique<BareSession>();
    QVERIFY(m_bare->ready);
    m_area = &m_bare->area;
    m_session = &m_bare->session;
    QObject::connect(&m_area->document, &editor::TextDocument::contentsChange, m_session,
                     &DocumentSession::documentChanged);
}

void TestDocumentSession::cleanup()
{
    m_session = nullptr;
    m_area = nullptr;
    m_bare.reset();
}

// One row for each reading runReading knows.
static void addReadings()
{
    QTest::addColumn<QString>("reading");
    QTest::newRow("open") << "open";
    QTest::newRow("reload") << "reload";
    QTest::newRow("reopen") << "reopen";
}

void TestDocumentSession::everyReadingTellsTheNulByte_data()
{
    addReadings();
}

void TestDocumentSession::everyReadingTellsTheNulByte()
{
    QFETCH(QString, reading);
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>antes</p>"));
    QVERIFY(m_session->open(path).done());
    QVERIFY(writeBytes(path, QByteArray("ab\0cd", 5)));

    const DocumentSession::Outcome outcome = runReading(*m_session, reading, path);

    QCOMPARE(outcome.status, Status::Done);
    QCOMPARE(outcome.nulPosition, qsizetype(3));
    QCOMPARE(outcome.path, path);
    QCOMPARE(m_area->text(), QStringLiteral("ab"));
    QCOMPARE(m_session->fileName(), path);
    QVERIFY(!m_area->isModified());
}

void TestDocumentSession::aFileThatCannotBeReadLeavesTheDocument_data()
{
    addReadings();
}

void TestDocumentSession::aFileThatCannotBeReadLeavesTheDocument()
{
    QFETCH(QString, reading);
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>antes</p>"));
    QVERIFY(m_session->open(path).done());
    QVERIFY(QFile::remove(path));
    const QString missing = reading == QLatin1String("open") ? at(QStringLiteral("outro.html")) : path;

    const DocumentSession::Outcome outcome = runReading(*m_session, reading, missing);

    QCOMPARE(outcome.status, Status::CannotOpen);
    QCOMPARE(outcome.path, missing);
    QCOMPARE(m_area->text(), QStringLiteral("<p>antes</p>"));
    QCOMPARE(m_session->fileName(), path);
}

void TestDocumentSession::reloadIsOneUndoStep()
{
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>um</p>\r\n<p>dois</p>"));
    QVERIFY(m_session->open(path).done());
    m_area->setCaret(12);
    QVERIFY(writeBytes(path, "<p>outro</p>\n"));

    QVERIFY(m_session->reload().done());
    QCOMPARE(m_area->text(), QStringLiteral("<p>outro</p>\r\n"));
    QVERIFY(!m_area->isModified());
    QCOMPARE(m_area->caret(), qsizetype(12));

    QVERIFY(m_area->document.undo());
    QCOMPARE(m_area->text(), QStringLiteral("<p>um</p>\r\n<p>dois</p>"));
    QVERIFY(m_area->isModified()); // the file holds the other text now
    QVERIFY(!m_area->document.canUndo());
    QVERIFY(m_area->document.redo());
    QCOMPARE(m_area->text(), QStringLiteral("<p>outro</p>\r\n"));
    QVERIFY(!m_area->isModified());
}

// A page read where it lies in the file keeps its text there when another program's version is
// read over it: the undo step holds the old file's pages, which leave the program's memory before
// the new text comes in, so that the two are never both held; undo reads them back from the file.
void TestDocumentSession::theTextAReloadReplacesLeavesMemory()
{
    QByteArray old;
    for (int line = 0; old.size() < 9 * 1024 * 1024; ++line)
        old += "<p>Linha " + QByteArray::number(line) + " de uma p\xe1gina com a\xe7\xe3o.</p>\r\n";
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, old));
    QVERIFY(m_session->open(path).done());
    const QString other = at(QStringLiteral("other.html"));
    QVERIFY(writeBytes(other, "<p>outra</p>\r\n"));
    QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    QVERIFY(residentKbOfReplacedFile(path) > 8 * 1024); // read in place, and every page of it read

    QVERIFY(m_session->reload().done());
    QCOMPARE(m_area->text(), QStringLiteral("<p>outra</p>\r\n"));
    QCOMPARE(residentKbOfReplacedFile(path), qsizetype(0));
    QVERIFY(m_area->document.undo());
    QCOMPARE(m_area->text(), QString::fromLatin1(old));
}

// The encoding goes with the text it came with: after an undo the old text is written, and let in,
// as its own file was, not in the encoding the other program chose.
void TestDocumentSession::undoOfAReloadBringsTheEncodingBack()
{
    using Encoding = TextEncoding::Encoding;
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>caf\xe9</p>"));
    QVERIFY(m_session->open(path).done());
    QCOMPARE(m_area->encoding(), Encoding::Windows1252);
    QVERIFY(writeBytes(path, "<p>caf\xc3\xa9 \xc5\x9f</p>")); // written again in UTF-8
    QVERIFY(m_session->reload().done());
    QCOMPARE(m_area->encoding(), Encoding::Utf8);

    QVERIFY(m_area->document.undo());
    QCOMPARE(m_area->text(), QStringLiteral("<p>caf\u00e9</p>"));
    QCOMPARE(m_area->encoding(), Encoding::Windows1252);
    QCOMPARE(m_area->document.admitted(QStringLiteral("\u015f")), QStringLiteral("&#351;"));
    QVERIFY(m_area->document.redo());
    QCOMPARE(m_area->text(), QStringLiteral("<p>caf\u00e9 \u015f</p>"));
    QCOMPARE(m_area->encoding(), Encoding::Utf8);
}

void TestDocumentSession::reloadOfTheSameTextKeepsTheUndoSteps()
{
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>um</p>"));
    QVERIFY(m_session->open(path).done());
    m_area->document.edit(0, 0, QStringLiteral("x"), editor::UndoStep::Kind::Command, 0, 0, 1, 1);
    QVERIFY(writeBytes(path, "x<p>um</p>")); // another program wrote what the document holds

    QVERIFY(m_session->reload().done());
    QVERIFY(!m_area->isModified());
    QVERIFY(m_area->document.undo());
    QCOMPARE(m_area->text(), QStringLiteral("<p>um</p>"));
    QVERIFY(!m_area->document.canUndo());
}

void TestDocumentSession::reopenRefusesBytesNotValidInTheEncoding()
{
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "caf\xe9"));
    QVERIFY(m_session->open(path).done());
    QCOMPARE(m_area->encoding(), Encoding::Windows1252);

    const DocumentSession::Outcome outcome = m_session->reopen(Encoding::Utf8);
    QCOMPARE(outcome.status, Status::NotValid);
    QCOMPARE(outcome.encoding, Encoding::Utf8);
    QCOMPARE(m_area->text(), QStringLiteral("café"));
    QCOMPARE(m_area->encoding(), Encoding::Windows1252);

    QVERIFY(writeBytes(path, "caf\xc3\xa9"));
    const DocumentSession::Outcome valid = m_session->reopen(Encoding::Utf8);
    QCOMPARE(valid.status, Status::Done);
    QCOMPARE(m_area->text(), QStringLiteral("café"));
    QCOMPARE(m_area->encoding(), Encoding::Utf8);
    QVERIFY(!m_area->isModified());
}

void TestDocumentSession::saveTellsItsOutcome()
{
    m_area->document.edit(0, 0, QStringLiteral("<p>novo</p>"), editor::UndoStep::Kind::Command, 0, 0, 0, 0);
    const QString missingFolder = at(QStringLiteral("nenhuma/page.html"));
    m_session->nameFile(missingFolder);
    const auto never = [] { return false; };

    const DocumentSession::Outcome failed = m_session->save(never);
    QCOMPARE(failed.status, Status::CannotCreate);
    QCOMPARE(failed.path, missingFolder);
    QCOMPARE(m_session->fileName(), missingFolder); // the name chosen stays
    QVERIFY(m_area->isModified());

    const QString path = at(QStringLiteral("page.html"));
    m_session->nameFile(path);
    QCOMPARE(m_session->save(never).status, Status::Done);
    QCOMPARE(readBytes(path), QByteArray("<p>novo</p>"));
    QVERIFY(!m_area->isModified());
}

void TestDocumentSession::saveAsksBeforeReplacingAnotherVersion()
{
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>um</p>"));
    QVERIFY(m_session->open(path).done());
    m_area->document.edit(0, 0, QStringLiteral("x"), editor::UndoStep::Kind::Command, 0, 0, 1, 1);
    QVERIFY(writeBytes(path, "<p>do outro programa</p>"));
    int asked = 0;

    QCOMPARE(m_session->save([&asked] { return ++asked, false; }).status, Status::KeptOtherVersion);
    QCOMPARE(asked, 1);
    QCOMPARE(readBytes(path), QByteArray("<p>do outro programa</p>"));
    QVERIFY(m_area->isModified());

    QCOMPARE(m_session->save([&asked] { return ++asked, true; }).status, Status::Done);
    QCOMPARE(asked, 2);
    QCOMPARE(readBytes(path), QByteArray("x<p>um</p>"));
    QCOMPARE(m_session->save([&asked] { return ++asked, true; }).status, Status::Done);
    QCOMPARE(asked, 2); // our own version is replaced unasked
}

// Where no new file may be made the file is written in place. Whatever a failed write leaves there
// (the writer now leaves the file as it was; it once left it cut) is ours, no other program's
// change: nothing is offered to be read again (which would replace the document and drop its
// recovery copy) and the next save asks nothing.
void TestDocumentSession::aFailedWriteInPlaceIsNoOtherProgramsChange()
{
    QCOMPARE(::chmod(QFile::encodeName(m_bare->dir.path()), 0755), 0);
    const QString folder = at(QStringLiteral("fixed"));
    QVERIFY(QDir(m_bare->dir.path()).mkdir(QStringLiteral("fixed")));
    const QString path = folder + QStringLiteral("/page.html");
    QVERIFY(writeBytes(path, "<p>velho</p>"));
    if (::geteuid() == 0) {
        QCOMPARE(::chown(QFile::encodeName(path), kNobody, kNobody), 0);
        QCOMPARE(::chown(QFile::encodeName(folder), kNobody, kNobody), 0);
    }
    QVERIFY(m_session->open(path).done());
    const QString document = QString(200 * 1024, QLatin1Char('a'));
    m_area->document.edit(0, m_area->store().size(), document, editor::UndoStep::Kind::Command, 0, 0, 0, 0);
    m_session->recovery().flush();
    QVERIFY(QFile::exists(m_session->recovery().store().ownPath()));
    QCOMPARE(::chmod(QFile::encodeName(folder), 0555), 0);

    const int answer = runUnprivileged([&] {
        ProcessSignals::ignoreFileSizeLimit(); // as the program does at start
        rlimit unlimited = {};
        if (::getrlimit(RLIMIT_FSIZE, &unlimited) != 0)
            return 1;
        rlimit limited = unlimited;
        limited.rlim_cur = 64 * 1024;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
            return 2;
        int asked = 0;
        const Status failed = m_session->save([&asked] { return ++asked, true; }).status;
        if (::setrlimit(RLIMIT_FSIZE, &unlimited) != 0)
            return 3;
        if (failed != Status::WriteFailed)
            return 4;
        if (m_session->fileWatch().takeChange() != FileWatch::Change::None)
            return 5; // our own write taken for another program's change
        if (!m_area->isModified())
            return 6;
        if (m_session->save([&asked] { return ++asked, true; }).status != Status::Done)
            return 7;
        return asked == 0 ? 0 : 8;
    });
    QCOMPARE(::chmod(QFile::encodeName(folder), 0755), 0);

    QCOMPARE(answer, 0);
    QCOMPARE(readBytes(path), document.toLatin1());
}

void TestDocumentSession::aCopyRecordsTheVersionTheDocumentCameFrom()
{
    const QString path = at(QStringLiteral("page.html"));
    QVERIFY(writeBytes(path, "<p>um</p>"));
    QVERIFY(m_session->open(path).done());
    const std::optional<FileWatch::Identity> opened = FileWatch::identityOf(path);
    QVERIFY(opened);
    m_area->document.edit(0, 0, QStringLiteral("x"), editor::UndoStep::Kind::Command, 0, 0, 1, 1);
    m_session->recovery().flush();

    const std::optional<RecoveryCopy::Content> copy =
        RecoveryCopy::parse(readBytes(m_session->recovery().store().ownPath()));
    QVERIFY(copy);
    QCOMPARE(copy->fileName, path);
    QVERIFY(copy->fileIdentity);
    QCOMPARE(copy->fileIdentity->size, opened->size);
    QCOMPARE(copy->fileIdentity->modifiedNs, opened->modifiedNs);
    QCOMPARE(copy->fileIdentity->inode, opened->inode);
}

// A copy of a.html is recovered; what became of a.html since the copy was taken decides whether
// Save asks first ("&Não": the file is kept). recorded: the copy holds the file's identity (copies
// of the format before do not, and are saved as before, unasked).
void TestDocumentSession::aRecoveredDocumentAsksBeforeReplacingAnotherVersion_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("since");
    QTest::addColumn<int>("asked");
    QTest::newRow("untouched") << true << "nothing" << 0;
    QTest::newRow("written by another program") << true << "written" << 1;
    QTest::newRow("replaced by a rename") << true << "renamed" << 1;
    QTest::newRow("deleted: written again") << true << "deleted" << 0;
    QTest::newRow("an older copy, written") << false << "written" << 0;
}

void TestDocumentSession::aRecoveredDocumentAsksBeforeReplacingAnotherVersion()
{
    QFETCH(bool, recorded);
    QFETCH(QString, since);
    QFETCH(int, asked);
    const QString path = at(QStringLiteral("a.html"));
    QVERIFY(writeBytes(path, "<p>aberto</p>"));
    const std::optional<FileWatch::Identity> opened = FileWatch::identityOf(path);
    QVERIFY(opened);
    std::optional<RecoveryCopy::FileIdentity> identity;
    if (recorded)
        identity = RecoveryCopy::FileIdentity{opened->size, opened->modifiedNs, opened->inode};
    const RecoveryCopy::Content content{QStringLiteral("<p>recuperado</p>"), path, Encoding::Windows1252, identity};
    QVERIFY(RecoveryFixtures::plantCopy(at(QStringLiteral("recovery")), QStringLiteral("morta"), content, 60));
    QTest::qWait(20); // a later write gets another modification time
    const QByteArray theirs = "<p>de outro programa</p>";
    if (since == QLatin1String("written")) {
        QVERIFY(writeBytes(path, theirs));
    } else if (since == QLatin1String("renamed")) {
        QVERIFY(writeBytes(path + QStringLiteral(".new"), theirs));
        QCOMPARE(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()), 0);
    } else if (since == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(path));
    }
    const QByteArray before = readBytes(path);

    QVERIFY(m_session->offerCopies([](const QString &) { return std::optional<bool>(true); }, [](const QString &) {}));
    QCOMPARE(m_area->text(), QStringLiteral("<p>recuperado</p>"));
    QCOMPARE(m_session->fileName(), path);
    QCOMPARE(m_session->fileWatch().takeChange(), FileWatch::Change::None); // recovering asks nothing more
    int questions = 0;
    const Status first = m_session->save([&questions] { return ++questions, false; }).status;

    QCOMPARE(questions, asked);
    if (asked) {
        QCOMPARE(first, Status::KeptOtherVersion);
        QCOMPARE(readBytes(path), before);
        QCOMPARE(m_session->save([&questions] { return ++questions, true; }).status, Status::Done);
    } else {
        QCOMPARE(first, Status::Done);
    }
    QCOMPARE(readBytes(path), QByteArray("<p>recuperado</p>"));
}

// Two instances ended with a copy of the same file each; recovered in two new ones, the second
// to save asks before it replaces what the first saved.
void TestDocumentSession::twoRecoveredInstancesOfOneFile()
{
    const QString path = at(QStringLiteral("a.html"));
    QVERIFY(writeBytes(path, "<p>aberto</p>"));
    const std::optional<FileWatch::Identity> opened = FileWatch::identityOf(path);
    QVERIFY(opened);
    const RecoveryCopy::FileIdentity identity{opened->size, opened->modifiedNs, opened->inode};
    const QString folder = at(QStringLiteral("recovery"));
    QVERIFY(RecoveryFixtures::plantCopy(folder, QStringLiteral("um"),
                                        {QStringLiteral("<p>um</p>"), path, Encoding::Windows1252, identity}, 60));
    QVERIFY(RecoveryFixtures::plantCopy(folder, QStringLiteral("dois"),
                                        {QStringLiteral("<p>dois</p>"), path, Encoding::Windows1252, identity}, 120));
    BareDocumentArea otherArea;
    DocumentSession other(otherArea, folder);
    const auto yes = [](const QString &) { return std::optional<bool>(true); };
    const auto quiet = [](const QString &) {};

    QVERIFY(m_session->offerCopies(yes, quiet));
    QVERIFY(other.offerCopies(yes, quiet));
    QCOMPARE(m_area->text(), QStringLiteral("<p>um</p>"));
    QCOMPARE(otherArea.text(), QStringLiteral("<p>dois</p>"));
    QTest::qWait(20); // the first save gets another modification time
    int questions = 0;
    QCOMPARE(m_session->save([&questions] { return ++questions, true; }).status, Status::Done);
    QCOMPARE(questions, 0);
    QCOMPARE(other.save([&questions] { return ++questions, false; }).status, Status::KeptOtherVersion);
    QCOMPARE(questions, 1);
    QCOMPARE(readBytes(path), QByteArray("<p>um</p>"));
}

QTEST_GUILESS_MAIN(TestDocumentSession)
#include "tst_document_session.moc"
