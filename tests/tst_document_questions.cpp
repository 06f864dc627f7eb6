// The questions asked before the document's changes could be lost: before Open and New replace it,
// and when another program changes, replaces or deletes its file.

#include "TestSupport.h"
#include "document/DocumentSession.h"

#include "document/DocumentRecovery.h"
#include "document/FileWatch.h"
#include "dialogs/Novo.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <unistd.h>

// Plays a user whose document is about to be replaced or whose file is changed from outside, and
// checks which boxes appear, what the document holds and what is on disk. Answers are queued in
// m_dialogs before a command runs; the scripted dialogs hand them out and record the questions,
// which the tests compare afterwards. init() gives each test row a new folder with a.html and
// b.html and an editor with no document. Outside changes are made by writing the files directly
// and then calling activateWindow(), since the editor looks at its file when its window is
// activated.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Compared word for word with the recorded question, so a change to the message in the program
// must be made here too.
const QString kSaveFirst = QStringLiteral("O documento atual foi alterado. Deseja salvá-lo antes?");
// Plain ASCII without a line break at the end, so text typed at the end gives simply kOld + "xyz",
// in memory as on disk.
const QByteArray kOld = "<p>no disco</p>";
const QByteArray kOther = "<p>outro arquivo</p>";

// A file that cannot be opened gives a marker text, so a missing file is not mistaken for an empty
// one.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Opening with WriteOnly truncates the file, so the old content goes even when the new one is
// shorter. The file is closed on return.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes `bytes` to a new file and renames it over `path`, as editors and version control do.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    // The new file lies in the same folder because rename() works only within one file system.
    // Afterwards the path leads to a different file, not to the old one with new content.
    const QString other = path + QStringLiteral(".new");
    return writeBytes(other, bytes) && ::rename(QFile::encodeName(other), QFile::encodeName(path)) == 0;
}

// The event is sent straight to the main window, so the test does not depend on the desktop really
// activating it.
void activateWindow()
{
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(FmHTML, &activate);
    QCoreApplication::processEvents(); // the check runs once the activation is through
}

} // namespace

class TestDocumentQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }
    void init();

    void replacingAsksFirst_data();
    void replacingAsksFirst();
    void newAsksOnceForButtonAndOk();
    void newAsksAgainAfterAChange();
    void anAnswerToNewHoldsOnlyForItsOk_data();
    void anAnswerToNewHoldsOnlyForItsOk();

    void fileChangedElsewhere_data();
    void fileChangedElsewhere();
    void reloadIsOneUndoStep();
    void reloadTakesTheEncodingTheFileNowHas();
    void reloadWarnsOfANulByte();
    void oneBoxAtATime();

private:
    QString path(const QString &name) const { return m_files->path() + QLatin1Char('/') + name; }
    void openA();
    void typeIntoDocument(const QString &keys);

    // Replaced in init() for each row. Destroying the old QTemporaryDir deletes its folder with
    // all the files in it.
    std::unique_ptr<QTemporaryDir> m_files;
    EditorFixture m_editor;
    // Bound to a member of m_editor, so it must stay declared after it: members are initialised in
    // the order of declaration.
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
};

// Returns the shared editor to a known state, as the test before may have left a changed document,
// an open New dialog or a name in a folder that is now gone.
void TestDocumentQuestions::init()
{
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    FmNovo->hide();
    memo()->ClearLines();
    // Clearing the text is not enough: the file name, the recovery and the file watch are each
    // reset by a call of their own.
    FmHTML->session().forgetFileName();
    FmHTML->recovery().documentStored();
    FmHTML->session().fileWatch().documentStoredAt(QString());
    QVERIFY(writeBytes(path(QStringLiteral("a.html")), kOld));
    QVERIFY(writeBytes(path(QStringLiteral("b.html")), kOther));
    // Done last, so answers and records begin empty whatever the steps above caused.
    m_dialogs.reset();
}

// Checks the text as well, so a later comparison with kOld + "xyz" starts from a known document.
void TestDocumentQuestions::openA()
{
    QVERIFY(FmHTML->openDocumentFile(path(QStringLiteral("a.html"))));
    QCOMPARE(memo()->WholeText(), QString::fromLatin1(kOld));
}

