// The command line: which file it names, how that file is opened at start, after the recovery
// question, and the start with the colouring off.

#include "RecoveryFixtures.h"
#include "document/DocumentSession.h"
#include "TestSupport.h"

#include "mainwindow/CommandLine.h"
#include "document/DocumentRecovery.h"
#include "mainwindow/FindCommands.h"
#include "mainwindow/HtmlColouring.h"

#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

using namespace RecoveryFixtures;

// Checks the command line from parsing to its effect on a running editor. Two data-driven tests
// pass argument lists to startArguments and compare the resulting file name and colouring flag,
// while the others call openAtStart and applyOptions on the real form and look at its text, name,
// dialogs and colouring. The tests share one editor, started once, so init empties it before each
// data row. Scripted dialogs supply the answers and record what was shown.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_editor.stop(); }
    void init();

    void fileArgument_data();
    void fileArgument();
    void openAtStart_data();
    void openAtStart();
    void colouringOption_data();
    void colouringOption();
    void startedWithoutColouring();

private:
    // Lies below the directory given as XDG_STATE_HOME, so copies planted here are found by the
    // editor and the user's own state is not touched.
    QString folder() const { return m_state.path() + QStringLiteral("/orvelhtml"); }

    QTemporaryDir m_state;
    QTemporaryDir m_files;
    EditorFixture m_editor;
    // A reference into m_editor, which therefore has to be declared before it.
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
};

// Runs once, before any test. The environment variable is set before the editor starts, so that
// the editor already sees the temporary state directory.
void TestCommandLine::initTestCase()
{
    QVERIFY(m_state.isValid());
    QVERIFY(m_files.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
    m_editor.start();
}

void TestCommandLine::init()
{
    memo()->ClearLines();
    FmHTML->session().forgetFileName();
    FmHTML->recovery().documentStored();
    QDir(folder()).removeRecursively();
    m_dialogs.reset();
}

void TestCommandLine::fileArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    // An empty string means a valid start that names no file; no value means the arguments are
    // refused.
    QTest::addColumn<std::optional<QString>>("file"); // "@" stands for the current folder

    QTest::newRow("none") << QStringList{"orvelhtml"} << std::optional<QString>(QString());
    QTest::newRow("relative") << QStringList{"orvelhtml", "pagina.html"} << std::optional<QString>("@/pagina.html");
    QTest::newRow("absolute") << QStringList{"orvelhtml", "/tmp/x/a.html"} << std::optional<QString>("/tmp/x/a.html");
    QTest::newRow("several: the first") << QStringList{"orvelhtml", "/a/1.html", "/b/2.html"}
                                        << std::optional<QString>("/a/1.html");
    QTest::newRow("file address") << QStringList{"orvelhtml", "file:///tmp/uma%20p%C3%A1gina.html"}
                                  << std::optional<QString>(QStringLiteral("/tmp/uma página.html"));
    QTest::newRow("a name like an option, after --") << QStringList{"orvelhtml", "--", "-x.html"}
                                                      << std::optional<QString>("@/-x.html");
    QTest::newRow("unknown option") << QStringList{"orvelhtml", "--abrir", "a.html"} << std::optional<QString>();
}

void TestCommandLine::fileArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(std::optional<QString>, file);
    QString errors;
    const std::optional<CommandLine::Start> start = CommandLine::startArguments(arguments, &errors);
    // Keeps a refusal apart from an empty file name: "--abrir" gives no value, while the program
    // name alone gives an empty string.
    const std::optional<QString> found = start ? std::optional<QString>(start->file) : std::nullopt;
    if (file)
        file->replace(QLatin1Char('@'), QDir::currentPath());
    QCOMPARE(found, file);
    // Error text must be present exactly when the arguments are refused.
    QCOMPARE(errors.isEmpty(), file.has_value());
}

// copy: a recovery copy of an ended session waits ("" for none); answer: to the recovery question.
void TestCommandLine::openAtStart_data()
{
    QTest::addColumn<QString>("file"); // in the test's folder; "a.html" exists
    QTest::addColumn<QString>("copy");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name"); // "@" for the test's folder
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("informations");

    QTest::newRow("no file") << "" << "" << false << "" << "" << QStringList() << 0;
    // The file is written with a bare \n, but the editor's whole text is expected with \r\n
    // between lines.
    QTest::newRow("a file") << "a.html" << "" << false << "<p>arquivo</p>\r\nfim" << "@a.html" << QStringList() << 0;
    QTest::newRow("a missing file") << "nada.html" << "" << false << "" << ""
                                    << QStringList{"Cannot open file @nada.html"} << 0;
    QTest::newRow("a folder") << "pasta" << "" << false << "" << "" << QStringList{"Cannot open file @pasta"} << 0;
    // The recovered document keeps its own name, velho.html, and a.html is not loaded over it; one
    // information message tells the user about the waiting file.
    QTest::newRow("recovered: the file waits") << "a.html" << "recuperado" << true << "recuperado" << "@velho.html"
                                               << QStringList() << 1;
    QTest::newRow("recovery declined: the file opens") << "a.html" << "recuperado" << false << "<p>arquivo</p>\r\nfim"
                                                       << "@a.html" << QStringList() << 0;
}

