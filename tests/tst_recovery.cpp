// The recovery copy kept for the main window's document: when it is written and removed, and how the
// copies of ended sessions are offered and taken back at start-up.

#include "RecoveryFixtures.h"
#include "document/DocumentSession.h"
#include "TestSupport.h"

#include "document/DocumentRecovery.h"
#include "dialogs/Fechar.h"
#include "core/RecoveryStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

using RecoveryCopy::Content;
using namespace RecoveryFixtures;

namespace {

QString question(const QString &name, const QString &when)
{
    return QStringLiteral("O documento não salvo da última sessão foi guardado: %1 (alterado em %2). Deseja recuperá-lo?")
        .arg(name, when);
}

// When the copy at `path` was last written, as the question says it.
QString writtenAt(const QString &path)
{
    return QFileInfo(path).lastModified().toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm"));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DocumentRecovery &recovery() { return FmHTML->recovery(); }

// What this instance's copy holds now; nothing when there is none.
std::optional<Content> ownCopy()
{
    return RecoveryCopy::parse(readAll(recovery().store().ownPath()));
}

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_editor.stop(); }
    void init();

    void keepsCopyWhileUnsaved_data();
    void keepsCopyWhileUnsaved();
    void copyFollowsWithoutFlush();
    void undoToTheSavePointRemovesCopy();
    void copyWrittenWhileTypingHoldsOneMoment();
    void recoveredDocumentKeepsItsEncoding();
    void closingTheWindowWritesCopy();
    void failureIsSilentAndRetried();
    void offersCopies_data();
    void offersCopies();
    void questionNamesTheDocument_data();
    void questionNamesTheDocument();
    void damagedCopyIsToldOnceAndSetAside_data();
    void damagedCopyIsToldOnceAndSetAside();
    void copyTooLargeIsNamedAndLeftAlone();
    void emptyCopyGoesWithoutAWord();
    void recoveryIsOneUndoStep();
    void savesWhereTheCopySaid();

private:
    QString folder() const { return m_state.path() + QStringLiteral("/orvelhtml"); }
    QString at(QString token) const { return token.replace(QLatin1Char('@'), m_files->path() + QLatin1Char('/')); }
    QStringList leftCopies() const;
    void runStep(const QString &step);

    QTemporaryDir m_state;
    std::unique_ptr<QTemporaryDir> m_files;
    EditorFixture m_editor;
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
};

void TestRecovery::initTestCase()
{
    QVERIFY(m_state.isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
    m_editor.start();
    QCOMPARE(recovery().store().folder(), folder());
}

void TestRecovery::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    FmFechar->hide();
    FmHTML->show();
    memo()->ClearLines();
    memo()->setEncoding(TextEncoding::Encoding::Windows1252);
    FmHTML->session().forgetFileName();
    recovery().documentStored(); // each test starts from a document that equals its file
    QDir(folder()).removeRecursively();
    m_dialogs.reset();
}

