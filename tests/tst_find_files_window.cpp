// The Localizar em arquivos window on the real main window: its controls, a search whose rows
// come in while it runs, Esc, a row opened as Open opens a file, and Replace All over files on
// disk and the document open in the editor.

#include "FolderFiles.h"
#include "TestSupport.h"

#include "dialogs/LocalizarArquivos.h"
#include "dialogs/SearchResults.h"
#include "document/DocumentSession.h"
#include "mainwindow/FileSearchCommands.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Goes through the main window, so the tests drive the controller the program itself uses.
FileSearchController &controller()
{
    return FmHTML->fileSearch();
}

TFmLocalizarArquivos *window()
{
    return controller().window();
}

// In the order the window shows them: the folder's, whatever thread finished first.
QStringList rowTexts()
{
    // Reads each row's display text, the string the list paints, so the tests compare what the
    // user sees.
    QStringList rows;
    const SearchResultsModel &model = *window()->results;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row).data().toString();
    return rows;
}

// What Ctrl+Shift+F runs (the key itself is pressed in the real-window test).
void openWindow()
{
    // The action is found by object name and triggered directly; its key is only compared. The
    // application-wide context lets the shortcut work while another of the program's windows is
    // active.
    QAction *action = FmHTML->findChild<QAction *>(QStringLiteral("AtalhoLocalizarArquivos"));
    QVERIFY(action && action->isEnabled());
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
    action->trigger();
}

// Fills the window as the user would and presses Enter in the pattern field.
void searchFor(const QString &folder, const QString &text)
{
    // The search goes on after the key press returns, so the wait keeps the event loop turning
    // until the controller stops, for at most 20 seconds. The filter and the check boxes are used
    // as they stand: a test that needs other options sets them before calling this.
    openWindow();
    QVERIFY(window()->isVisible());
    window()->EditPasta->setText(folder);
    window()->EditPadrao->setText(text);
    QTest::keyClick(window()->EditPadrao, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!controller().isRunning(), 20000);
}

// Gives the first row whose text begins with `start`, or -1 when there is none. A path alone finds
// the file's first match; "path:line" picks one line.
int rowOf(const QString &start)
{
    const SearchResultsModel &model = *window()->results;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.index(row).data().toString().startsWith(start))
            return row;
    }
    return -1;
}

} // namespace

// The tests share one running editor and the `site` folder, which they only search; those that
// replace text on disk make folders of their own. init() empties the document and hides the window
// before each test but leaves the window's fields and options alone, so a test that changes a
// check box puts it back.
class TestFindFilesWindow : public QObject
{
    Q_OBJECT
    EditorFixture editor;
    QTemporaryDir site;

private slots:
    void initTestCase();
    void cleanupTestCase() { editor.stop(); }
    void init();
    // Qt Test runs the slots in the order declared. This one checks the starting folder and
    // options, so it stays ahead of the tests that fill them in.
    void windowAndControls();
    void accessKeysAreUnique();
    void rowsShowPathLineAndMark();
    void escStopsThenCloses();
    void rowOpensItsFileAsOpenDoes_data();
    void rowOpensItsFileAsOpenDoes();
    void replaceAllAsksOnceAndWritesEachFile();
    void replaceAllAnsweredNoChangesNothing();
    void documentEditedSinceTheSearchIsLeftAlone();
    void contextMenuOpensTheWindow();
    void regularExpressions();
};

void TestFindFilesWindow::initTestCase()
{
    editor.start();
    // The pages differ on purpose: CRLF here and LF in equipe.htm, "casa" in three letter cases, a
    // style sheet without a match, and a .txt file that the window's filter leaves out.
    write(site.filePath("index.html"), "<p>um</p>\r\n<p>Casa azul</p>\r\n");
    write(site.filePath("sobre/equipe.htm"), "casa\nCASA velha\n");
    write(site.filePath("css/site.css"), "/* nada */\n");
    // The explicit length keeps the two zero bytes, which a plain C string would lose. The file
    // contains "casa" and passes the filter, yet no row is expected for it.
    write(site.filePath("imagem.js"), QByteArray("casa\0\0", 6));
    write(site.filePath("leia.txt"), "casa\n");
}