void TestCommandLine::openAtStart()
{
    QFETCH(QString, file);
    QFETCH(QString, copy);
    QFETCH(bool, answer);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QStringList, errors);
    QFETCH(int, informations);

    const QString at = m_files.path() + QLatin1Char('/');
    QVERIFY(writeFile(at + QStringLiteral("a.html"), "<p>arquivo</p>\nfim"));
    QVERIFY(QDir(at).mkpath(QStringLiteral("pasta")));
    if (!copy.isEmpty()) {
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(plantCopy(folder(), QStringLiteral("dead"), {copy, at + QStringLiteral("velho.html")}, 60));
    }
    // Set even for rows without a copy; the count of questions below shows whether it was used.
    m_dialogs.askAnswers = {answer};

    // An empty name is passed on as empty. Joined to the prefix it would name the test's folder
    // itself, and opening a folder is an error.
    CommandLine::openAtStart(*FmHTML, file.isEmpty() ? QString() : at + file);

    QCOMPARE(m_dialogs.questions.size(), copy.isEmpty() ? 0 : 1);
    QCOMPARE(memo()->WholeText(), text);
    QCOMPARE(FmHTML->DocumentFileName, QString(name).replace(QLatin1Char('@'), at));
    for (QString &error : errors)
        error.replace(QLatin1Char('@'), at);
    // Compares the whole list, so an unexpected extra error fails as much as a missing one.
    QCOMPARE(m_dialogs.errors, errors);
    QCOMPARE(m_dialogs.informations.size(), informations);
    if (informations)
        QVERIFY2(m_dialogs.informations.constFirst().contains(at + file), qPrintable(m_dialogs.informations.constFirst()));
}

void TestCommandLine::colouringOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("colouring");
    QTest::addColumn<QString>("file"); // "@" stands for the current folder

    QTest::newRow("no option") << QStringList{"orvelhtml", "a.html"} << true << "@/a.html";
    QTest::newRow("off") << QStringList{"orvelhtml", "--sem-realce"} << false << "";
    QTest::newRow("off, then a file") << QStringList{"orvelhtml", "--sem-realce", "a.html"} << false << "@/a.html";
    QTest::newRow("a file, then off") << QStringList{"orvelhtml", "a.html", "--sem-realce"} << false << "@/a.html";
    // After "--" the same word is a file name, so colouring stays on and the path becomes the
    // current folder plus "/--sem-realce".
    QTest::newRow("after --, a file name") << QStringList{"orvelhtml", "--", "--sem-realce"} << true
                                          << "@/--sem-realce";
}

void TestCommandLine::colouringOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, colouring);
    QFETCH(QString, file);
    QString errors;
    const std::optional<CommandLine::Start> start = CommandLine::startArguments(arguments, &errors);
    // Stops the test here on a refusal, before the empty optional is dereferenced below.
    QVERIFY2(start, qPrintable(errors));
    QCOMPARE(start->colouring, colouring);
    QCOMPARE(start->file, file.replace(QLatin1Char('@'), QDir::currentPath()));
}

// Started with the option, the area draws no colour; the context menu's item shows it off and turns
// it on; a start without the option has it on.
void TestCommandLine::startedWithoutColouring()
{
    HtmlColouring *colouring = &FmHTML->colouring();
    CommandLine::applyOptions(*FmHTML, *CommandLine::startArguments({"orvelhtml", "--sem-realce"}));
    QVERIFY(!colouring->isEnabled());
    QVERIFY(!memo()->formatter());
    QMenu menu;
    addFindAndColourMenu(menu, FmHTML->findController(), FmHTML->colouring());
    QAction *item = menu.findChild<QAction *>(QStringLiteral("MenuRealceSintaxe"));
    QVERIFY(item);
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(colouring->isEnabled());
    QCOMPARE(memo()->formatter(), colouring);

    CommandLine::applyOptions(*FmHTML, *CommandLine::startArguments({"orvelhtml", "--sem-realce"}));
    QVERIFY(!colouring->isEnabled());
    CommandLine::applyOptions(*FmHTML, *CommandLine::startArguments({"orvelhtml"}));
    QVERIFY(colouring->isEnabled());
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
