// The document's line-break style in the window: the status bar's label beside the encoding, and
// the context menu's submenu that converts the document, as one undo step, through the real items.

#include "TestSupport.h"
#include "document/DocumentSession.h"

#include "mainwindow/LineBreakControls.h"
#include "dialogs/Novo.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

using LineBreaks::Style;

namespace {

// An unreadable file gives a marker instead of empty bytes, so a failed comparison shows that it
// could not be read.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Null when the main window has no such label; the test of the label's text checks for that before
// using it.
QLabel *lineBreaksLabel()
{
    return FmHTML->findChild<QLabel *>(QStringLiteral("QuebrasDeLinha"));
}

// The items of the submenu as the editing area's context menu has it.
QList<QAction *> styleItems(QMenu &menu)
{
    // One menu serves several calls in a test, so the entries of the call before are taken off
    // first.
    menu.clear();
    addLineBreakMenu(menu, *FmHTML);
    QMenu *styles = menu.findChild<QMenu *>(QStringLiteral("MenuQuebrasDeLinha"));
    return styles ? styles->actions() : QList<QAction *>();
}

// The text of the first checked item, or an empty string when none is checked or the submenu is
// missing.
QString checkedItem(QMenu &menu)
{
    for (QAction *item : styleItems(menu)) {
        if (item->isChecked())
            return item->text();
    }
    return {};
}

} // namespace

// One editor is started for the whole run, so the page that a test leaves open is still there for
// the next; each test therefore opens its own file first. The tests act through named controls and
// menu items, then compare label, menu, memo and file.
class TestLineBreakControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }
    void init();
    void labelShowsTheDocumentsStyle_data();
    void labelShowsTheDocumentsStyle();
    void convertingIsOneUndoStep();
    void newPageIsCrLf();

private:
    QString open(const QByteArray &bytes);

    // Declared before the reference below, which binds to a member of it: members are initialised
    // in the order of their declaration.
    EditorFixture m_editor;
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
    QTemporaryDir m_dir;
};

// Qt Test runs this before every test function and every data row.
void TestLineBreakControls::init()
{
    m_dialogs.reset();
    FmHTML->session().forgetFileName();
}

// Writes the bytes to a file and has the editor open it through its own control. An empty result
// means that the file could not be written in full; a path does not prove that the page loaded,
// which the dialogs' errors tell.
QString TestLineBreakControls::open(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("page.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    // Closing flushes the buffered bytes, so the editor finds the file complete.
    file.close();
    // The answer must be in place before the control is activated, since that is what asks for a
    // file name.
    m_dialogs.openAnswers = {path};
    activateControl(QStringLiteral("Abrir1"));
    return path;
}

void TestLineBreakControls::labelShowsTheDocumentsStyle_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringLiteral("CR LF");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringLiteral("LF");
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringLiteral("CR");
    // A text without any break has no style of its own and is shown as CR LF.
    QTest::newRow("none") << QByteArray("a") << QStringLiteral("CR LF");
}

void TestLineBreakControls::labelShowsTheDocumentsStyle()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    QVERIFY(!open(file).isEmpty());
    QCOMPARE(m_dialogs.errors, QStringList());
    QLabel *label = lineBreaksLabel();
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    QCOMPARE(label->accessibleName(), QStringLiteral("Quebras de linha"));
    QCOMPARE(label->parentWidget(), static_cast<QWidget *>(FmHTML->statusBar()));
    QMenu menu;
    QCOMPARE(checkedItem(menu), shown);
    // Three styles are offered whatever the page uses.
    QCOMPARE(styleItems(menu).size(), 3);
}

// LF chosen on a CR LF page: the document is changed, the text in the area keeps its CR LF, Save
// writes LF; one undo brings CR LF back with the save point, redo LF again.
void TestLineBreakControls::convertingIsOneUndoStep()
{
    const QString path = open("<p>um</p>\r\n<p>dois</p>\r\n");
    QVERIFY(!path.isEmpty());
    QVERIFY(!memo()->isModified());
    QMenu menu;
    const QList<QAction *> items = styleItems(menu);
    QCOMPARE(items.size(), 3);
    QAction *lf = items.at(1);
    // Items are taken by place, so the text is checked to make sure that the second one is LF
    // before it is triggered.
    QCOMPARE(lf->text(), QStringLiteral("LF"));
    lf->trigger();
    QCOMPARE(memo()->lineBreaks(), Style::Lf);
    QCOMPARE(lineBreaksLabel()->text(), QStringLiteral("LF"));
    QVERIFY(memo()->isModified());
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>um</p>\r\n<p>dois</p>\r\n"));
    QCOMPARE(checkedItem(menu), QStringLiteral("LF"));

    memo()->undo();
    QCOMPARE(memo()->lineBreaks(), Style::CrLf);
    QCOMPARE(lineBreaksLabel()->text(), QStringLiteral("CR LF"));
    // Undo returns to the state that was loaded, so the document counts as unmodified again.
    QVERIFY(!memo()->isModified());
    QCOMPARE(memo()->WholeText(), QStringLiteral("<p>um</p>\r\n<p>dois</p>\r\n"));
    memo()->redo();
    QCOMPARE(memo()->lineBreaks(), Style::Lf);
    QVERIFY(memo()->isModified());

    activateControl(QStringLiteral("Salvar1"));
    QCOMPARE(m_dialogs.errors, QStringList());
    // Two bytes fewer than were opened, 22 instead of 24: each of the two breaks lost its CR.
    QCOMPARE(readBytes(path), QByteArray("<p>um</p>\n<p>dois</p>\n"));
    // Saving moves the save point to the LF state, which is why the undo that follows leaves the
    // document modified.
    QVERIFY(!memo()->isModified());
    // Back before the conversion, the document no longer equals its file.
    memo()->undo();
    QCOMPARE(memo()->lineBreaks(), Style::CrLf);
    QVERIFY(memo()->isModified());
}

void TestLineBreakControls::newPageIsCrLf()
{
    // Starting from an LF page makes the check meaningful: the CR LF seen at the end cannot be
    // left over from the page before.
    QVERIFY(!open("a\nb\n").isEmpty());
    QCOMPARE(lineBreaksLabel()->text(), QStringLiteral("LF"));
    FmNovo->showModeless();
    QPushButton *ok = FmNovo->findChild<QPushButton *>(QStringLiteral("BotOk"));
    QVERIFY(ok);
    // The dialog is shown modeless, so the call returns and the test can press its button itself.
    ok->click();
    QCOMPARE(lineBreaksLabel()->text(), QStringLiteral("CR LF"));
    QCOMPARE(memo()->lineBreaks(), Style::CrLf);
}

QTEST_MAIN(TestLineBreakControls)
#include "tst_line_break_controls.moc"