void TestFindFilesWindow::init()
{
    // Setting the save point after emptying the text leaves the document unmodified, so opening a
    // file in the next test does not ask about saving. The recorded dialogs are cleared last, to
    // drop anything the steps above may have added.
    setDocument(QString());
    memo()->setSavePoint();
    FmHTML->session().forgetFileName();
    window()->hide();
    editor.dialogs.reset();
}

void TestFindFilesWindow::windowAndControls()
{
    TFmLocalizarArquivos *dialog = window();
    QVERIFY(!dialog->isVisible());
    openWindow();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->objectName(), QStringLiteral("FmLocalizarArquivos"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Localizar em arquivos"));
    // No document file yet: the home folder.
    QCOMPARE(dialog->EditPasta->text(), QDir::toNativeSeparators(QDir::homePath()));
    QCOMPARE(dialog->EditFiltro->text(), QStringLiteral("*.html;*.htm;*.php;*.css;*.js"));
    QVERIFY(dialog->CheckSubpastas->isChecked());
    QVERIFY(!dialog->CheckMaiusculas->isChecked() && !dialog->CheckPalavraInteira->isChecked());
    QCOMPARE(dialog->BotPasta->text(), QStringLiteral("..."));
    QCOMPARE(dialog->BotSubstituirTodos->text(), QStringLiteral("Substituir &todos"));
    QCOMPARE(dialog->CheckSubpastas->text(), QStringLiteral("Incluir &subpastas"));
    QVERIFY(dialog->BotLocalizar->isDefault());
    QVERIFY(!dialog->BotParar->isEnabled());
    for (const char *name : {"EditPadrao", "EditPasta", "BotPasta", "EditFiltro", "CheckSubpastas", "CheckMaiusculas",
                             "CheckPalavraInteira", "BotLocalizar", "BotParar", "ListaResultados", "RotuloTotal",
                             "BarraProgresso", "EditSubstituir", "BotSubstituirTodos"})
        QVERIFY2(dialog->findChild<QWidget *>(QLatin1String(name)), name);
    // A screen reader names the list as its caption does.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(dialog->ListaResultados);
    QVERIFY(list);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Resultados"));
    // The folder button asks for a folder, starting where the field is.
    editor.dialogs.folderAnswers.push_back(site.path());
    QTest::mouseClick(dialog->BotPasta, Qt::LeftButton);
    QCOMPARE(editor.dialogs.folderPrompts, QStringList{QDir::toNativeSeparators(QDir::homePath())});
    QCOMPARE(dialog->EditPasta->text(), QDir::toNativeSeparators(site.path()));
    QTest::mouseClick(dialog->BotPasta, Qt::LeftButton); // cancelled: the field stays
    QCOMPARE(dialog->EditPasta->text(), QDir::toNativeSeparators(site.path()));
}

void TestFindFilesWindow::accessKeysAreUnique()
{
    // Labels and buttons are gathered together because their access keys share one window, where a
    // letter used twice no longer leads straight to one control.
    QStringList captions;
    for (const QLabel *label : window()->findChildren<QLabel *>())
        captions << label->text();
    for (const QAbstractButton *button : window()->findChildren<QAbstractButton *>())
        captions << button->text();
    QString keys;
    static const QRegularExpression accessKey(QStringLiteral("&([^&])"));
    for (const QString &caption : captions) {
        const QRegularExpressionMatch match = accessKey.match(caption);
        if (match.hasMatch())
            keys += match.captured(1).toLower();
    }
    // The fixed count catches a caption that lost its mark, which the uniqueness check below would
    // let through. A new control with an access key has to raise it.
    QCOMPARE(keys.size(), 12);
    for (const QChar key : keys)
        QVERIFY2(keys.count(key) == 1, qPrintable(keys));
}

void TestFindFilesWindow::rowsShowPathLineAndMark()
{
    searchFor(site.path(), QStringLiteral("casa"));
    // Case is ignored by default, so "Casa", "casa" and "CASA" all match: one in index.html and
    // two in equipe.htm make the total of 3 in 2 files.
    QCOMPARE(rowTexts(), (QStringList{"index.html:2: <p>Casa azul</p>", "sobre/equipe.htm:1: casa",
                                      "sobre/equipe.htm:2: CASA velha"}));
    QCOMPARE(window()->RotuloTotal->text(), QStringLiteral("3 ocorrências em 2 arquivos; 1 arquivo ignorado"));
    const int row = rowOf(QStringLiteral("index.html"));
    const QModelIndex index = window()->results->index(row);
    // The mark is counted in the whole row text, not in the line of the file. In "index.html:2:
    // <p>Casa azul</p>" the path and line number take 14 characters and "<p>" 3 more, so it starts
    // at 17 and is 4 long.
    const qlonglong mark = index.data(SearchResultsModel::MarkStartRole).toLongLong();
    QCOMPARE(index.data().toString().mid(int(mark), int(index.data(SearchResultsModel::MarkLengthRole).toLongLong())),
             QStringLiteral("Casa"));
    QVERIFY(window()->BotSubstituirTodos->isEnabled());
    // The options narrow it.
    window()->CheckMaiusculas->setChecked(true);
    searchFor(site.path(), QStringLiteral("casa"));
    QCOMPARE(rowTexts(), QStringList{"sobre/equipe.htm:1: casa"});
    QCOMPARE(window()->RotuloTotal->text(), QStringLiteral("1 ocorrência em 1 arquivo; 1 arquivo ignorado"));
    // Each option is put back before the next is tried, so each search shows the effect of one
    // option, and later tests find the usual settings.
    window()->CheckMaiusculas->setChecked(false);
    window()->CheckSubpastas->setChecked(false);
    searchFor(site.path(), QStringLiteral("casa"));
    QCOMPARE(rowTexts(), QStringList{"index.html:2: <p>Casa azul</p>"});
    window()->CheckSubpastas->setChecked(true);
}

void TestFindFilesWindow::escStopsThenCloses()
{
    QTemporaryDir many;
    // Each of the 4000 files holds about 4 KB and one match, which gives the search enough work to
    // be still running when Esc arrives. A full run would give 4000 rows, so fewer of them shows
    // that it stopped early.
    for (int i = 0; i < 4000; ++i)
        write(many.filePath(QStringLiteral("p%1.html").arg(i)), QByteArray(4000, 'x') + " casa\n");
    openWindow();
    window()->EditPasta->setText(many.path());
    window()->EditPadrao->setText(QStringLiteral("casa"));
    QTest::keyClick(window()->EditPadrao, Qt::Key_Return);
    // Checked straight after the key press, with no event loop turn between, so the search has had
    // no chance to report its end.
    QVERIFY(controller().isRunning());
    QVERIFY(window()->BotParar->isEnabled() && !window()->BotLocalizar->isEnabled());
    QTest::keyClick(window()->EditPadrao, Qt::Key_Escape);
    // Stopping is not immediate, so the test waits before it looks at the window.
    QTRY_VERIFY(!controller().isRunning());
    QVERIFY(window()->isVisible()); // Esc stopped the search, it did not close the window
    QVERIFY(window()->results->rowCount() < 4000);
    QVERIFY(window()->BotLocalizar->isEnabled());
    // Nothing runs any more, so the same key now closes the window.
    QTest::keyClick(window()->EditPadrao, Qt::Key_Escape);
    QVERIFY(!window()->isVisible());
}

void TestFindFilesWindow::rowOpensItsFileAsOpenDoes_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<std::optional<bool>>("answer"); // to "save first?"
    QTest::addColumn<bool>("opens");
    // An unmodified document asks nothing, so the answer in this row is not used; in the last row
    // the same empty answer means Cancelar.
    QTest::newRow("unchanged document") << false << std::optional<bool>() << true;
    QTest::newRow("changes dropped") << true << std::optional<bool>(false) << true;
    QTest::newRow("cancelled") << true << std::optional<bool>() << false;
}

