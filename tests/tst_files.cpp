// New, Open, Save, Save As and Close through the real menu items and buttons, on real files.

#include "TestSupport.h"
#include "document/DocumentSession.h"

#include "dialogs/Fechar.h"
#include "dialogs/Novo.h"
#include "core/DocumentFile.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works the program's file commands through its real controls, in a temporary folder made anew for
// each test. A test writes its files, sets the memo's text, queues the answers that the scripted
// dialogs will give and activates a control; then it compares the recorded messages, the
// document's name, the memo and the bytes on disk. The main window and the dialogs are shared by
// the tests, so init() clears what the previous one left. In the tables "@" stands for the test's
// folder and this "-" for a cancelled dialog.
const QString kCancel = QStringLiteral("-");
// The user that owns the file and does the saving in the closed folder cases.
constexpr uid_t kNobody = 65534;

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file is told
// apart from an empty one. The tests also use the marker as the expected content of a file that
// must not exist.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed check in here marks the test as failed but returns from this helper only; the calling
// test goes on.
void writeBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

// The 255 bytes 1 to 255 (as a file holds them and as they come back saved), then a NUL and more.
QByteArray allBytes()
{
    QByteArray file;
    for (int byte = 1; byte < 256; ++byte)
        file += char(byte);
    // The length is given because the literal begins with a NUL, at which a plain conversion would
    // stop and add nothing.
    return file + QByteArray("\0tail", 5);
}

// What is expected after opening and saving allBytes(): the tail after the NUL is gone, and the
// single CR has become an LF because a file is saved with one style of break.
QByteArray allBytesSaved()
{
    QByteArray saved;
    for (int byte = 1; byte < 256; ++byte)
        saved += byte == '\n' || byte == '\r' ? QByteArray("\n") : QByteArray(1, char(byte)); // one LF, one CR: LF
    return saved;
}

// The number at the end makes the lines differ, so a lost, repeated or swapped line shows in a
// comparison.
QByteArray manyLines(const char *line, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += QByteArray(line) + QByteArray::number(i) + "\n";
    return text;
}

// The address space this process holds now, in bytes (VmSize), or 0 when it cannot be told.
qulonglong addressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line reads like "VmSize:   2000 kB": seven characters are cut, the first word of the
        // rest is the number, and 2000 times 1024 gives 2048000 bytes.
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