QStringList TestRecovery::leftCopies() const
{
    QStringList result;
    const QStringList names = QDir(folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    for (const QString &name : names) {
        const std::optional<Content> copy = RecoveryCopy::parse(readAll(folder() + QLatin1Char('/') + name));
        result << (copy ? copy->text : QStringLiteral("<damaged>"));
    }
    result.sort();
    return result;
}

// "type X": keys typed into the editing area; "clear": every line deleted; "open @f" and
// "save @f": the file commands with the dialog answered; "saveNamed": Save with the name it has;
// "no": the close prompt's "&Não".
void TestRecovery::runStep(const QString &step)
{
    const QString argument = step.section(QLatin1Char(' '), 1);
    if (step.startsWith(QLatin1String("type "))) {
        memo()->setFocus();
        QTest::keyClicks(memo(), argument);
    } else if (step == QLatin1String("clear")) {
        memo()->ClearLines();
    } else if (step == QLatin1String("undo")) {
        QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    } else if (step == QLatin1String("redo")) {
        QTest::keyClick(memo(), Qt::Key_Y, Qt::ControlModifier);
    } else if (step.startsWith(QLatin1String("open "))) {
        QVERIFY(writeFile(at(argument), "<p>do arquivo</p>"));
        m_dialogs.openAnswers = {at(argument)};
        ACTIVATE("Abrir1");
    } else if (step.startsWith(QLatin1String("save "))) {
        m_dialogs.saveAnswers = {at(argument)};
        ACTIVATE("SalvarComo1");
    } else if (step == QLatin1String("saveNamed")) {
        ACTIVATE("Salvar1");
    } else if (step == QLatin1String("no")) {
        ACTIVATE("Fechar1");
        QTest::mouseClick(FmFechar->BotFechar, Qt::LeftButton);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void TestRecovery::keepsCopyWhileUnsaved_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("new text") << QStringList{"type abc"} << true << "abc" << "";
    QTest::newRow("nothing typed") << QStringList() << false << "" << "";
    QTest::newRow("typed, then saved") << QStringList{"type abc", "save @a.html"} << false << "" << "";
    QTest::newRow("saved, then typed") << QStringList{"save @a.html", "type abc"} << true << "abc" << "@a.html";
    QTest::newRow("typed over an opened file") << QStringList{"type x", "open @p.html", "type abc"} << true
                                               << "abc<p>do arquivo</p>" << "@p.html";
    QTest::newRow("opened after typing") << QStringList{"type abc", "open @p.html"} << false << "" << "";
    QTest::newRow("saved again under its name") << QStringList{"open @p.html", "type z", "saveNamed"} << false
                                                << "" << "";
    QTest::newRow("emptied, no file") << QStringList{"type abc", "clear"} << false << "" << "";
    QTest::newRow("emptied, the file still full") << QStringList{"open @p.html", "clear"} << true << ""
                                                  << "@p.html";
    QTest::newRow("close prompt, No") << QStringList{"type abc", "no"} << false << "" << "";
    QTest::newRow("changed after No") << QStringList{"type abc", "no", "type d"} << true << "abcd" << "";
    // "Changed" is the undo history's: back at the text of the file, no copy; away again, one.
    QTest::newRow("typed, undone") << QStringList{"type abc", "undo"} << false << "" << "";
    QTest::newRow("opened, typed, undone") << QStringList{"open @p.html", "type xyz", "undo"} << false << "" << "";
    QTest::newRow("opened, typed, undone, redone") << QStringList{"open @p.html", "type xyz", "undo", "redo"} << true
                                                   << "xyz<p>do arquivo</p>" << "@p.html";
    QTest::newRow("saved, typed, undone past the save") << QStringList{"type ab", "save @a.html", "type c", "undo", "undo"}
                                                        << true << "" << "@a.html";
}

void TestRecovery::keepsCopyWhileUnsaved()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, kept);
    QFETCH(QString, text);
    QFETCH(QString, fileName);
    for (const QString &step : steps) {
        runStep(step);
        if (QTest::currentTestFailed())
            return;
        if (FmHTML->isHidden()) // the close prompt's "&Não" closed it; the test goes on
            FmHTML->show();
    }
    QCOMPARE(m_dialogs.errors, QStringList());
    recovery().flush();
    const std::optional<Content> copy = ownCopy();
    QCOMPARE(copy.has_value(), kept);
    if (kept) {
        QCOMPARE(copy->text, text);
        QCOMPARE(copy->fileName, at(fileName));
    }
    // The copy is this instance's only one, and it is never offered to the instance itself.
    QCOMPARE(leftCopies().size(), kept ? 1 : 0);
    QVERIFY(recovery().store().orphans().empty());
}

void TestRecovery::copyFollowsWithoutFlush()
{
    runStep(QStringLiteral("type abc"));
    QVERIFY(!ownCopy());
    // Written by the recovery timer alone, a short while after the typing.
    QTRY_VERIFY_WITH_TIMEOUT(ownCopy().has_value(), 10000);
    QCOMPARE(ownCopy()->text, QStringLiteral("abc"));
}

void TestRecovery::undoToTheSavePointRemovesCopy()
{
    runStep(QStringLiteral("open @p.html"));
    runStep(QStringLiteral("type xyz"));
    QTRY_VERIFY_WITH_TIMEOUT(ownCopy().has_value(), 10000);
    runStep(QStringLiteral("undo"));
    QTRY_VERIFY_WITH_TIMEOUT(!recovery().writing() && !ownCopy(), 10000);
    QVERIFY(!memo()->isModified());
    runStep(QStringLiteral("redo"));
    QTRY_VERIFY_WITH_TIMEOUT(ownCopy().has_value(), 10000);
    QCOMPARE(ownCopy()->text, QStringLiteral("xyz<p>do arquivo</p>"));
}

