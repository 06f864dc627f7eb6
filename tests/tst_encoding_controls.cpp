// The document's encoding in the window: the status bar's label, converting the document and
// reading its file again in another encoding, through the real menu items.

#include "TestSupport.h"
#include "document/DocumentSession.h"

#include "mainwindow/EncodingMenu.h"
#include "dialogs/Novo.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

using TextEncoding::Encoding;

namespace {

// A file that can't be opened gives a marker instead of an empty array, so a comparison with the
// saved bytes fails and shows the reason.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE return from this function alone: the row is marked as failed, but the
// caller carries on. WriteOnly truncates, so a short page leaves no tail of the longer one written
// before it to the same path.
void writeBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Searches the window's children by object name at each call. findChild gives null when nothing
// matches, which is why the label's own test verifies the pointer before using it.
QLabel *encodingLabel()
{
    return FmHTML->findChild<QLabel *>(QStringLiteral("Codificacao"));
}

// Clicks `item` of the context menu's submenu `submenu`, as the menu the editing area shows has them.
bool clickMenuItem(const QString &submenu, const QString &item)
{
    QMenu menu;
    // The menu is built anew for each click, so its entries reflect the document as it is now, and
    // it goes when the function returns. It is never shown: triggering an action needs no popup.
    addEncodingMenu(menu, *FmHTML);
    for (QAction *action : menu.actions()) {
        // Texts are compared with their mnemonic, so callers pass "Codifica&ção" with the
        // ampersand. A disabled submenu is passed over like one that is not there, and the result
        // is then false.
        if (!action->menu() || action->text() != submenu || !action->isEnabled())
            continue;
        for (QAction *entry : action->menu()->actions()) {
            if (entry->text() == item) {
                // Any question the action raises is answered from the script, so the answers must
                // be set before the click. True means that the entry was found and triggered, not
                // that the document changed: a refused reopening returns true as well.
                entry->trigger();
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Drives one running editor through whole user actions. A test writes bytes to a page, opens it
// with open(), picks an entry with clickMenuItem(), and then compares what the user would see
// (label, text, modified state, recorded errors and questions) and, after a save, the bytes on
// disk. The editor is shared by all the tests, so init() has to clear the state between them.
class TestEncodingControls : public QObject
{
    Q_OBJECT

private slots:
    // The editor is started once for the whole run; init() below runs again before each test and
    // each data row.
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }
    void init();
    void labelShowsTheDocumentsEncoding_data();
    void labelShowsTheDocumentsEncoding();
    void menuChecksTheCurrentEncoding();
    void convertKeepsTheTextAndChangesTheBytes_data();
    void convertKeepsTheTextAndChangesTheBytes();
    void convertToWindows1252IsOneUndoStep();
    void reopenInAnotherEncoding_data();
    void reopenInAnotherEncoding();
    void reopenAsksAboutAChangedDocument();
    void newPageIsWindows1252();

private:
    QString open(const QByteArray &bytes);

    EditorFixture m_editor;
    // Refers into m_editor and must stay declared after it, since members are initialised in the
    // order of their declaration.
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
    // The directory and the page in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestEncodingControls::init()
{
    // The tests compare the recorded errors and questions with exact lists, so a row must not
    // begin with those of the row before.
    m_dialogs.reset();
    FmHTML->session().forgetFileName();
}

// Opens a page holding these bytes through the real menu action. The path is scripted before the
// action is activated, because the file dialog asks for it during the call. It checks nothing
// about the result: callers look at the errors, text or label themselves. The path is returned for
// reading the file back after a save.
QString TestEncodingControls::open(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("page.html"));
    writeBytes(path, bytes);
    m_dialogs.openAnswers = {path};
    activateControl(QStringLiteral("Abrir1"));
    return path;
}

void TestEncodingControls::labelShowsTheDocumentsEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("shown");
    // E7 begins a three-byte sequence in UTF-8; with nothing after it the file is invalid there
    // and is read in Windows-1252, as "aç".
    QTest::newRow("Windows-1252") << QByteArray("a\xE7") << QStringLiteral("Windows-1252");
    QTest::newRow("UTF-8") << QByteArray("a\xC3\xA7") << QStringLiteral("UTF-8");
    // The literal is split because a hex escape takes every hex digit that follows: "\xBFa" would
    // be read as one escape.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF" "a") << QStringLiteral("UTF-8 com BOM");
    // The length is given because the text contains a NUL. Without it the array would end after
    // three bytes, FF FE 61, and lose half of the last unit.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE" "a\0", 4) << QStringLiteral("UTF-16 LE");
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0a", 4) << QStringLiteral("UTF-16 BE");
}

void TestEncodingControls::labelShowsTheDocumentsEncoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    open(file);
    // Checked before the label, so a page that failed to open is reported as that and not as a
    // wrong caption.
    QCOMPARE(m_dialogs.errors, QStringList());
    QLabel *label = encodingLabel();
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    QCOMPARE(label->accessibleName(), QStringLiteral("Codificação"));
    // At the right of the status bar.
    QVERIFY(label->isVisible());
    // Only the right edge is compared, with the middle of the bar, so the check does not hang on
    // the font or the caption's length.
    QVERIFY(label->geometry().right() > FmHTML->statusBar()->width() / 2);
}

void TestEncodingControls::menuChecksTheCurrentEncoding()
{
    open("a\xC3\xA7");
    QMenu menu;
    addEncodingMenu(menu, *FmHTML);
    QStringList captions;
    QStringList checked;
    QStringList reopen;
    for (QAction *action : menu.actions()) {
        // Separators and plain actions have no submenu and are left out of the captions.
        if (!action->menu())
            continue;
        captions << action->text();
        for (QAction *entry : action->menu()->actions()) {
            // All checked entries are collected, not just the first, so the comparison below also
            // fails if two encodings are checked at once.
            if (action->text() == QStringLiteral("Codifica&ção") && entry->isChecked())
                checked << entry->text();
            if (action->text() == QStringLiteral("Reabrir com codi&ficação"))
                reopen << entry->text();
        }
    }
    // The inner parentheses keep the commas of the braced list from being taken as separators of
    // the macro's arguments. A list of one element, as in the next line, needs none.
    QCOMPARE(captions, (QStringList{QStringLiteral("Codifica&ção"), QStringLiteral("Reabrir com codi&ficação")}));
    QCOMPARE(checked, QStringList{QStringLiteral("UTF-8")});
    // Fixes the order of the entries as well as their captions.
    QCOMPARE(reopen, (QStringList{QStringLiteral("Windows-1252"), QStringLiteral("UTF-8"), QStringLiteral("UTF-8 com BOM"),
                                  QStringLiteral("UTF-16 LE"), QStringLiteral("UTF-16 BE"),
                                  QStringLiteral("UTF-16 LE sem BOM"), QStringLiteral("UTF-16 BE sem BOM")}));
}

void TestEncodingControls::convertKeepsTheTextAndChangesTheBytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("saved");
    // Byte 80 is the euro sign in Windows-1252, U+20AC, so it must be saved as E2 82 AC and not as
    // the control character U+0080.
    QTest::newRow("Windows-1252 to UTF-8") << QByteArray("a\xE7\x80") << QStringLiteral("UTF-8")
                                           << QByteArray("a\xC3\xA7\xE2\x82\xAC");
    // C5 9F is U+015F, which in big-endian order is 01 5F after the mark FE FF.
    QTest::newRow("UTF-8 to UTF-16 BE") << QByteArray("\xC5\x9F") << QStringLiteral("UTF-16 BE")
                                        << QByteArray("\xFE\xFF\x01\x5F");
    QTest::newRow("UTF-8 to UTF-16 BE without a mark") << QByteArray("\xC5\x9F") << QStringLiteral("UTF-16 BE sem BOM")
                                                       << QByteArray("\x01\x5F");
    // The text and its letters' bytes stay the same and only the mark is added, yet this too has
    // to count as a change to save.
    QTest::newRow("UTF-8 to UTF-8 with mark") << QByteArray("\xC3\xA7") << QStringLiteral("UTF-8 com BOM")
                                              << QByteArray("\xEF\xBB\xBF\xC3\xA7");
    // U+00E7 has a byte in Windows-1252, E7. U+015F and U+1F600 have none and become decimal
    // references, 351 and 128512: one for the whole character, even where UTF-16 holds it as two
    // surrogates.
    QTest::newRow("UTF-8 to Windows-1252") << QByteArray("\xC3\xA7\xC5\x9F\xF0\x9F\x98\x80") << QStringLiteral("Windows-1252")
                                           << QByteArray("\xE7&#351;&#128512;");
}

void TestEncodingControls::convertKeepsTheTextAndChangesTheBytes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, target);
    QFETCH(QByteArray, saved);
    const QString path = open(file);
    // Shows that the modified state found after the click comes from the conversion and not from
    // opening the file.
    QVERIFY(!memo()->isModified());
    QVERIFY(clickMenuItem(QStringLiteral("Codifica&ção"), target));
    // The label follows the conversion at once, before anything is saved.
    QCOMPARE(encodingLabel()->text(), target);
    // The file no longer holds what a save would write.
    QVERIFY(memo()->isModified());
    ACTIVATE("Salvar1");
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(readBytes(path), saved);
    QVERIFY(!memo()->isModified());
}