void TestFindFilesWindow::rowOpensItsFileAsOpenDoes()
{
    QFETCH(bool, modified);
    QFETCH(std::optional<bool>, answer);
    QFETCH(bool, opens);
    // Typing into the empty document leaves it with unsaved changes, which is what brings up the
    // question.
    if (modified)
        memo()->ReplaceSelection(QStringLiteral("typed"));
    editor.dialogs.askAnswers.push_back(answer);
    searchFor(site.path(), QStringLiteral("velha"));
    QCOMPARE(window()->results->rowCount(), 1);
    window()->ListaResultados->setCurrentIndex(window()->results->index(0));
    window()->ListaResultados->setFocus();
    QTest::keyClick(window()->ListaResultados, Qt::Key_Return);
    QCOMPARE(editor.dialogs.questions.size(), modified ? 1 : 0);
    QVERIFY(!controller().isRunning()); // Enter on a row does not search again
    // After cancelling, the document must be as it was: still without a file name and with the
    // typed text in place.
    if (!opens) {
        QVERIFY(FmHTML->DocumentFileName.isEmpty());
        QCOMPARE(memo()->WholeText(), QStringLiteral("typed"));
        return;
    }
    QCOMPARE(FmHTML->DocumentFileName, site.filePath("sobre/equipe.htm"));
    QCOMPARE(memo()->SelectedText(), QStringLiteral("velha"));
    // What is typed next goes to the document, over the match.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(memo()));
    // equipe.htm was written with bare "\n", and opening it from a row has to pick that up.
    QCOMPARE(memo()->lineBreaks(), LineBreaks::Style::Lf);
    // A row of the document already open only selects it.
    editor.dialogs.reset();
    searchFor(site.path(), QStringLiteral("casa"));
    memo()->ReplaceSelection(QStringLiteral("x"));
    const int row = rowOf(QStringLiteral("sobre/equipe.htm:1"));
    QVERIFY(row >= 0);
    QListView *list = window()->ListaResultados;
    // The click needs real coordinates, so this waits until the list has laid out the row inside
    // its visible area.
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(window()->results->index(row)).center()));
    const QPoint at = list->visualRect(window()->results->index(row)).center();
    QSignalSpy chosen(window(), &TFmLocalizarArquivos::resultChosen);
    // A double click: its first press and release, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // The click and the double click together must choose the row once, not once for each press.
    QCOMPARE(chosen.count(), 1);
    QVERIFY(editor.dialogs.questions.isEmpty());
    // The match is the first word of the file, "casa", so the selection runs from 0 to 4.
    QCOMPARE(memo()->selectionStart(), 0);
    QCOMPARE(memo()->selectionEnd(), 4);
}