void TestRecovery::copyWrittenWhileTypingHoldsOneMoment()
{
    // Large enough that the copy is still being written when the next key comes.
    const QString page = QStringLiteral("<p>linha de texto \u00e7\u00e3o</p>\r\n").repeated(400000);
    memo()->ReplaceSelection(page);
    // Looked at every millisecond: the copy may take less than one of QTRY's 50 ms steps, and once
    // written it is not written again until the next key.
    QElapsedTimer waited;
    waited.start();
    while (!recovery().writing() && waited.elapsed() < 10000)
        QTest::qWait(1);
    QVERIFY(recovery().writing());
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("fim"));
    // Whatever copy is there at any time is the text of one moment, never a mix.
    QSet<QString> seen;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const std::optional<Content> copy = ownCopy();
            if (copy)
                seen.insert(copy->text == page ? QStringLiteral("before") : copy->text == page + QStringLiteral("fim") ? QStringLiteral("after") : QStringLiteral("mixed"));
            return !recovery().writing() && copy && copy->text == page + QStringLiteral("fim");
        }(),
        30000);
    QVERIFY(!seen.contains(QStringLiteral("mixed")));
}

void TestRecovery::recoveredDocumentKeepsItsEncoding()
{
    const QString path = at(QStringLiteral("@pagina.html"));
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("u"),
                      {QStringLiteral("<p>\u00e7\u015f\U0001F600</p>"), path, TextEncoding::Encoding::Utf8Bom}, 5));
    m_dialogs.askAnswers = {true};
    FmHTML->offerRecoveryCopies();
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>\u00e7\u015f\U0001F600</p>"));
    QCOMPARE(memo()->encoding(), TextEncoding::Encoding::Utf8Bom);
    QVERIFY(memo()->isModified());
    // What is typed next goes in whole, as in any UTF-8 document.
    memo()->ReplaceSelection(QStringLiteral("\u0416"));
    ACTIVATE("Salvar1");
    QCOMPARE(readAll(path), QByteArray("\xEF\xBB\xBF<p>\xC3\xA7\xC5\x9F\xF0\x9F\x98\x80</p>\xD0\x96"));
    QCOMPARE(leftCopies(), QStringList());
}

void TestRecovery::closingTheWindowWritesCopy()
{
    runStep(QStringLiteral("type fim"));
    FmHTML->close();
    const std::optional<Content> copy = ownCopy();
    QVERIFY(copy);
    QCOMPARE(copy->text, QStringLiteral("fim"));
}

void TestRecovery::failureIsSilentAndRetried()
{
    // The state folder cannot be made: a file stands where it should be.
    QVERIFY(writeFile(folder(), "not a folder"));
    runStep(QStringLiteral("type abc"));
    recovery().flush();
    QVERIFY(!ownCopy());
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(memo()->WholeText(), QStringLiteral("abc"));
    // Editing goes on, and once the folder can be made the next try keeps the text.
    runStep(QStringLiteral("type d"));
    QVERIFY(QFile::remove(folder()));
    recovery().flush();
    QVERIFY(ownCopy());
    QCOMPARE(ownCopy()->text, QStringLiteral("abcd"));
}

void TestRecovery::offersCopies_data()
{
    // Copies "text:age" of killed instances, the answers given, then what the window holds, which
    // copies are left (this instance's own included) and how many questions were asked.
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QString>("answers"); // S for "&Sim", N for "&Não", E for Esc
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("asked");

    QTest::newRow("no copy, no question") << QStringList() << "" << "" << "" << QStringList() << 0;
    QTest::newRow("Sim") << QStringList{"um:5"} << "S" << "um" << "@um.html" << QStringList{"um"} << 1;
    QTest::newRow("Não deletes") << QStringList{"um:5"} << "N" << "" << "" << QStringList() << 1;
    QTest::newRow("newest first, Sim") << QStringList{"velho:600", "novo:5"} << "S" << "novo"
                                       << "@novo.html" << QStringList{"novo", "velho"} << 1;
    QTest::newRow("Não, then the next") << QStringList{"velho:600", "novo:5"} << "NS"
                                        << "velho" << "@velho.html" << QStringList{"velho"} << 2;
    QTest::newRow("Esc keeps them all") << QStringList{"velho:600", "novo:5"} << "E" << ""
                                        << "" << QStringList{"novo", "velho"} << 1;
    QTest::newRow("Não to all") << QStringList{"a:600", "b:5", "c:60"} << "NNN" << ""
                                << "" << QStringList() << 3;
}

