// The main window's own commands beyond the menu: the file's name in the status bar, Go to line
// (FmIrParaLinha) and a new window, on their keys and in the context menu.

#include "TestSupport.h"

#include "dialogs/IrParaLinha.h"
#include "mainwindow/FileNameLabel.h"
#include "mainwindow/GoToLine.h"
#include "mainwindow/NewWindow.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

namespace {

// Looks the label up by object name and gives null when there is none, so the caller checks the
// pointer before using it.
QLabel *fileNameLabel()
{
    return FmHTML->statusBar()->findChild<QLabel *>(QStringLiteral("NomeArquivo"));
}

// The file is closed when `file` goes out of scope on return, so the bytes are on disk before a
// caller opens the path. If opening fails the path is returned all the same, and the failure shows
// only when the caller uses it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

class TestWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    // One main window serves all the tests, so init() has to bring it back to a known state before
    // each. It must also be the active window, since Qt delivers shortcuts such as Ctrl+Shift+G
    // only there.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        editor.start();
        FmHTML->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FmHTML));
    }
    void cleanupTestCase() { editor.stop(); }
    void init()
    {
        FmHTML->replaceWithNewPage({});
        // A replaced page counts as changed, as the end of fileNameFollowsTheDocument shows.
        // Setting the save point makes each test start from an unchanged page.
        memo()->setSavePoint();
        // The new window tests compare the whole list of errors, so nothing from an earlier test
        // may remain in it.
        editor.dialogs.reset();
        memo()->setFocus();
    }

    void fileNameCaption_data();
    void fileNameCaption();
    void fileNameFollowsTheDocument();
    void goToLine_data();
    void goToLine();
    void goToLineBringsTheLineIntoView();
    void goToLineEscCloses();
    void newWindowOnItsKey();
    void newWindowThatCannotStart();

private:
    EditorFixture editor;
    QTemporaryDir m_dir;
};

void TestWindowCommands::fileNameCaption_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none") << QString() << false << QStringLiteral("Sem nome");
    QTest::newRow("none, changed") << QString() << true << QStringLiteral("Sem nome (alterado)");
    QTest::newRow("named") << QStringLiteral("/home/ana/site/página.html") << false << QStringLiteral("página.html");
    QTest::newRow("named, changed") << QStringLiteral("/x/index.htm") << true << QStringLiteral("index.htm (alterado)");
}

void TestWindowCommands::fileNameCaption()
{
    QFETCH(QString, path);
    QFETCH(bool, modified);
    QFETCH(QString, caption);
    // The `::` is needed: inside the class the plain name means this test slot, which hides the
    // free function being tested.
    QCOMPARE(::fileNameCaption(path, modified), caption);
}

void TestWindowCommands::fileNameFollowsTheDocument()
{
    QLabel *label = fileNameLabel();
    QVERIFY(label);
    QCOMPARE(label->accessibleName(), QStringLiteral("Arquivo"));
    // The QTRY_ form keeps checking while events are processed, so the label may follow the
    // document at once or a little later.
    QTRY_COMPARE(label->text(), QStringLiteral("Sem nome"));
    // Left of the caret's place.
    auto *caret = FmHTML->statusBar()->findChild<QLabel *>(QStringLiteral("PosicaoCursor"));
    QVERIFY(caret);
    QVERIFY(label->geometry().right() < caret->geometry().left());

    QTest::keyClicks(memo(), QStringLiteral("<p>"));
    QTRY_COMPARE(label->text(), QStringLiteral("Sem nome (alterado)"));
    // Without a path there is nothing to show in the tooltip, even when the text has changed.
    QCOMPARE(label->toolTip(), QString());

    // The angle brackets check that a name resembling markup reaches the label and the tooltip
    // unaltered.
    const QString path = writeFile(m_dir, QStringLiteral("aula <1>.html"), "<html>\r\n</html>\r\n");
    QVERIFY(FmHTML->openDocumentFile(path));
    QTRY_COMPARE(label->text(), QStringLiteral("aula <1>.html"));
    QCOMPARE(label->toolTip(), path);
    QTest::keyClicks(memo(), QStringLiteral("x"));
    QTRY_COMPARE(label->text(), QStringLiteral("aula <1>.html (alterado)"));
    // Undoing the only edit brings the text back to its state on opening, so the mark goes away
    // without a save.
    memo()->undo();
    QTRY_COMPARE(label->text(), QStringLiteral("aula <1>.html"));
    QTest::keyClicks(memo(), QStringLiteral("y"));
    const QString other = m_dir.filePath(QStringLiteral("outra.html"));
    // The path handed back as the user's answer when the save asks for a name. The document
    // already has one, so the label must change to the new name as well as lose its mark.
    editor.dialogs.saveAnswers = {other};
    QCOMPARE(FmHTML->saveDocument(true), TFmHTML::Saved::Written);
    QTRY_COMPARE(label->text(), QStringLiteral("outra.html"));
    QCOMPARE(label->toolTip(), other);
    // A new page drops the path of the saved file, and the label goes back to the unnamed caption.
    FmHTML->replaceWithNewPage({QStringLiteral("<html>")});
    QTRY_COMPARE(label->text(), QStringLiteral("Sem nome (alterado)"));
    QCOMPARE(FmHTML->windowTitle(), QStringLiteral("Orvel HTML 2.5"));
}