// The caret goes to the end first, so the keys are appended. They are sent to the memo itself,
// which also works while the New dialog is open.
void TestDocumentQuestions::typeIntoDocument(const QString &keys)
{
    memo()->setFocus();
    memo()->select(memo()->length(), memo()->length());
    QTest::keyClicks(memo(), keys);
}

// command: "open" (Arquivo > Abrir picks b.html), "new" (the toolbar's New, then "Ok"), "ok" (the
// menu's New, which asks nothing, then "Ok"). document: "unchanged" and "changed" hold a.html,
// "unnamed" holds typed text without a file, "emptied" had text typed and deleted again.
void TestDocumentQuestions::replacingAsksFirst_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("document");
    // No value stands for Cancelar or Esc. QVariant, which carries the table's values, needs the
    // metatype declared at the top for this type.
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer: a file name, "" for cancel
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    // a.html exists in each row, even where the document has no file, so this also shows that
    // nothing was written to it by mistake.
    QTest::addColumn<QByteArray>("aOnDisk");

    const std::optional<bool> yes = true, no = false, cancel = std::nullopt;
    const QByteArray typed = kOld + "xyz";
    // Six rows for each of three commands; all three must follow the same rules.
    for (const char *command : {"open", "new", "ok"}) {
        const QString c = QString::fromLatin1(command);
        // No question is expected, so the answer is not used. Were one asked, Cancelar would stop
        // the command and the row would fail.
        QTest::newRow(qPrintable(c + QStringLiteral(", unchanged"))) << c << "unchanged" << cancel << "" << false << true << kOld;
        // The document already has a name, so Sim writes to a.html without the save dialog, and
        // the empty saveAs is not used.
        QTest::newRow(qPrintable(c + QStringLiteral(", changed, Sim saves"))) << c << "changed" << yes << "" << true << true << typed;
        QTest::newRow(qPrintable(c + QStringLiteral(", changed, Não"))) << c << "changed" << no << "" << true << true << kOld;
        QTest::newRow(qPrintable(c + QStringLiteral(", changed, Cancelar"))) << c << "changed" << cancel << "" << true << false << kOld;
        // Cancelling the save dialog after Sim counts as cancelling the whole command: the typed
        // text stays and a.html keeps its old content.
        QTest::newRow(qPrintable(c + QStringLiteral(", unnamed, Sim, dialog cancelled"))) << c << "unnamed" << yes << "" << true << false << kOld;
        // The document held only the typed text, so a.html goes from kOld to just xyz.
        QTest::newRow(qPrintable(c + QStringLiteral(", unnamed, Sim, saved as a.html"))) << c << "unnamed" << yes << "a.html" << true << true
                                                             << QByteArray("xyz");
    }
    // Three letters and three Backspaces leave an empty document without a file. There is nothing
    // to lose, so nothing is asked.
    QTest::newRow("open, typed and deleted, no file") << "open" << "emptied" << cancel << "" << false << true << kOld;
    // Sim was chosen but the save cannot succeed, so the document must not be replaced.
    QTest::newRow("open, changed, Sim, the write fails") << "open" << "unwritable" << yes << "" << true << false
                                                         << kOld;
}