void TestRecovery::offersCopies()
{
    QFETCH(QStringList, copies);
    QFETCH(QString, answers);
    QFETCH(QString, document);
    QFETCH(QString, fileName);
    QFETCH(QStringList, left);
    QFETCH(int, asked);
    QVERIFY(QDir().mkpath(folder()));
    QMap<int, QString> byAge; // the question each copy gets, oldest last
    for (const QString &copy : copies) {
        const QString text = copy.section(QLatin1Char(':'), 0, 0);
        const QString name = at(QLatin1Char('@') + text + QStringLiteral(".html"));
        const int age = copy.section(QLatin1Char(':'), 1).toInt();
        QVERIFY(plantCopy(folder(), text, {text, name}, age));
        byAge.insert(age, question(name, writtenAt(folder() + QLatin1Char('/') + text + QStringLiteral(".recovery"))));
    }
    for (const QChar answer : answers) {
        m_dialogs.askAnswers.push_back(answer == QLatin1Char('E') ? std::nullopt
                                                                  : std::optional<bool>(answer == QLatin1Char('S')));
    }
    FmHTML->offerRecoveryCopies();
    QCOMPARE(m_dialogs.questions, byAge.values().mid(0, asked));
    QCOMPARE(m_dialogs.warnings, QStringList());
    QCOMPARE(memo()->WholeText(), document);
    QCOMPARE(FmHTML->DocumentFileName, at(fileName));
    QCOMPARE(leftCopies(), left);
    if (!document.isEmpty()) {
        // The recovered text is this instance's own copy now, already on disk.
        QVERIFY(ownCopy());
        QCOMPARE(ownCopy()->text, document);
        QCOMPARE(ownCopy()->fileName, at(fileName));
    }
}

void TestRecovery::questionNamesTheDocument_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("named");
    QTest::newRow("a file") << "/home/ana/site/index.html" << "/home/ana/site/index.html";
    QTest::newRow("no file") << "" << "sem nome";
    QTest::newRow("accents and blanks") << "/srv/página de teste.html" << "/srv/página de teste.html";
}

void TestRecovery::questionNamesTheDocument()
{
    QFETCH(QString, fileName);
    QFETCH(QString, named);
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("c"), {QStringLiteral("<p>texto</p>"), fileName}, 5));
    // When the copy was last written, on the local clock.
    QFile copy(folder() + QStringLiteral("/c.recovery"));
    QVERIFY(copy.open(QIODevice::ReadWrite));
    QVERIFY(copy.setFileTime(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 59)), QFileDevice::FileModificationTime));
    copy.close();
    FmHTML->offerRecoveryCopies();
    QCOMPARE(m_dialogs.questions, QStringList{question(named, QStringLiteral("07/03/2026 às 09:05"))});
}

void TestRecovery::damagedCopyIsToldOnceAndSetAside_data()
{
    // How the newer copy is damaged, and what the message says of it.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("whose");
    QTest::newRow("a byte of the text flipped") << "text" << "A cópia de recuperação do documento @novo.html";
    QTest::newRow("a byte cut off") << "cut" << "A cópia de recuperação do documento @novo.html";
    QTest::newRow("the header unreadable") << "header" << "Uma cópia de recuperação";
}