void TestWindowCommands::goToLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line"); // 0: the window stays open, the caret where it was
    QTest::newRow("first") << QStringLiteral("1") << 1;
    QTest::newRow("middle") << QStringLiteral("3") << 3;
    QTest::newRow("last") << QStringLiteral("5") << 5;
    QTest::newRow("past the last") << QStringLiteral("90") << 5;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("zero") << QStringLiteral("0") << 0;
}

void TestWindowCommands::goToLine()
{
    QFETCH(QString, typed);
    QFETCH(int, line);
    setDocument(QStringLiteral("um\r\ndois\r\n\ttrês\r\nquatro\r\n"), 6);
    const QString before = memo()->WholeText();
    // Ctrl+Shift+G, also where the main menu has Ctrl+G.
    QTest::keyClick(memo(), Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    TFmIrParaLinha *dialog = FmHTML->goToLine().dialog();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->objectName(), QStringLiteral("FmIrParaLinha"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Ir para a linha"));
    QCOMPARE(dialog->EditLinha->text(), QStringLiteral("2")); // the caret's line, selected
    QCOMPARE(dialog->EditLinha->selectedText(), QStringLiteral("2"));
    // Four line breaks make five lines: the last break opens an empty one, which can be gone to as
    // well.
    QCOMPARE(dialog->lineCount(), 5);
    QCOMPARE(memo()->WholeText(), before);

    dialog->EditLinha->setText(typed);
    QTest::keyClick(dialog->EditLinha, Qt::Key_Return);
    const qsizetype starts[] = {0, 0, 4, 10, 17, 25};
    if (line == 0) {
        QVERIFY(dialog->isVisible());
        QCOMPARE(memo()->caret(), 6);
        // Left open, the dialog would let the next row's visibility check pass without its key
        // having done anything.
        dialog->hide();
    } else {
        QVERIFY(!dialog->isVisible());
        QCOMPARE(memo()->caret(), starts[line]);
        QVERIFY(!memo()->hasSelection());
    }
    QCOMPARE(memo()->WholeText(), before);
}

void TestWindowCommands::goToLineBringsTheLineIntoView()
{
    QStringList lines;
    for (int i = 1; i <= 3000; ++i)
        lines << QStringLiteral("linha %1").arg(i);
    setDocument(lines.join(QStringLiteral("\r\n")), 0);
    // lineStart counts from 0, so 2499 is the line the user calls 2500. Its rectangle is not valid
    // while it is off screen, which makes the valid one below proof that the view scrolled.
    QVERIFY(!memo()->cursorRectAt(memo()->store().lineStart(2499)).isValid());
    FmHTML->menuItem(QStringLiteral("AtalhoIrParaLinha"))->trigger();
    TFmIrParaLinha *dialog = FmHTML->goToLine().dialog();
    dialog->EditLinha->setText(QStringLiteral("2500"));
    QTest::mouseClick(dialog->BotIr, Qt::LeftButton);
    QCOMPARE(memo()->caret(), memo()->store().lineStart(2499));
    QVERIFY(memo()->cursorRectAt(memo()->caret()).isValid());
    // The whole caret must be inside the viewport, not just part of it.
    QVERIFY(memo()->viewport()->rect().contains(memo()->cursorRectAt(memo()->caret())));
}

void TestWindowCommands::goToLineEscCloses()
{
    setDocument(QStringLiteral("a\r\nb"), 1);
    FmHTML->menuItem(QStringLiteral("AtalhoIrParaLinha"))->trigger();
    TFmIrParaLinha *dialog = FmHTML->goToLine().dialog();
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog->EditLinha, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(memo()->caret(), 1);
}

void TestWindowCommands::newWindowOnItsKey()
{
    int started = 0;
    // Stands in for starting another process: it counts the calls and reports success, so no
    // second program runs during the test.
    FmHTML->newWindow().setStart([&started] {
        ++started;
        return true;
    });
    setDocument(QStringLiteral("<b>"), 3);
    // Ctrl+Shift+N, also where the main menu has Ctrl+N.
    QTest::keyClick(memo(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(started, 1);
    QCOMPARE(memo()->WholeText(), QStringLiteral("<b>"));
    QCOMPARE(editor.dialogs.errors, QStringList());
    // In every window, as the menu's keys.
    FmHTML->menuItem(QStringLiteral("AtalhoIrParaLinha"))->trigger();
    TFmIrParaLinha *dialog = FmHTML->goToLine().dialog();
    // The key is sent to the dialog's own field this time, and the count has to reach 2 from there
    // too.
    QTest::keyClick(dialog->EditLinha, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(started, 2);
    dialog->hide();
    // Puts the real start function back, since the window outlives this test while the lambda
    // refers to its local counter.
    FmHTML->newWindow().setStart(startAnotherInstance);
}

void TestWindowCommands::newWindowThatCannotStart()
{
    FmHTML->newWindow().setStart([] { return false; });
    FmHTML->menuItem(QStringLiteral("AtalhoNovaJanela"))->trigger();
    // A start that returns false must give exactly one error message; the list is compared whole,
    // so a repeated one would fail too.
    QCOMPARE(editor.dialogs.errors, QStringList{QStringLiteral("Não foi possível abrir uma nova janela do programa")});
    FmHTML->newWindow().setStart(startAnotherInstance);
}

QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"