// A document of a couple of megabytes: larger than the small disk and the file size limit below.
QString largeDocument()
{
    // 98 letters and a CR LF make 100 characters, and 20000 such lines make 2,000,000 bytes once
    // saved.
    const QString line = QString(98, QLatin1Char('x')) + QStringLiteral("\r\n");
    return line.repeated(20000);
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void documentFileName_data();
    void documentFileName();
    void sameTextKeepsCaretAndSelection();
    void typedTextInTheDocumentsEncoding_data();
    void typedTextInTheDocumentsEncoding();
    void nulByteIsReported_data();
    void nulByteIsReported();
    void tooLargeLeavesDocument();
    void outOfMemoryLeavesDocument();
    void writeFailingPartWay_data();
    void writeFailingPartWay();
    void closePrompt_data();
    void closePrompt();
    void closePromptHasNoDefaultButton();
    void closePromptNoEndsProgram(); // last: it closes the main window

private:
    // "@name" is `name` in this test's folder.
    QString at(QString token) const { return token.replace(QLatin1Char('@'), m_dir->path() + QLatin1Char('/')); }
    // Fills a dialog's queue of answers in the order in which they will be given. A cancelled
    // dialog is an empty optional, which keeps it distinct from an empty name.
    void queue(std::deque<std::optional<QString>> &answers, const QStringList &tokens) const
    {
        for (const QString &token : tokens)
            answers.push_back(token == kCancel ? std::nullopt : std::optional<QString>(at(token)));
    }

    EditorFixture m_editor;
    // Refers into m_editor and so must be declared after it.
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
    // Held by pointer so that init() can replace the folder for each test; destroying it removes
    // the folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestFiles::init()
{
    m_dialogs.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The window outlives each test, so a name left by the previous one would make Save write
    // there instead of asking.
    FmHTML->session().forgetFileName();
    // A test that fails half way may leave these forms showing, and later tests check whether they
    // are visible.
    FmNovo->hide();
    FmFechar->hide();
}

void TestFiles::cleanup()
{
    m_dir.reset();
}

// The second column is what Save writes right after opening. It differs from the first where
// breaks are mixed, since a file is saved with one style throughout, and where a NUL ends the
// text.
void TestFiles::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");

    QTest::newRow("CR LF") << QByteArray("<p>a</p>\r\n<p>b</p>\r\n") << QByteArray("<p>a</p>\r\n<p>b</p>\r\n");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\nb\n");
    QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("a\rb");
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << QByteArray("a\n\nb"); // one of each: LF before CR
    // The explicit length keeps the bytes after the NUL in the input; the saved file ends before
    // it.
    QTest::newRow("NUL in the middle") << QByteArray("ab\0c\r\nd", 7) << QByteArray("ab");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("no final break") << QByteArray("a\r\n\r\nb") << QByteArray("a\r\n\r\nb");
    // One LF, one CR LF and one CR: the tie goes to CR LF, while between a single LF and a single
    // CR it goes to LF, as in the "LF CR" row.
    QTest::newRow("only breaks") << QByteArray("\n\r\n\r") << QByteArray("\r\n\r\n\r\n");
    QTest::newRow("all 256 byte values") << allBytes() << allBytesSaved();
    QTest::newRow("long, LF") << manyLines("linha ", 400) << manyLines("linha ", 400);
    // Two LF against one CR LF and one CR, so all four breaks are saved as LF.
    QTest::newRow("mostly LF") << QByteArray("a\nb\r\nc\nd\re") << QByteArray("a\nb\nc\nd\ne");

    // Every page in its own encoding, written back in it, byte order mark included.
    const QByteArray utf8 = "<meta charset=\"utf-8\">\r\n<p>a\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xC5\x9F \xF0\x9F\x98\x80</p>";
    QTest::newRow("UTF-8") << utf8 << utf8;
    QTest::newRow("UTF-8, LF") << QByteArray("\xC3\xA7\n") << QByteArray("\xC3\xA7\n");
    QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + utf8 << "\xEF\xBB\xBF" + utf8;
    // The text is empty, yet the mark must come back: the encoding is remembered apart from the
    // text.
    QTest::newRow("UTF-8 mark alone") << QByteArray("\xEF\xBB\xBF") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("ASCII declaring UTF-8") << QByteArray("<meta charset=utf-8>") << QByteArray("<meta charset=utf-8>");
    // After the mark come a "<", a Cyrillic letter, CR LF and a surrogate pair, 14 bytes in all.
    // The length is given because the zero bytes would end the literal early.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE<\0\x16\x04\r\0\n\0\x3D\xD8\0\xDE", 14)
                               << QByteArray("\xFF\xFE<\0\x16\x04\r\0\n\0\x3D\xD8\0\xDE", 14);
    QTest::newRow("UTF-16 BE, LF") << QByteArray("\xFE\xFF\0a\0\n", 6) << QByteArray("\xFE\xFF\0a\0\n", 6);
    // UTF-16 without a mark is saved without one, each break in its own style.
    const QByteArray unmarkedLE("<\0p\0>\0a\0\xE7\0\xE3\0o\0<\0/\0p\0>\0\n\0<\0b\0>\0", 30);
    QByteArray unmarkedBE = unmarkedLE;
    // Each character here has a zero high byte, so moving the data along by one byte swaps the
    // order: "<", 0, "p", 0 becomes 0, "<", 0, "p". Dropping the last zero keeps the length at 30.
    unmarkedBE.prepend('\0').chop(1);
    QTest::newRow("UTF-16 LE without a mark, LF") << unmarkedLE << unmarkedLE;
    QTest::newRow("UTF-16 BE without a mark, LF") << unmarkedBE << unmarkedBE;
    // A lone E9 is not valid UTF-8, so the declaration cannot be followed; the byte must still
    // come back unchanged.
    QTest::newRow("declares UTF-8, is not") << QByteArray("<meta charset=utf-8>\xE9") << QByteArray("<meta charset=utf-8>\xE9");
    // Longer than a read and than many chunks of the store, a sequence cut by every boundary.
    QByteArray large;
    // The line is 25 bytes long, an odd number, so boundaries at a power of two fall at a
    // different point of it each time and reach the inside of the longer sequences.
    while (large.size() < 3 * 1024 * 1024)
        large += "<p>a\xC3\xA7\xC3\xA3o \xD0\x96\xD0\xB6 \xF0\x9F\x98\x80</p>\r\n";
    QTest::newRow("3 MB of UTF-8") << large << large;
    QByteArray latin;
    // These letters would all fit in Windows-1252, but the page must be saved as the UTF-8 it came
    // in.
    while (latin.size() < 3 * 1024 * 1024)
        latin += "<p>a\xC3\xA7\xC3\xA3o</p>\r\n";
    QTest::newRow("3 MB of UTF-8 in Windows-1252's repertoire") << latin << latin;
}