void TestDocumentQuestions::replacingAsksFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, document);
    QFETCH(std::optional<bool>, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    QFETCH(QByteArray, aOnDisk);

    if (document != QLatin1String("unnamed") && document != QLatin1String("emptied"))
        openA();
    // Only the name changes; the text opened from a.html stays. The folder does not exist, so
    // writing there fails.
    if (document == QLatin1String("unwritable"))
        FmHTML->session().nameFile(path(QStringLiteral("no-such-folder/a.html")));
    if (document != QLatin1String("unchanged"))
        typeIntoDocument(QStringLiteral("xyz"));
    if (document == QLatin1String("emptied")) {
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(memo(), Qt::Key_Backspace);
    }
    // Taken after the typing, since a refused command must keep the changes too, not just the
    // opened text.
    const QString before = memo()->WholeText();
    const QString nameBefore = FmHTML->DocumentFileName;
    m_dialogs.askAnswers = {answer};
    m_dialogs.saveAnswers = {saveAs.isEmpty() ? std::nullopt : std::optional<QString>(path(saveAs))};
    m_dialogs.openAnswers = {path(QStringLiteral("b.html"))};

    if (command == QLatin1String("open")) {
        ACTIVATE("Abrir1");
    } else {
        if (command == QLatin1String("new"))
            ACTIVATE("BotNovo");
        else
            ACTIVATE("Novo1");
        // A refused toolbar New does not show the dialog, so there is no Ok to click.
        if (FmNovo->isVisible())
            QTest::mouseClick(FmNovo->findChild<QPushButton *>(QStringLiteral("BotOk")), Qt::LeftButton);
    }

    // The whole list is compared, so a second question fails the row just as a missing one does.
    QCOMPARE(m_dialogs.questions, asked ? QStringList{kSaveFirst} : QStringList());
    QCOMPARE(m_dialogs.noOffered, asked ? QList<bool>{true} : QList<bool>());
    QCOMPARE(readBytes(path(QStringLiteral("a.html"))), aOnDisk);
    if (replaced) {
        const QString expected = command == QLatin1String("open") ? QString::fromLatin1(kOther) : QString();
        if (command == QLatin1String("open"))
            QCOMPARE(memo()->WholeText(), expected);
        else
            QVERIFY2(memo()->WholeText().startsWith(QLatin1String("<HTML>")), qPrintable(memo()->WholeText()));
        // Only Open must leave the document unmodified; after New either state passes.
        QVERIFY(!FmHTML->documentModified() || command != QLatin1String("open"));
    } else {
        QCOMPARE(memo()->WholeText(), before);
        QCOMPARE(FmHTML->DocumentFileName, nameBefore);
        QVERIFY(FmHTML->documentModified());
        // The question comes before the file dialog, so after a refusal that dialog must not have
        // been shown at all.
        QCOMPARE(m_dialogs.openCalls, 0);
    }
}

// Não to the toolbar's New covers the Ok of the dialog it opens, so the single queued answer is
// enough.
void TestDocumentQuestions::newAsksOnceForButtonAndOk()
{
    openA();
    typeIntoDocument(QStringLiteral("xyz"));
    m_dialogs.askAnswers = {false};
    ACTIVATE("BotNovo");
    QVERIFY(FmNovo->isVisible());
    // The name is dropped as soon as the question is answered, before Ok is clicked.
    QVERIFY(FmHTML->DocumentFileName.isEmpty());
    QTest::mouseClick(FmNovo->findChild<QPushButton *>(QStringLiteral("BotOk")), Qt::LeftButton);
    QCOMPARE(m_dialogs.questions, QStringList{kSaveFirst});
    QVERIFY(memo()->WholeText().startsWith(QLatin1String("<HTML>")));
}

void TestDocumentQuestions::newAsksAgainAfterAChange()
{
    openA();
    typeIntoDocument(QStringLiteral("xyz"));
    // The second answer cancels. It is used only if Ok asks again, and the recorded questions show
    // that it did.
    m_dialogs.askAnswers = {false, std::nullopt};
    ACTIVATE("BotNovo");
    typeIntoDocument(QStringLiteral("w")); // a change the first answer did not see
    QTest::mouseClick(FmNovo->findChild<QPushButton *>(QStringLiteral("BotOk")), Qt::LeftButton);
    QCOMPARE(m_dialogs.questions, QStringList({kSaveFirst, kSaveFirst}));
    QCOMPARE(memo()->WholeText(), QString::fromLatin1(kOld + "xyzw"));
    QVERIFY(FmNovo->isVisible()); // "&Cancelar" leaves the dialog as it was
}