void TestFindFilesWindow::replaceAllAsksOnceAndWritesEachFile()
{
    QTemporaryDir dir;
    write(dir.filePath("a.html"), "<b>verde</b>\r\nverde\r\n");
    // The byte order mark makes this the one page that shows its encoding; the others are plain
    // ASCII.
    write(dir.filePath("b.htm"), "\xEF\xBB\xBFverde\n");
    write(dir.filePath("c.html"), "verde\n");
    write(dir.filePath("open.html"), "o verde\n");
    QVERIFY(FmHTML->openDocumentFile(dir.filePath("open.html")));
    // An empty selection at the start makes the next call insert the text instead of replacing
    // any.
    memo()->select(0, 0);
    memo()->ReplaceSelection(QStringLiteral("editado, verde e "));
    searchFor(dir.path(), QStringLiteral("verde"));
    // The open document is searched as it stands in the editor. Its file has one "verde" but the
    // edited text has two, so the sum is 2 in a.html, 1 in b.htm, 1 in c.html and 2 here: 6, where
    // the files on disk would give 5.
    QCOMPARE(window()->RotuloTotal->text(), QStringLiteral("6 ocorrências em 4 arquivos"));
    // This makes the match found in c.html out of date, so the file must be left out: 6 less 1 is
    // the 5 replacements in 3 files reported below.
    write(dir.filePath("c.html"), "verde mudou\n"); // changed after the search
    editor.dialogs.askAnswers.push_back(true);
    // The emoji has no place in a single-byte encoding, takes two QChars in the editor and is
    // written as four bytes in UTF-8, so a wrong encoding or a wrong length would show in the
    // files.
    window()->EditSubstituir->setText(QStringLiteral("azul 😀"));
    QTest::mouseClick(window()->BotSubstituirTodos, Qt::LeftButton);
    // The question is asked within the click itself, so it can be checked at once; the replacing
    // goes on afterwards and has to be waited for.
    QCOMPARE(editor.dialogs.questions, QStringList{"Substituir 6 ocorrências em 4 arquivos?"});
    QTRY_VERIFY_WITH_TIMEOUT(!controller().isRunning(), 20000);
    QCOMPARE(editor.dialogs.warnings,
             QStringList{"5 ocorrências substituídas em 3 arquivos.\n\nNão substituídos:\nc.html: o arquivo mudou desde a busca"});
    // The pages of plain ASCII take the encoding of the one page that shows one, UTF-8.
    QCOMPARE(bytesOf(dir.filePath("a.html")), QByteArray("<b>azul \xF0\x9F\x98\x80</b>\r\nazul \xF0\x9F\x98\x80\r\n"));
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "azul" is one. The mark at the start and the bare "\n" must both survive the replacement.
    QCOMPARE(bytesOf(dir.filePath("b.htm")), QByteArray("\xEF\xBB\xBF" "azul \xF0\x9F\x98\x80\n"));
    QCOMPARE(bytesOf(dir.filePath("c.html")), QByteArray("verde mudou\n"));
    // The open document changed in the editor, through its gate, as one undo step; its file did not.
    QCOMPARE(bytesOf(dir.filePath("open.html")), QByteArray("o verde\n"));
    // WholeText() gives "\r\n" here although the file was written with "\n".
    QCOMPARE(memo()->WholeText(), QStringLiteral("editado, azul \U0001F600 e o azul \U0001F600\r\n"));
    // A single undo takes back both replacements and keeps the text typed before them.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("editado, verde e o verde\r\n"));
    // The rows described the text before the replacement, so they are gone, and the button stays
    // off until there are results again.
    QCOMPARE(window()->results->rowCount(), 0);
    QVERIFY(!window()->BotSubstituirTodos->isEnabled());
}