void TestFiles::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    const QString path = at(QStringLiteral("@page.html"));
    writeBytes(path, file);

    // A long document scrolled to its end, with a selection: all of it goes.
    const QString before = QString::fromLatin1(manyLines("antes ", 300).replace("\n", "\r\n"));
    // Selects from position 10 to the end, so the zeros expected after opening cannot be left over
    // from an untouched memo.
    setDocument(before, 10, before.size());
    // Queued before the control is activated, since the dialog takes its answer while the command
    // runs.
    m_dialogs.openAnswers = {path};
    ACTIVATE("Abrir1");
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(FmHTML->DocumentFileName, path);
    QCOMPARE(memo()->selectionStart(), 0);
    QCOMPARE(memo()->selectionEnd(), 0);
    QCOMPARE(memo()->verticalScrollBar()->value(), 0);

    ACTIVATE("Salvar1");
    // Opening has named the document, so Save must not ask for a name.
    QCOMPARE(m_dialogs.savePrompts, QStringList());
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(readBytes(path), saved);
    // Hidden files are listed too, so a temporary or backup file left by the save would be
    // noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
}

// One row for each way a command may change the document's name. The prompts column holds the name
// that the save dialog was offered, empty when the document has none.
void TestFiles::documentFileName_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("answers"); // to the open or save dialog; "-" cancels
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("prompts"); // what each save dialog was offered
    QTest::addColumn<QString>("written");     // the file that holds the document afterwards
    QTest::addColumn<QString>("error");

    const QString old = QStringLiteral("@old.html");
    const QString page = QStringLiteral("@page.html");
    const QString fresh = QStringLiteral("@new.html");
    const QStringList none;

    // The tool bar's New drops the name at once and the menu's New keeps it. Both show FmNovo and
    // leave the text alone.
    QTest::newRow("toolbar New") << old << "BotNovo" << none << "" << none << "" << "";
    QTest::newRow("menu New") << old << "Novo1" << none << old << none << "" << "";
    QTest::newRow("Open") << old << "Abrir1" << QStringList{page} << page << none << "" << "";
    QTest::newRow("Open button") << "" << "BotAbrir" << QStringList{page} << page << none << "" << "";
    QTest::newRow("Open cancelled") << old << "Abrir1" << QStringList{kCancel} << old << none << "" << "";
    // An open that fails keeps the old name as well as the old text.
    QTest::newRow("Open a missing file") << old << "BotAbrir" << QStringList{"@missing.html"} << old << none << ""
                                         << "Cannot open file @missing.html";
    QTest::newRow("Open a folder") << old << "Abrir1" << QStringList{"@sub"} << old << none << ""
                                   << "Cannot open file @sub";
    QTest::newRow("Save with a name") << old << "Salvar1" << none << old << none << old << "";
    QTest::newRow("Save button with a name") << old << "BotSalvar" << none << old << none << old << "";
    // Cancelling is not an error: the name stays empty, no file is written and no message appears.
    QTest::newRow("Save without a name, cancelled") << "" << "Salvar1" << QStringList{kCancel} << "" << QStringList{""}
                                                    << "" << "";
    QTest::newRow("Save button without a name") << "" << "BotSalvar" << QStringList{fresh} << fresh
                                                << QStringList{""} << fresh << "";
    QTest::newRow("Save As cancelled") << old << "SalvarComo1" << QStringList{kCancel} << old << QStringList{old}
                                       << "" << "";
    QTest::newRow("Save As") << old << "SalvarComo1" << QStringList{fresh} << fresh << QStringList{old} << fresh << "";
    QTest::newRow("Save As over a file") << "" << "SalvarComo1" << QStringList{page} << page << QStringList{""}
                                         << page << "";
    // The new name is taken even though the file cannot be created, so the document is named after
    // a file that does not exist.
    QTest::newRow("Save As into a missing folder")
        << old << "SalvarComo1" << QStringList{"@no/new.html"} << "@no/new.html" << QStringList{old} << ""
        << "Cannot create file @no/new.html";
    QTest::newRow("Save to a folder") << "@sub" << "Salvar1" << none << "@sub" << none << "" << "Cannot create file @sub";
}