void TestEncodingControls::convertToWindows1252IsOneUndoStep()
{
    // Three letters that Windows-1252 lacks, with ordinary ones between them, so the conversion
    // has to replace text in three separate places.
    open("x\xC5\x9F" "y\xF0\x9F\x98\x80z\xD0\x96");
    const QString before = memo()->WholeText();
    QVERIFY(clickMenuItem(QStringLiteral("Codifica&ção"), QStringLiteral("Windows-1252")));
    QCOMPARE(memo()->WholeText(), QStringLiteral("x&#351;y&#128512;z&#1046;"));
    // A single undo has to take back all three replacements. If each were a step of its own, two
    // references would still be in the text.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), before);
}

void TestEncodingControls::reopenInAnotherEncoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("errors");
    // The two bytes of one UTF-8 letter become two letters, since in Windows-1252 each byte is a
    // character.
    QTest::newRow("UTF-8 read as Windows-1252") << QByteArray("\xC3\xA7") << QStringLiteral("Windows-1252")
                                                << QStringLiteral("\u00c3\u00a7") << QStringLiteral("Windows-1252")
                                                << QStringList();
    // ASCII bytes are the same in both encodings; the label has to show the one chosen, not one
    // worked out from the content.
    QTest::newRow("ASCII read as UTF-8") << QByteArray("<p>") << QStringLiteral("UTF-8") << QStringLiteral("<p>")
                                         << QStringLiteral("UTF-8") << QStringList();
    // The last byte, E7, lacks its continuation bytes, so the reading is refused: the text and the
    // label stay as they were and the error names the encoding.
    QTest::newRow("Windows-1252 is no UTF-8") << QByteArray("a\xE7") << QStringLiteral("UTF-8")
                                              << QStringLiteral("a\u00e7") << QStringLiteral("Windows-1252")
                                              << QStringList{QStringLiteral("O arquivo não é UTF-8 válido")};
    // Three bytes can't be divided into two-byte units, so the page stays in Windows-1252, as it
    // was first opened.
    QTest::newRow("odd length is no UTF-16") << QByteArray("abc") << QStringLiteral("UTF-16 LE")
                                             << QStringLiteral("abc") << QStringLiteral("Windows-1252")
                                             << QStringList{QStringLiteral("O arquivo não é UTF-16 LE válido")};
    // Without a mark, 04 16 is one big-endian unit, U+0416. The caption is that of the entry
    // chosen, though the file has no mark.
    QTest::newRow("bytes read as UTF-16 BE") << QByteArray("\x04\x16") << QStringLiteral("UTF-16 BE")
                                             << QStringLiteral("\u0416") << QStringLiteral("UTF-16 BE") << QStringList();
}