void TestFindFilesWindow::replaceAllAnsweredNoChangesNothing()
{
    QTemporaryDir dir;
    write(dir.filePath("a.html"), "verde\n");
    searchFor(dir.path(), QStringLiteral("verde"));
    editor.dialogs.askAnswers.push_back(false);
    window()->EditSubstituir->setText(QStringLiteral("azul"));
    QTest::mouseClick(window()->BotSubstituirTodos, Qt::LeftButton);
    QCOMPARE(editor.dialogs.questions, QStringList{"Substituir 1 ocorrência em 1 arquivo?"});
    // No waiting is needed: after "no" nothing was started. The row stays, so the user can still
    // open it or try again, and no message follows.
    QVERIFY(!controller().isRunning());
    QCOMPARE(bytesOf(dir.filePath("a.html")), QByteArray("verde\n"));
    QCOMPARE(window()->results->rowCount(), 1);
    QVERIFY(editor.dialogs.informations.isEmpty() && editor.dialogs.warnings.isEmpty());
}

void TestFindFilesWindow::documentEditedSinceTheSearchIsLeftAlone()
{
    QTemporaryDir dir;
    write(dir.filePath("a.html"), "verde\n");
    write(dir.filePath("open.html"), "verde\n");
    QVERIFY(FmHTML->openDocumentFile(dir.filePath("open.html")));
    searchFor(dir.path(), QStringLiteral("verde"));
    QCOMPARE(window()->results->rowCount(), 2);
    memo()->select(0, 0);
    // Inserted after the search, this moves the match from 0-5 to 5-10. The word is still there,
    // but the document as a whole counts as changed and is skipped, while a.html is replaced as
    // usual.
    memo()->ReplaceSelection(QStringLiteral("novo "));
    editor.dialogs.askAnswers.push_back(true);
    window()->EditSubstituir->setText(QStringLiteral("azul"));
    QTest::mouseClick(window()->BotSubstituirTodos, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!controller().isRunning(), 20000);
    QCOMPARE(editor.dialogs.warnings, QStringList{"1 ocorrência substituída em 1 arquivo.\n\nNão substituídos:\n"
                                                  "open.html: o documento mudou no editor desde a busca"});
    QCOMPARE(memo()->WholeText(), QStringLiteral("novo verde\r\n"));
    QCOMPARE(bytesOf(dir.filePath("a.html")), QByteArray("azul\n"));
    QCOMPARE(bytesOf(dir.filePath("open.html")), QByteArray("verde\n"));
}