void TestFiles::documentFileName()
{
    QFETCH(QString, start);
    QFETCH(QString, control);
    QFETCH(QStringList, answers);
    QFETCH(QString, name);
    QFETCH(QStringList, prompts);
    QFETCH(QString, written);
    QFETCH(QString, error);

    const QString document = QString::fromUtf16(u"<p>documento</p>\r\nação €");
    // The text above in Windows-1252, where these letters and the euro sign take one byte each:
    // E7, E3 and 80.
    const QByteArray documentBytes("<p>documento</p>\r\na\xe7\xe3o \x80");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    writeBytes(at(QStringLiteral("@old.html")), "old");
    writeBytes(at(QStringLiteral("@page.html")), "page\n");
    setDocument(document);
    // An empty start has no "@" to replace, so it stays empty and the document has no name.
    FmHTML->session().nameFile(at(start));
    // A row has one list of answers; the control's name decides which dialog will get it.
    queue(control.contains(QLatin1String("Abrir")) ? m_dialogs.openAnswers : m_dialogs.saveAnswers, answers);

    QVERIFY2(activateControl(control), qPrintable(control));

    QCOMPARE(FmHTML->DocumentFileName, at(name));
    QCOMPARE(m_dialogs.errors, error.isEmpty() ? QStringList() : QStringList{at(error)});
    QStringList offered;
    for (const QString &prompt : prompts)
        offered << at(prompt);
    QCOMPARE(m_dialogs.savePrompts, offered);
    // An answer left in a queue means that a dialog the row counts on never appeared.
    QVERIFY2(m_dialogs.openAnswers.empty() && m_dialogs.saveAnswers.empty(), "a dialog was not shown");
    QCOMPARE(FmNovo->isVisible(), control.contains(QLatin1String("Novo")));

    // The text is replaced only when a file was chosen and could be opened; in the other rows the
    // memo must still hold the document.
    const bool opened = control.contains(QLatin1String("Abrir")) && error.isEmpty() && answers != QStringList{kCancel};
    // The file's LF arrives as CR LF, the break the memo uses whatever the file had.
    QCOMPARE(memo()->WholeText(), opened ? QStringLiteral("page\r\n") : document);
    const QString files[] = {QStringLiteral("@old.html"), QStringLiteral("@page.html"), QStringLiteral("@new.html")};
    const QByteArray contents[] = {"old", "page\n", "<unreadable>"};
    // All three files are compared and not just the target, so a save into the wrong file shows.
    // new.html starts out missing, hence the marker as its content.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(readBytes(at(files[i])), files[i] == written ? documentBytes : contents[i]);
}

void TestFiles::sameTextKeepsCaretAndSelection()
{
    // The file's LF breaks make the same text as the document's CR LF.
    const QString path = at(QStringLiteral("@page.html"));
    writeBytes(path, "<p>um</p>\n<p>dois</p>\n");
    // Selected backwards, from 15 to 6. A caret still at 6 afterwards shows that the direction was
    // kept too, whereas opening a different text puts caret and selection at 0.
    setDocument(QStringLiteral("<p>um</p>\r\n<p>dois</p>\r\n"), 15, 6);
    m_dialogs.openAnswers = {path};
    ACTIVATE("BotAbrir");
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(FmHTML->DocumentFileName, path);
    QCOMPARE(memo()->selectionStart(), 6);
    QCOMPARE(memo()->selectionEnd(), 15);
    QCOMPARE(memo()->caretPosition(), 6);
}