void TestEncodingControls::reopenInAnotherEncoding()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, chosen);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QStringList, errors);
    open(file);
    QVERIFY(clickMenuItem(QStringLiteral("Reabrir com codi&ficação"), chosen));
    QCOMPARE(m_dialogs.errors, errors);
    QCOMPARE(memo()->WholeText(), text);
    QCOMPARE(encodingLabel()->text(), shown);
    // Holds for both outcomes: an accepted reading is what the file contains, and a refused one
    // leaves the unchanged document alone.
    QVERIFY(!memo()->isModified());
}

void TestEncodingControls::reopenAsksAboutAChangedDocument()
{
    open("\xC3\xA7");
    // The words go in before the letter, as the text compared below shows, and make the document a
    // changed one, which is what raises the question.
    memo()->ReplaceSelection(QStringLiteral("novo "));
    m_dialogs.askAnswers = {std::nullopt}; // Esc: nothing changes
    QVERIFY(clickMenuItem(QStringLiteral("Reabrir com codi&ficação"), QStringLiteral("Windows-1252")));
    QCOMPARE(m_dialogs.questions, QStringList{QStringLiteral("O documento atual foi alterado. Deseja salvá-lo antes?")});
    QCOMPARE(memo()->WholeText(), QStringLiteral("novo \u00e7"));
    // The document is still changed after the cancelled attempt, so the second click asks again
    // and needs an answer of its own.
    m_dialogs.askAnswers = {false}; // "Não": the changes go
    QVERIFY(clickMenuItem(QStringLiteral("Reabrir com codi&ficação"), QStringLiteral("Windows-1252")));
    // The text comes from the file's two bytes, not from the editor's content, so the inserted
    // word is gone.
    QCOMPARE(memo()->WholeText(), QStringLiteral("\u00c3\u00a7"));
}