// "&Não" to the toolbar's New is consent for the New page dialog's Ok that it opened, and for
// nothing else: after the dialog closes without Ok, or while it stays open, the next command that
// would replace the document asks again (and "&Cancelar" then keeps the document and its copy).
// between: what is done after the answer; command: what then would replace the document.
void TestDocumentQuestions::anAnswerToNewHoldsOnlyForItsOk_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<QString>("command");
    QTest::newRow("Cancelar, then Open") << "Cancelar" << "Abrir1";
    QTest::newRow("close box, then Open") << "close box" << "Abrir1";
    QTest::newRow("dialog left open, then Open") << "nothing" << "Abrir1";
    QTest::newRow("Cancelar, then the menu's New and Ok") << "Cancelar" << "Novo1";
    QTest::newRow("Cancelar, then the toolbar's New") << "Cancelar" << "BotNovo";
}

void TestDocumentQuestions::anAnswerToNewHoldsOnlyForItsOk()
{
    QFETCH(QString, between);
    QFETCH(QString, command);
    openA();
    typeIntoDocument(QStringLiteral("xyz"));
    const QString typed = QString::fromLatin1(kOld + "xyz");
    // Não answers the toolbar's New, and the empty answer cancels the command that follows.
    m_dialogs.askAnswers = {false, std::nullopt};
    ACTIVATE("BotNovo");
    QVERIFY(FmNovo->isVisible());
    if (between == QLatin1String("Cancelar"))
        QTest::mouseClick(FmNovo->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    else if (between == QLatin1String("close box"))
        FmNovo->close();
    // One comparison for both cases: the dialog stays open only where nothing was done to it.
    QCOMPARE(FmNovo->isVisible(), between == QLatin1String("nothing"));
    // Queued so that an Open that failed to ask would really load b.html, and the comparison of
    // the text would catch it.
    m_dialogs.openAnswers = {path(QStringLiteral("b.html"))};

    QVERIFY(activateControl(command));
    // The menu's New asks at Ok, while Open and the toolbar's New ask at once, so only this
    // command needs the click.
    if (command == QLatin1String("Novo1"))
        QTest::mouseClick(FmNovo->findChild<QPushButton *>(QStringLiteral("BotOk")), Qt::LeftButton);

    QCOMPARE(m_dialogs.questions, QStringList({kSaveFirst, kSaveFirst}));
    QCOMPARE(memo()->WholeText(), typed);
    QVERIFY(FmHTML->documentModified());
    QCOMPARE(m_dialogs.openCalls, 0);
    // Forces the recovery copy out now. Its file must exist, which shows that the earlier Não did
    // not end the protection of a document that is still there.
    FmHTML->recovery().flush();
    QVERIFY(QFile::exists(FmHTML->recovery().store().ownPath()));
}

// change: what another program does to a.html after it was opened ("write", "replace" by rename,
// "delete", "none"); "own save" is a save of ours in between. typed: the document holds changes.
// answers: for the reload question, then for the replace question at Save.
void TestDocumentQuestions::fileChangedElsewhere_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QList<std::optional<bool>>>("answers");
    QTest::addColumn<QStringList>("boxes");     // questions and information, in order
    QTest::addColumn<QString>("textAfter");     // the document after the activation
    QTest::addColumn<QByteArray>("diskAfter");  // a.html after Save

    // The @ stands for the test folder, whose path differs from run to run; the recorded messages
    // are shortened the same way before comparing.
    const QString changed = QStringLiteral("O arquivo @a.html foi alterado por outro programa. Deseja abri-lo de novo?");
    const QString replace = QStringLiteral("O arquivo @a.html foi alterado por outro programa desde que foi aberto. "
                                           "Deseja substituí-lo?");
    const QString deleted = QStringLiteral("info: O arquivo @a.html foi apagado por outro programa.");
    const QByteArray theirs = "<p>deles</p>";
    const QByteArray ours = kOld + "xyz";
    using Answers = QList<std::optional<bool>>;

    QTest::newRow("untouched") << "none" << true << Answers{} << QStringList() << QString::fromLatin1(ours) << ours;
    // Our own save changes the file as well, but must not be taken for another program's work,
    // neither on activation nor at the next save.
    QTest::newRow("own save in between") << "own save" << true << Answers{} << QStringList()
                                         << QString::fromLatin1(ours) << ours;
    // After the reload the document matches the file again, so Save writes their text back without
    // a question.
    QTest::newRow("unchanged, written, Sim reloads") << "write" << false << Answers{true} << QStringList{changed}
                                                     << QString::fromLatin1(theirs) << theirs;
    // Nothing was typed, yet Save would still put the old text over theirs, so it must ask.
    QTest::newRow("unchanged, written, Não keeps, Save asks, Não") << "write" << false << Answers{false, false}
                                                                   << QStringList{changed, replace}
                                                                   << QString::fromLatin1(kOld) << theirs;
    QTest::newRow("changed, written, Sim reloads") << "write" << true << Answers{true} << QStringList{changed}
                                                   << QString::fromLatin1(theirs) << theirs;
    QTest::newRow("changed, written, Não keeps, Save asks, Não") << "write" << true << Answers{false, false}
                                                                 << QStringList{changed, replace}
                                                                 << QString::fromLatin1(ours) << theirs;
    // The only row where both sides have changes and ours win: Sim at the second question writes
    // over theirs.
    QTest::newRow("changed, written, Não keeps, Save asks, Sim") << "write" << true << Answers{false, true}
                                                                 << QStringList{changed, replace}
                                                                 << QString::fromLatin1(ours) << ours;
    QTest::newRow("changed, replaced by rename, Não, Save asks, Não") << "replace" << true << Answers{false, false}
                                                                      << QStringList{changed, replace}
                                                                      << QString::fromLatin1(ours) << theirs;
    // Esc gives no value and must act as Não in both boxes: no reload and no overwriting.
    QTest::newRow("changed, written, Esc keeps, Save asks, Esc") << "write" << true
                                                                 << Answers{std::nullopt, std::nullopt}
                                                                 << QStringList{changed, replace}
                                                                 << QString::fromLatin1(ours) << theirs;
    // With the file gone there is nothing to overwrite, so Save creates it again without asking.
    QTest::newRow("changed, deleted, Save writes it again") << "delete" << true << Answers{} << QStringList{deleted}
                                                            << QString::fromLatin1(ours) << ours;
    // The window is not activated here, so Save must notice the change by itself and asks only the
    // replace question.
    QTest::newRow("changed, written while inactive, Save asks first") << "write unseen" << true << Answers{false}
                                                                     << QStringList{replace}
                                                                     << QString::fromLatin1(ours) << theirs;
}