void TestFindFilesWindow::contextMenuOpensTheWindow()
{
    QString caption;
    // Opening the menu blocks inside sendEvent() below, so the handler is queued first and runs
    // while the menu is up. If no menu appears, the caption stays empty and the comparison fails.
    QTimer::singleShot(0, [&caption] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("MenuLocalizarArquivos")) {
                caption = action->text();
                action->trigger(); // the menu goes with the event that opened it
            }
        }
        // Closing the menu lets sendEvent() return.
        menu->close();
    });
    const QPoint at = memo()->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, memo()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo()->viewport(), &click);
    // QMenu shows what follows the tab as the shortcut text, in a column of its own.
    QCOMPARE(caption, QStringLiteral("Localizar em &arquivos...\tCtrl+Shift+F"));
    QVERIFY(window()->isVisible());
}

void TestFindFilesWindow::regularExpressions()
{
    // The window has to be open first, because isVisible() is false for a label in a hidden window
    // whatever the option says.
    openWindow();
    QVERIFY(!window()->RotuloAcentos->isVisible());
    window()->CheckExpressaoRegular->setChecked(true);
    QVERIFY(window()->RotuloAcentos->isVisible());
    QCOMPARE(window()->RotuloAcentos->text(), QStringLiteral("Acentos não são ignorados"));
    // A pattern that does not compile says why, and nothing is searched.
    searchFor(site.path(), QStringLiteral("(casa"));
    QVERIFY2(window()->RotuloTotal->text().startsWith(QStringLiteral("Expressão inválida: ")),
             qPrintable(window()->RotuloTotal->text()));
    QCOMPARE(window()->results->rowCount(), 0);
    searchFor(site.path(), QStringLiteral("^(c)asa$"));
    QCOMPARE(rowTexts(), QStringList{"sobre/equipe.htm:1: casa"});
    // A replacement that names a group the pattern lacks is refused before anything is asked.
    window()->EditSubstituir->setText(QStringLiteral("$2"));
    QTest::mouseClick(window()->BotSubstituirTodos, Qt::LeftButton);
    // The refusal is explained in the total label and not in a dialog, and the file keeps its
    // bytes.
    QVERIFY(editor.dialogs.questions.isEmpty());
    QVERIFY(!window()->RotuloTotal->text().isEmpty());
    QCOMPARE(bytesOf(site.filePath("sobre/equipe.htm")), QByteArray("casa\nCASA velha\n"));
    // Put back because init() does not reset the options; the note about accents has to go with
    // it.
    window()->CheckExpressaoRegular->setChecked(false);
    QVERIFY(!window()->RotuloAcentos->isVisible());
}

QTEST_MAIN(TestFindFilesWindow)
#include "tst_find_files_window.moc"