void TestEncodingControls::newPageIsWindows1252()
{
    open("\xC3\xA7");
    QCOMPARE(encodingLabel()->text(), QStringLiteral("UTF-8"));
    // Shown modeless, the dialog lets the test go on and press its button; a modal call would wait
    // here for a user.
    FmNovo->showModeless();
    QPushButton *ok = FmNovo->findChild<QPushButton *>(QStringLiteral("BotOk"));
    QVERIFY(ok);
    ok->click();
    QCOMPARE(encodingLabel()->text(), QStringLiteral("Windows-1252"));
    QVERIFY(memo()->WholeText().startsWith(QLatin1String("<")));

    // One undo brings the UTF-8 page back as it was, in UTF-8: a letter Windows-1252 lacks is
    // then saved as itself, not as a reference.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), QStringLiteral("\u00e7"));
    QCOMPARE(encodingLabel()->text(), QStringLiteral("UTF-8"));
    // Asks the editor itself which characters it takes, apart from what the label says: the label
    // alone could be right while letters were still turned into references.
    QCOMPARE(memo()->admitted(QStringLiteral("\u015f")), QStringLiteral("\u015f"));
    // Redo has to restore the encoding along with the text, just as undo did.
    memo()->redo();
    QCOMPARE(encodingLabel()->text(), QStringLiteral("Windows-1252"));
    QVERIFY(memo()->WholeText().startsWith(QLatin1String("<")));
}

// Widgets need a QApplication, which this macro creates. The class is declared in a source file,
// so its generated moc code is included below.
QTEST_MAIN(TestEncodingControls)
#include "tst_encoding_controls.moc"