// An accented letter and an emoji are typed at the end of each file; the saved bytes show which
// encoding the document took from it.
void TestFiles::typedTextInTheDocumentsEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    // Windows-1252 has the accented letter, as E9, but not the emoji, which is written as the HTML
    // reference to its number: 1F600 is 128512.
    QTest::newRow("Windows-1252") << QByteArray("a\xE7") << QByteArray("a\xE7\xE9&#128512;");
    QTest::newRow("UTF-8") << QByteArray("a\xC3\xA7") << QByteArray("a\xC3\xA7\xC3\xA9\xF0\x9F\x98\x80");
    // Nothing but the declaration tells the encoding here, as ASCII bytes are the same in both.
    QTest::newRow("ASCII declaring UTF-8")
        << QByteArray("<meta charset=utf-8>") << QByteArray("<meta charset=utf-8>\xC3\xA9\xF0\x9F\x98\x80");
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") << QByteArray("\xEF\xBB\xBF\xC3\xA9\xF0\x9F\x98\x80");
    // The accented letter is E9 00 and the emoji the pair D83D DE00, low byte first: with the
    // mark, eight bytes.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE", 2) << QByteArray("\xFF\xFE\xE9\0\x3D\xD8\0\xDE", 8);
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF", 2) << QByteArray("\xFE\xFF\0\xE9\xD8\x3D\xDE\0", 8);
    const QByteArray unmarkedLE("<\0p\0>\0o\0k\0<\0/\0p\0>\0", 18);
    // The typed text follows in the same byte order, and no mark is added.
    QTest::newRow("UTF-16 LE without a mark") << unmarkedLE << unmarkedLE + QByteArray("\xE9\0\x3D\xD8\0\xDE", 6);
}

void TestFiles::typedTextInTheDocumentsEncoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    const QString path = at(QStringLiteral("@page.html"));
    writeBytes(path, file);
    m_dialogs.openAnswers = {path};
    ACTIVATE("Abrir1");
    QCOMPARE(m_dialogs.errors, QStringList());
    // An empty selection at the end puts the caret there, so the typed text follows what the file
    // held.
    memo()->select(int(memo()->length()), int(memo()->length()));
    for (const QString &typed : {QStringLiteral("\u00e9"), QStringLiteral("\U0001F600")}) {
        // Carries the text without a meaningful key code. The emoji is two UTF-16 units in a
        // single event and must not be split.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(memo(), &press);
    }
    ACTIVATE("Salvar1");
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(readBytes(path), saved);
}

void TestFiles::nulByteIsReported_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("warnings");

    // Builds the expected warning. The position counts the file's bytes from 1 and not the memo's
    // characters: in "a", LF, "b", NUL it is 4, although the memo holds four characters before it
    // because of the CR LF.
    const auto warning = [](int position) {
        return QStringList{QStringLiteral("O arquivo contém um byte nulo na posição %1; só o texto antes "
                                          "dele foi aberto. Salvar com o mesmo nome apagará o restante "
                                          "do arquivo.").arg(position)};
    };
    QTest::newRow("none") << QByteArray("a\nb") << QStringLiteral("a\r\nb") << QStringList();
    QTest::newRow("after a break") << QByteArray("a\nb\0c", 5) << QStringLiteral("a\r\nb") << warning(4);
    // Zero bytes of a UTF-16 page are halves of its characters; only the character U+0000 ends it.
    QTest::newRow("UTF-16 page") << QByteArray("\xff\xfe<\0h\0", 6) << QStringLiteral("<h") << QStringList();
    // The mark counts as well: two bytes for it and two for the "<" put U+0000 at the fifth byte.
    QTest::newRow("UTF-16 page, U+0000") << QByteArray("\xff\xfe<\0\0\0h\0", 8) << QStringLiteral("<") << warning(5);
    // The letter before the NUL takes two bytes, so the position is 3, not 2.
    QTest::newRow("UTF-8 page") << QByteArray("\xc3\xa7\0c", 4) << QStringLiteral("\u00e7") << warning(3);
    QTest::newRow("first byte") << QByteArray("\0abc", 4) << QString() << warning(1);
}

