// "Verificar página" on the real editing area: F8 checks the text as it stands (unsaved, nothing
// written), the Problemas window lists the problems at the status bar's places, Enter and a double
// click take the caret there, and a long check shows its progress and stops at Esc.

#include "TestSupport.h"

#include "mainwindow/CaretPosition.h"
#include "mainwindow/PageCheckCommands.h"
#include "dialogs/Problemas.h"

#include <QLabel>
#include <QProgressBar>
#include <QTreeView>

namespace {

// Looked up through the main window at each call, so it needs the editor started first. The tests
// keep the returned pointer across F8 and Esc, and they still read the labels after the window has
// been hidden or closed.
TFmProblemas *problemsWindow() { return FmHTML->pageCheck().window(); }

// The list's rows as the window shows them: "line|column|kind|message".
QStringList shownRows()
{
    QStringList rows;
    // Read from the model, not from the painted list, so rows scrolled out of sight count too. The
    // order is the model's own, and that order is part of what the tests compare.
    const QAbstractItemModel *model = problemsWindow()->ListaProblemas->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        // A problem becomes one string, as in "3|6|Erro|<zz> não é reconhecido!", so a failed
        // compare names the first row that differs.
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList headers()
{
    QStringList names;
    const QAbstractItemModel *model = problemsWindow()->ListaProblemas->model();
    for (int column = 0; column < model->columnCount(); ++column)
        names << model->headerData(column, Qt::Horizontal).toString();
    return names;
}

// Returns false if the window isn't active within QTest's default wait of five seconds. The Esc
// tests call it first, because which window is active decides where a key or a shortcut goes.
bool activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Triggers the action instead of sending the key, and so first checks what would make the key
// work: the F8 binding, the application-wide context that lets it fire from the Problemas window
// as well, and the enabled state. Any of these missing gives false, which the callers turn into a
// failed test.
bool pressF8()
{
    QAction *action = FmHTML->findChild<QAction *>(QStringLiteral("AtalhoVerificarPagina"));
    if (!action || action->shortcut() != QKeySequence(Qt::Key_F8)
        || action->shortcutContext() != Qt::ApplicationShortcut || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

// A page of `lines` lines, each with a problem Tidy finds.
QString longPage(int lines)
{
    // A line has 57 characters with its break, so 400000 lines come to 22.8 million: enough for a
    // check that is still running when the test looks at it.
    return QStringLiteral("<p>texto <zz>um</zz> &foo; <font color=red>x</font></p>\r\n").repeated(lines);
}

const QString kHead = QStringLiteral("<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n");
// Begins with a break, which ends the test's own line before the closing tags.
const QString kFoot = QStringLiteral("\r\n</body></html>\r\n");

} // namespace

// All the tests share one running editor and one Problemas window. Each sets its own document,
// triggers F8 and then polls the window's label with the QTRY macros, since the result arrives
// through the event loop after F8 has returned. Rows are read once the label shows its final text.
// The long-check tests look at the state in between, without waiting first, to prove that the
// check outlives the call that started it.
class TestPageCheckWindow : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

private slots:
    void initTestCase()
    {
        m_editor.start();
        QVERIFY(QTest::qWaitForWindowExposed(FmHTML));
    }
    void cleanupTestCase() { m_editor.stop(); }
    // Runs after each test and data row, failed ones included. The wait matters: a check still
    // winding down would be found running by the next test. Hiding the window makes the next
    // isVisible() prove that F8 brought it up.
    void cleanup()
    {
        FmHTML->pageCheck().stop();
        QTRY_VERIFY(!FmHTML->pageCheck().isChecking());
        problemsWindow()->hide();
    }

    void listsTheProblemsOfTheUnsavedText_data();
    void listsTheProblemsOfTheUnsavedText();
    void enterTakesTheCaretToTheProblem();
    void doubleClickTakesTheCaretToTheProblem();
    void rowsStayUntilTheNextCheck();
    void aLongCheckShowsProgressAndStopsAtEsc_data();
    void aLongCheckShowsProgressAndStopsAtEsc();
    void closingTheWindowStopsTheCheck();
    void f8DuringACheckChecksTheNewText();
};

void TestPageCheckWindow::listsTheProblemsOfTheUnsavedText_data()
{
    QTest::addColumn<QString>("text");
    // Used twice: it picks the page's encoding and is also what fitsWindows1252() must answer for
    // the text.
    QTest::addColumn<bool>("windows1252");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("a clean page") << QStringLiteral("<!DOCTYPE html>\r\n<html lang=\"pt\"><head><title>t</title></head>"
                                                    "<body>\r\n<p>Olá.</p>\r\n</body></html>\r\n")
                                  << true << QStringLiteral("Nenhum problema encontrado.") << QStringList();
    QTest::newRow("one of each, after a tab and an accent")
        << kHead + QStringLiteral("<p>\tá<zz>") + kFoot << true << QStringLiteral("1 erro, 1 aviso")
        << QStringList{QStringLiteral("3|6|Erro|<zz> não é reconhecido!"),
                       QStringLiteral("3|6|Aviso|descartando <zz> inesperado")};
    // The emoji is two UTF-16 units but one column: "<p>" is 1 to 3, the emoji 4, the tag 5.
    // Counting units would give 6.
    QTest::newRow("an emoji in a UTF-16 chunk")
        << kHead + QStringLiteral("<p>😀<zz>") + kFoot << false << QStringLiteral("1 erro, 1 aviso")
        << QStringList{QStringLiteral("3|5|Erro|<zz> não é reconhecido!"),
                       QStringLiteral("3|5|Aviso|descartando <zz> inesperado")};
    // Four places in rising order. In "<p>a &foo;" the & is the sixth character, hence 2|6, while
    // the implied body is reported where the "<p>" stands, at 2|1.
    QTest::newRow("no doctype, in the page's order")
        << QStringLiteral("<title>t</title>\r\n<p>a &foo; b\r\n<img src=\"x.png\">\r\n") << true
        << QStringLiteral("4 avisos")
        << QStringList{QStringLiteral("1|1|Aviso|faltando declaração <!DOCTYPE>"),
                       QStringLiteral("2|1|Aviso|inserindo <body> implícita"),
                       QStringLiteral("2|6|Aviso|& não escapado ou entidade desconhecida \"&foo\""),
                       QStringLiteral("3|1|Aviso|<img> carece de atributo \"alt\"")};
}

void TestPageCheckWindow::listsTheProblemsOfTheUnsavedText()
{
    QFETCH(QString, text);
    QFETCH(bool, windows1252);
    QFETCH(QString, count);
    QFETCH(QStringList, rows);
    // An emoji stays one in a UTF-8 page (a Windows-1252 one writes it as a reference).
    memo()->setEncoding(windows1252 ? TextEncoding::Encoding::Windows1252 : TextEncoding::Encoding::Utf8);
    setDocument(text, 0);
    // Checks the row itself: the emoji must really put the store in the state that the row is
    // named for.
    QCOMPARE(memo()->store().fitsWindows1252(), windows1252);
    const bool modified = memo()->isModified();
    // The text has to count as changed beforehand, or the later compare could not show that F8
    // leaves that mark alone.
    QVERIFY(modified);
    QVERIFY(pressF8());
    TFmProblemas *window = problemsWindow();
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Problemas da página"));
    QCOMPARE(window->objectName(), QStringLiteral("FmProblemas"));
    // Two rows in a row expect the same count. The old label can't satisfy this wait, because F8
    // sets it to "Verificando a página..." before returning, as the long-check test compares.
    QTRY_COMPARE(window->LabelContagem->text(), count);
    QCOMPARE(window->ListaProblemas->objectName(), QStringLiteral("ListaProblemas"));
    QCOMPARE(headers(), (QStringList{QStringLiteral("Linha"), QStringLiteral("Coluna"), QStringLiteral("Tipo"),
                                     QStringLiteral("Mensagem")}));
    QCOMPARE(shownRows(), rows);
    QVERIFY(!window->BarraProgresso->isVisible());
    // Tidy only reads.
    QCOMPARE(memo()->WholeText(), text);
    QCOMPARE(memo()->isModified(), modified);
    QVERIFY(FmHTML->DocumentFileName.isEmpty());
    // The editor is shared and the other tests here set no encoding, so the UTF-8 row must not
    // leave its own behind.
    memo()->setEncoding(TextEncoding::Encoding::Windows1252);
}

void TestPageCheckWindow::enterTakesTheCaretToTheProblem()
{
    const QString text = kHead + QStringLiteral("<p>ok</p>\r\n\t<p>ção<zz>x") + kFoot;
    setDocument(text, 0);
    QVERIFY(pressF8());
    QTRY_COMPARE(problemsWindow()->LabelContagem->text(), QStringLiteral("1 erro, 1 aviso"));
    QTreeView *list = problemsWindow()->ListaProblemas;
    QVERIFY(QTest::qWaitForWindowActive(problemsWindow()));
    // Nothing in the test gives the list the focus; F8 alone must have done it for the arrow keys
    // to work at once.
    QCOMPARE(QApplication::focusWidget(), list);
    // Error and warning point at the same tag, so the target is the same whichever of the two rows
    // Down ends on.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(memo()->caretPosition(), text.indexOf(QLatin1String("<zz>")));
    QVERIFY(!memo()->hasSelection());
    // Activating another window takes a turn of the event loop, so the focus is waited for, while
    // the caret's move is compared at once.
    QTRY_COMPARE(QApplication::focusWidget(), memo());
    const CaretPlace place = caretPlace(memo()->store(), memo()->caret());
    QCOMPARE(place.line, 4);
    QCOMPARE(place.column, 8);
    // The window stays up, modeless.
    QVERIFY(problemsWindow()->isVisible());
}

void TestPageCheckWindow::doubleClickTakesTheCaretToTheProblem()
{
    // A long page scrolled to its top: the problem at its end comes into view.
    const QString text = kHead + QStringLiteral("<p>linha</p>\r\n").repeated(400) + QStringLiteral("<zz>") + kFoot;
    setDocument(text, 0);
    memo()->ensureCaretVisible();
    QVERIFY(pressF8());
    QTRY_COMPARE(problemsWindow()->LabelContagem->text(), QStringLiteral("1 erro, 1 aviso"));
    QTreeView *list = problemsWindow()->ListaProblemas;
    // Column 3 is the message. The rectangle is in viewport coordinates, which is why the clicks
    // below go to the viewport and not to the list.
    const QRect row = list->visualRect(list->model()->index(0, 3));
    QVERIFY(row.isValid());
    // A double click as the window system sends it: a click, then the second press as a double one.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(memo()->caretPosition(), 0); // one click only selects the row
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(memo()->caretPosition(), text.indexOf(QLatin1String("<zz>")));
    QVERIFY(memo()->cursorRectAt(memo()->caret()).isValid()); // on screen
}

void TestPageCheckWindow::rowsStayUntilTheNextCheck()
{
    setDocument(kHead + QStringLiteral("<zz>") + kFoot, 0);
    QVERIFY(pressF8());
    QTRY_COMPARE(problemsWindow()->LabelContagem->text(), QStringLiteral("1 erro, 1 aviso"));
    const QStringList before = shownRows();
    // Fixed in the editor: the list still tells of what was checked, until F8 again.
    setDocument(kHead + QStringLiteral("<p>ok</p>") + kFoot, 0);
    // Lets the event loop run for a while, so that a check started by the edit itself would have
    // time to change the rows.
    QTest::qWait(100);
    QCOMPARE(shownRows(), before);
    QVERIFY(pressF8());
    QTRY_COMPARE(problemsWindow()->LabelContagem->text(), QStringLiteral("Nenhum problema encontrado."));
    QVERIFY(shownRows().isEmpty());
}

void TestPageCheckWindow::aLongCheckShowsProgressAndStopsAtEsc_data()
{
    QTest::addColumn<bool>("inMainWindow");
    QTest::newRow("Esc in the Problemas window") << false;
    QTest::newRow("Esc in the editing area") << true;
}

void TestPageCheckWindow::aLongCheckShowsProgressAndStopsAtEsc()
{
    QFETCH(bool, inMainWindow);
    setDocument(longPage(400000), 0); // about 24 MB
    QVERIFY(pressF8());
    TFmProblemas *window = problemsWindow();
    // Compared without waiting: F8 must return with the check under way and its label already set.
    QVERIFY(FmHTML->pageCheck().isChecking());
    QCOMPARE(window->LabelContagem->text(), QStringLiteral("Verificando a página..."));
    QTRY_VERIFY(window->BarraProgresso->isVisible());
    QTRY_VERIFY(window->BarraProgresso->value() > 0);
    // The editing area takes keys meanwhile.
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("abc"));
    // The typing lands in the text at once and, as the next line shows, doesn't end the check.
    QVERIFY(memo()->WholeText().startsWith(QLatin1String("abc")));
    QVERIFY(FmHTML->pageCheck().isChecking());
    // Esc has to work from either window, so the right one is made active before its key is sent.
    if (inMainWindow) {
        QVERIFY(activate(FmHTML));
        QTest::keyClick(memo(), Qt::Key_Escape);

    } else {
        QVERIFY(activate(window));
        QTest::keyClick(window->ListaProblemas, Qt::Key_Escape);
    }
    // Stopping isn't immediate; ten seconds leave room on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(window->LabelContagem->text(), QStringLiteral("Verificação interrompida."), 10000);
    QVERIFY(!FmHTML->pageCheck().isChecking());
    QVERIFY(!window->BarraProgresso->isVisible());
    // Problems found before the stop are not listed.
    QVERIFY(shownRows().isEmpty());
    QVERIFY(window->isVisible()); // Esc stopped the check; the window stays
    // Esc with no check running types nothing and leaves the text alone.
    const QString text = memo()->WholeText();
    QTest::keyClick(memo(), Qt::Key_Escape);
    QCOMPARE(memo()->WholeText(), text);
}

void TestPageCheckWindow::closingTheWindowStopsTheCheck()
{
    setDocument(longPage(400000), 0);
    QVERIFY(pressF8());
    QVERIFY(FmHTML->pageCheck().isChecking());
    // Closing must leave the window object alive, since its label is read right afterwards.
    problemsWindow()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!FmHTML->pageCheck().isChecking(), 10000);
    QCOMPARE(problemsWindow()->LabelContagem->text(), QStringLiteral("Verificação interrompida."));
}

void TestPageCheckWindow::f8DuringACheckChecksTheNewText()
{
    setDocument(longPage(200000), 0);
    QVERIFY(pressF8());
    QVERIFY(FmHTML->pageCheck().isChecking());
    setDocument(kHead + QStringLiteral("<zz>") + kFoot, 0);
    // The second F8 comes with the first check still on the long page. It must give that one up
    // and start on the new text.
    QVERIFY(pressF8());
    QTRY_COMPARE_WITH_TIMEOUT(problemsWindow()->LabelContagem->text(), QStringLiteral("1 erro, 1 aviso"), 20000);
    // The error and the warning for the one "<zz>". Results left over from the long page would add
    // many more.
    QCOMPARE(shownRows().size(), 2);
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this .cpp and not in a header.
QTEST_MAIN(TestPageCheckWindow)
#include "tst_page_check_window.moc"