void TestDocumentQuestions::fileChangedElsewhere()
{
    QFETCH(QString, change);
    QFETCH(bool, typed);
    QFETCH(QList<std::optional<bool>>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(QString, textAfter);
    QFETCH(QByteArray, diskAfter);

    const QString a = path(QStringLiteral("a.html"));
    openA();
    if (typed)
        typeIntoDocument(QStringLiteral("xyz"));
    if (change == QLatin1String("own save")) {
        ACTIVATE("Salvar1");
        // The prefix matches both "write" and "write unseen"; they part only at the activation
        // below.
        QCOMPARE(readBytes(a), kOld + "xyz");
    } else if (change.startsWith(QLatin1String("write"))) {
        QVERIFY(writeBytes(a, "<p>deles</p>"));
    } else if (change == QLatin1String("replace")) {
        QVERIFY(replaceFile(a, "<p>deles</p>"));
    } else if (change == QLatin1String("delete")) {
        QVERIFY(QFile::remove(a));
    }
    m_dialogs.askAnswers.assign(answers.begin(), answers.end());
    if (change != QLatin1String("write unseen")) {
        activateWindow();
        activateWindow(); // a second activation asks nothing more
    }
    // The text is checked before Save and the file after it, so a wrong reload and a wrong write
    // fail at different lines.
    QCOMPARE(memo()->WholeText(), textAfter);
    ACTIVATE("Salvar1");
    QCOMPARE(readBytes(a), diskAfter);

    // Questions and information are recorded in separate lists, so the questions come first here,
    // whichever box appeared earlier. No row expects both kinds.
    QStringList seen;
    for (const QString &question : std::as_const(m_dialogs.questions))
        seen << QString(question).replace(m_files->path() + QLatin1Char('/'), QStringLiteral("@"));
    for (const QString &information : std::as_const(m_dialogs.informations))
        seen << QStringLiteral("info: ") + QString(information).replace(m_files->path() + QLatin1Char('/'), QStringLiteral("@"));
    QCOMPARE(seen, boxes);
    QVERIFY(m_dialogs.errors.isEmpty());
}

// One undo must bring back the old text together with what was typed, so answering Sim by mistake
// loses nothing.
void TestDocumentQuestions::reloadIsOneUndoStep()
{
    openA();
    typeIntoDocument(QStringLiteral("xyz"));
    QVERIFY(writeBytes(path(QStringLiteral("a.html")), "<p>deles</p>"));
    m_dialogs.askAnswers = {true};
    activateWindow();
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>deles</p>"));
    // Checked before the undo, as the reloaded text equals the file only until then.
    QVERIFY(!FmHTML->documentModified());
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QString::fromLatin1(kOld + "xyz"));
}