void TestFiles::nulByteIsReported()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QStringList, warnings);
    const QString path = at(QStringLiteral("@page.html"));
    writeBytes(path, file);
    setDocument(QStringLiteral("antes"));

    m_dialogs.openAnswers = {path};
    ACTIVATE("Abrir1");
    QCOMPARE(m_dialogs.errors, QStringList());
    // A NUL gives a warning and not an error: the file is opened up to it and the document takes
    // its name.
    QCOMPARE(m_dialogs.warnings, warnings);
    QCOMPARE(memo()->WholeText(), text);
    QCOMPARE(FmHTML->DocumentFileName, path);
}

void TestFiles::tooLargeLeavesDocument()
{
    const QString path = at(QStringLiteral("@huge.html"));
    // One byte over the limit, the smallest file that must be refused.
    writeBytes(path, QByteArray(DocumentFile::kTextLimit + 1, 'a'));
    const QString document = QStringLiteral("<p>texto</p>\r\n");
    // The text, this selection and the name set below must all survive the refusal.
    setDocument(document, 3, 7);
    FmHTML->session().nameFile(at(QStringLiteral("@old.html")));
    m_dialogs.openAnswers = {path};
    ACTIVATE("Abrir1");
    QCOMPARE(m_dialogs.errors, QStringList{QStringLiteral("Text exceeds memo capacity")});
    QCOMPARE(memo()->WholeText(), document);
    QCOMPARE(memo()->selectionStart(), 3);
    QCOMPARE(memo()->selectionEnd(), 7);
    QCOMPARE(FmHTML->DocumentFileName, at(QStringLiteral("@old.html")));
}

void TestFiles::outOfMemoryLeavesDocument()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer ends the program on an allocation that fails instead of failing it");
#endif
    // Large enough to be read in parts at once, and far larger than the memory left to the process.
    constexpr qsizetype kSize = qsizetype(160) * 1024 * 1024;
    const QString path = at(QStringLiteral("@large.html"));
    writeBytes(path, QByteArray("<p>a\xe7\xe3o \xe9 p\xe1gina de texto</p>\r\n").repeated(kSize / 27));
    const QString document = QStringLiteral("<p>texto</p>\r\n");
    setDocument(document, 3, 7);
    FmHTML->session().nameFile(at(QStringLiteral("@old.html")));
    m_dialogs.openAnswers = {path};
    // Measured after the file and the document are in place, so the limit is counted from what the
    // process holds just before the command.
    const qulonglong held = addressSpace();
    QVERIFY(held > 0);
    struct rlimit unlimited = {};
    QCOMPARE(::getrlimit(RLIMIT_AS, &unlimited), 0);
    struct rlimit limited = unlimited;
    // 48 MiB more is enough for the command and its message but not for a file of over 160 MiB.
    // Lowering just the soft limit lets the process raise it again afterwards.
    limited.rlim_cur = held + 48 * 1024 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_AS, &limited), 0);
    // The result is kept and checked later: a failing check returns at once, and here it would
    // leave the limit in force for the tests that follow.
    const bool ran = activateControl(QStringLiteral("Abrir1"));
    QCOMPARE(::setrlimit(RLIMIT_AS, &unlimited), 0);
    QVERIFY(ran);
    // Seeing exactly this one message shows that the failure was caught and reported, and did not
    // end the program.
    QCOMPARE(m_dialogs.errors, QStringList{DocumentFile::kOutOfMemoryMessage});
    QCOMPARE(memo()->WholeText(), document);
    QCOMPARE(memo()->selectionStart(), 3);
    QCOMPARE(memo()->selectionEnd(), 7);
    QCOMPARE(FmHTML->DocumentFileName, at(QStringLiteral("@old.html")));
}

void TestFiles::writeFailingPartWay_data()
{
    QTest::addColumn<bool>("fullDisk"); // else a file size limit
    QTest::addColumn<QString>("control");
    // A folder the user may not create files in: the file is written in place.
    QTest::addColumn<bool>("closedFolder");
    QTest::newRow("file size limit, Save") << false << "Salvar1" << false;
    QTest::newRow("full disk, Save As") << true << "SalvarComo1" << false;
    QTest::newRow("file size limit, Save, closed folder") << false << "Salvar1" << true;
    QTest::newRow("full disk, Save, closed folder") << true << "Salvar1" << true;
}