void TestRecovery::damagedCopyIsToldOnceAndSetAside()
{
    QFETCH(QString, damage);
    QFETCH(QString, whose);
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("velho"), {QStringLiteral("velho"), at(QStringLiteral("@velho.html"))}, 600));
    QVERIFY(plantCopy(folder(), QStringLiteral("novo"), {QStringLiteral("<p>novo</p>"), at(QStringLiteral("@novo.html"))}, 5));
    const QString path = folder() + QStringLiteral("/novo.recovery");
    QByteArray bytes = readAll(path);
    if (damage == QLatin1String("text"))
        bytes[bytes.size() - 3] = 'X';
    else if (damage == QLatin1String("cut"))
        bytes.chop(1);
    else
        bytes[0] = 'o';
    QVERIFY(writeFile(path, bytes));
    const QString kept = folder() + QStringLiteral("/damaged/novo.recovery");

    m_dialogs.askAnswers = {std::nullopt}; // Esc: the good copy stays for the next start
    FmHTML->offerRecoveryCopies();
    QCOMPARE(m_dialogs.warnings, QStringList{at(whose) + QStringLiteral(" está danificada e não pode ser recuperada. "
                                                                        "A cópia foi guardada em ")
                                             + kept + QLatin1Char('.')});
    QCOMPARE(m_dialogs.questions.size(), 1);
    QVERIFY(m_dialogs.questions.front().contains(at(QStringLiteral("@velho.html"))));
    QCOMPARE(readAll(kept), bytes);
    QCOMPARE(leftCopies(), QStringList{QStringLiteral("velho")});

    // The next start tells nothing more about it.
    m_dialogs.reset();
    m_dialogs.askAnswers = {std::nullopt};
    FmHTML->offerRecoveryCopies();
    QCOMPARE(m_dialogs.warnings, QStringList());
    QCOMPARE(m_dialogs.questions.size(), 1);
    QCOMPARE(readAll(kept), bytes);
}

void TestRecovery::copyTooLargeIsNamedAndLeftAlone()
{
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("bom"), {QStringLiteral("bom"), at(QStringLiteral("@bom.html"))}, 600));
    // A sparse file of 64 GiB: reading it whole would need more memory than there is.
    const QString huge = folder() + QStringLiteral("/enorme.recovery");
    QVERIFY(writeFile(huge, QByteArray()));
    QVERIFY(QFile(huge).resize(qint64(64) << 30));
    m_dialogs.askAnswers = {true};
    QVERIFY(FmHTML->offerRecoveryCopies());
    QCOMPARE(m_dialogs.warnings, QStringList{QStringLiteral("A cópia de recuperação, em %1, tem 64,00 GiB, mais do que o "
                                                            "editor pode abrir (1 GiB de texto). A cópia foi deixada onde está.")
                                                 .arg(huge)});
    // The start went on to the copy that can be recovered.
    QCOMPARE(memo()->WholeText(), QStringLiteral("bom"));
    QCOMPARE(QFileInfo(huge).size(), qint64(64) << 30);
}

// A start ended before its first copy was written leaves the copy's file empty: no text was in
// it, so nothing is told and the file goes.
void TestRecovery::emptyCopyGoesWithoutAWord()
{
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("velho"), {QStringLiteral("velho"), at(QStringLiteral("@velho.html"))}, 600));
    const QString empty = folder() + QStringLiteral("/vazio.recovery");
    QVERIFY(writeFile(empty, QByteArray()));
    m_dialogs.askAnswers = {std::nullopt};
    FmHTML->offerRecoveryCopies();
    QCOMPARE(m_dialogs.warnings, QStringList());
    QCOMPARE(m_dialogs.questions.size(), 1);
    QVERIFY(m_dialogs.questions.front().contains(at(QStringLiteral("@velho.html"))));
    QVERIFY(!QFileInfo::exists(empty));
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/damaged/vazio.recovery")));
    QCOMPARE(leftCopies(), QStringList{QStringLiteral("velho")});
}

void TestRecovery::recoveryIsOneUndoStep()
{
    const QString text = QStringLiteral("<p>um</p>\r\n<p>dois</p>\r\n<p>três</p>");
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("c"), {text, QString()}, 5));
    runStep(QStringLiteral("type antes"));
    m_dialogs.askAnswers = {true};
    FmHTML->offerRecoveryCopies();
    QCOMPARE(memo()->WholeText(), text);
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo()->WholeText(), QStringLiteral("antes"));
}

void TestRecovery::savesWhereTheCopySaid()
{
    const QString path = at(QStringLiteral("@pagina.html"));
    QVERIFY(QDir().mkpath(folder()));
    QVERIFY(plantCopy(folder(), QStringLiteral("c"), {QStringLiteral("<p>ção€</p>\r\n"), path}, 5));
    m_dialogs.askAnswers = {true};
    FmHTML->offerRecoveryCopies();
    ACTIVATE("Salvar1");
    QCOMPARE(m_dialogs.savePrompts, QStringList()); // no dialog: the name came back with the text
    QCOMPARE(readAll(path), QByteArray("<p>\xe7\xe3o\x80</p>\r\n"));
    QCOMPARE(leftCopies(), QStringList());
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