// Another program rewrote a Windows-1252 page as UTF-8: it comes back as its characters, and the
// next save writes UTF-8 again, byte for byte.
void TestDocumentQuestions::reloadTakesTheEncodingTheFileNowHas()
{
    openA();
    const QString a = path(QStringLiteral("a.html"));
    // The last character lies beyond the 16-bit range and takes two QChars and four bytes in
    // UTF-8. The line ends in CR LF, so saving has no break to convert and the bytes can be
    // compared directly.
    const QByteArray utf8 = QStringLiteral("<p>a\u00e7\u00e3o \u20ac \U0001F600</p>\r\n").toUtf8();
    QVERIFY(writeBytes(a, utf8));
    m_dialogs.askAnswers = {true};
    activateWindow();
    QCOMPARE(memo()->WholeText(), QString::fromUtf8(utf8));
    QCOMPARE(memo()->encoding(), TextEncoding::Encoding::Utf8);
    FmHTML->Salvar1Click();
    QCOMPARE(readBytes(a), utf8);
}

// Read again, a file with a NUL byte is cut there as an opened one is, and the user is told so:
// a save under the same name would drop the rest of the file.
void TestDocumentQuestions::reloadWarnsOfANulByte()
{
    openA();
    // The length is given because a plain char string would end at the NUL.
    QVERIFY(writeBytes(path(QStringLiteral("a.html")), QByteArray("<p>um</p>\0<p>dois</p>", 20)));
    m_dialogs.askAnswers = {true};
    activateWindow();
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>um</p>"));
    // The position is counted from one: nine bytes, <p>um</p>, come before the NUL, so the message
    // says 10.
    QCOMPARE(m_dialogs.warnings,
             QStringList{QStringLiteral("O arquivo contém um byte nulo na posição 10; só o texto antes dele foi aberto. "
                                        "Salvar com o mesmo nome apagará o restante do arquivo.")});
    QVERIFY(m_dialogs.errors.isEmpty());
}

// While the box is open the file changes again and the window is activated again (the box's own
// closing does that): still one box.
void TestDocumentQuestions::oneBoxAtATime()
{
    openA();
    const QString a = path(QStringLiteral("a.html"));
    QVERIFY(writeBytes(a, "<p>deles</p>"));
    int nested = 0;
    // Runs while the question is still open, so its activation arrives in the middle of the first
    // check. A second box would call it again and raise nested to 2.
    m_dialogs.onAsk = [&nested, a] {
        QVERIFY(writeBytes(a, "<p>deles, de novo</p>"));
        activateWindow();
        ++nested;
    };
    m_dialogs.askAnswers = {false};
    activateWindow();
    // The callback refers to a local variable and m_dialogs outlives this test, so it is removed
    // before the checks, which may return early.
    m_dialogs.onAsk = nullptr;
    // Shows that the nested activation did happen; without it a single question would prove
    // nothing.
    QCOMPARE(nested, 1);
    QCOMPARE(m_dialogs.questions.size(), 1);
}

QTEST_MAIN(TestDocumentQuestions)
#include "tst_document_questions.moc"