// Makes a save fail after part of the data is written, and expects the old file whole, the
// document unchanged and nothing left over in the folder. The steps have a fixed order: mount,
// write the old file, set the limit, give up root, save, then undo these before checking.
void TestFiles::writeFailingPartWay()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, control);
    QFETCH(bool, closedFolder);
    // Both changing the file's owner and switching the user need root.
    if (closedFolder && ::geteuid() != 0)
        QSKIP("saving as the user nobody needs root");

    const QString folder = at(QStringLiteral("@disk"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("disk")));
    // Unmounts when the test is left by whichever path, a failed check or a skip included, so that
    // it is done before cleanup() removes the folder.
    struct Unmount
    {
        QByteArray target;
        ~Unmount()
        {
            if (!target.isEmpty())
                ::umount(target.constData());
        }
    } unmount;
    if (fullDisk) {
        const QByteArray target = QFile::encodeName(folder);
        // 1 MB holds the old file but not the 2,000,000 bytes of the new one.
        if (::mount("tmpfs", target.constData(), "tmpfs", 0, "size=1m") != 0)
            QSKIP(qPrintable(QStringLiteral("cannot mount a 1 MB tmpfs to fill (%1); this needs root")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        // Set after the mount has succeeded; while it is empty the destructor does nothing.
        unmount.target = target;
    }
    const QString path = folder + QStringLiteral("/page.html");
    // 50 lines, 440 bytes in all, which fit on the small disk and under the size limit.
    const QByteArray old = manyLines("velho ", 50);
    writeBytes(path, old);

    const QString document = largeDocument();
    setDocument(document, 5, 9);
    // Save As gets its path from the dialog, whereas Save needs a document that already has a
    // name.
    if (control == QLatin1String("SalvarComo1"))
        m_dialogs.saveAnswers = {path};
    else
        FmHTML->session().nameFile(path);
    struct rlimit unlimited = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    if (!fullDisk) {
        struct rlimit limited = unlimited;
        // 65536 of the 2,000,000 bytes can be written, so the failure comes part way and not at
        // the start.
        limited.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    if (closedFolder) {
        // Root may create files anywhere; the user nobody may only write the file.
        QCOMPARE(::chmod(QFile::encodeName(m_dir->path()), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder), 0755), 0); // a tmpfs starts open to all
        // As the owner, the user may write this file, though not create another beside it.
        QCOMPARE(::chown(QFile::encodeName(path), kNobody, kNobody), 0);
        // Comes last, because the changes of mode and owner above need root. Only the effective
        // user changes, which is what allows the return to root below.
        QCOMPARE(::seteuid(kNobody), 0);
    }
    // SIGXFSZ, whose default action ends the process, is ignored by the start-up the fixture runs.
    const bool ran = activateControl(control);
    // Root is regained before anything is checked, for a failed check would leave the later tests
    // running as the other user. Without a closed folder the call is skipped and the value is
    // true.
    const bool root = !closedFolder || ::seteuid(0) == 0;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    QVERIFY(root);
    QVERIFY(ran);

    QCOMPARE(m_dialogs.errors, QStringList{QStringLiteral("Stream write error")});
    // Must hold for the closed folder too, where the file itself is overwritten and its old
    // content has to be put back.
    QCOMPARE(readBytes(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.html")});
    // The name stays after the failure, in the Save As row too, where the dialog gave it.
    QCOMPARE(FmHTML->DocumentFileName, path);
    QCOMPARE(memo()->WholeText(), document);
    QCOMPARE(memo()->selectionStart(), 5);
    QCOMPARE(memo()->selectionEnd(), 9);
}

// The ways out of the closing prompt that leave the main window open. BotFechar is absent because
// it ends the program.
void TestFiles::closePrompt_data()
{
    QTest::addColumn<QString>("button"); // "close box" for the frame's close box
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("answers");
    // Whether the prompt is still showing afterwards, which is expected just when the save fails.
    QTest::addColumn<bool>("stays");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("error");

    const QString old = QStringLiteral("@old.html");
    const QStringList none;
    QTest::newRow("Sim with a name") << "BotSalvar" << old << none << false << old << "";
    QTest::newRow("Sim, saved as") << "BotSalvar" << "" << QStringList{"@new.html"} << false << "@new.html" << "";
    // Cancelling the save dialog still closes the prompt, with nothing written and no error.
    QTest::newRow("Sim, dialog cancelled") << "BotSalvar" << "" << QStringList{kCancel} << false << "" << "";
    // The folder does not exist, so the save fails and the prompt remains for another choice.
    QTest::newRow("Sim, save fails") << "BotSalvar" << "@no/new.html" << none << true << ""
                                     << "Cannot create file @no/new.html";
    QTest::newRow("Cancelar") << "BotCancelar" << old << none << false << "" << "";
    QTest::newRow("close box") << "close box" << old << none << false << "" << "";
}

void TestFiles::closePrompt()
{
    QFETCH(QString, button);
    QFETCH(QString, start);
    QFETCH(QStringList, answers);
    QFETCH(bool, stays);
    QFETCH(QString, written);
    QFETCH(QString, error);

    writeBytes(at(QStringLiteral("@old.html")), "old");
    setDocument(QStringLiteral("<p>novo</p>"));
    FmHTML->session().nameFile(at(start));
    queue(m_dialogs.saveAnswers, answers);
    ACTIVATE("Fechar1");
    QVERIFY(FmFechar->isVisible());

    if (button == QLatin1String("close box"))
        FmFechar->close();
    else
        QTest::mouseClick(FmFechar->findChild<QPushButton *>(button), Qt::LeftButton);

    QCOMPARE(FmFechar->isVisible(), stays);
    QVERIFY(FmHTML->isVisible());
    QCOMPARE(m_dialogs.errors, error.isEmpty() ? QStringList() : QStringList{at(error)});
    // old.html starts as "old" and may change just in the row that saves to it.
    QCOMPARE(readBytes(at(QStringLiteral("@old.html"))), QByteArray(written == QLatin1String("@old.html") ? "<p>novo</p>" : "old"));
    if (written == QLatin1String("@new.html"))
        QCOMPARE(readBytes(at(written)), QByteArray("<p>novo</p>"));
    // The document stays in the memo in each case: closing the prompt does not clear it.
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>novo</p>"));
}

void TestFiles::closePromptHasNoDefaultButton()
{
    // Enter on a focused button presses none of them: it must not save nor end the program.
    writeBytes(at(QStringLiteral("@old.html")), "old");
    setDocument(QStringLiteral("<p>novo</p>"));
    FmHTML->session().nameFile(at(QStringLiteral("@old.html")));
    ACTIVATE("Fechar1");
    // The same prompt serves for the three buttons, so it must survive each key press for the next
    // one to mean anything.
    for (const char *name : {"BotSalvar", "BotFechar", "BotCancelar"}) {
        auto *button = FmFechar->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY(button);
        // Focus is given explicitly, since a focused button is the one an automatic default would
        // press.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QVERIFY2(FmFechar->isVisible(), name);
        QVERIFY2(FmHTML->isVisible(), name);
    }
    QCOMPARE(readBytes(at(QStringLiteral("@old.html"))), QByteArray("old"));
}

void TestFiles::closePromptNoEndsProgram()
{
    writeBytes(at(QStringLiteral("@old.html")), "old");
    // Differs from the file's content, so a save that should not happen would show in the bytes.
    setDocument(QStringLiteral("<p>mudado</p>"));
    FmHTML->session().nameFile(at(QStringLiteral("@old.html")));
    ACTIVATE("Fechar1");
    QTest::mouseClick(FmFechar->findChild<QPushButton *>(QStringLiteral("BotFechar")), Qt::LeftButton);
    // Hidden, the main window counts as closed; the checks below show that nothing was saved or
    // asked on the way.
    QVERIFY(!FmHTML->isVisible());
    QCOMPARE(readBytes(at(QStringLiteral("@old.html"))), QByteArray("old"));
    QCOMPARE(m_dialogs.savePrompts, QStringList());
}

// Supplies a QApplication, which the real windows and controls need.
QTEST_MAIN(TestFiles)
#include "tst_files.moc"
