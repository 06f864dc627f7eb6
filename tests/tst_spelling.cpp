// Spelling in the main window: the preference, the words underlined in the text on screen only,
// the context menu's suggestions replacing a word as one undo step (references kept, the gate of a
// Windows-1252 page), Ignorar, and the personal list written only by Adicionar.

#include "TestSupport.h"

#include "mainwindow/SpellingChecker.h"
#include "mainwindow/SpellingMenu.h"

#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Finds the checker by object name among the descendants of the editing area. It exists once the
// editor has started, and the result is null if no such child is found. initTestCase verifies it
// first, which is why the other helpers use the pointer without a test.
SpellingChecker *checker()
{
    return memo()->findChild<SpellingChecker *>(QStringLiteral("Ortografia"));
}

// The page put in the editing area, checked.
bool checkedPage(const QString &page)
{
    // The spy is set up before the page goes in. QSignalSpy::wait counts only signals that arrive
    // while it waits, so this relies on the check ending later, from the event loop. False means
    // that no check ended within five seconds.
    QSignalSpy checked(checker(), &SpellingChecker::checked);
    setDocument(page, 0);
    return checked.wait(5000);
}

// The underlined stretches as the text under them.
QStringList underlined()
{
    // Gives the page's source between the two ends of an underline, so references stay as they
    // were written: a word with &atilde; in it comes back with those letters, not with ã.
    QStringList words;
    for (const auto &[start, end] : memo()->underlines())
        words << memo()->text(start, end);
    return words;
}

// The captions of the spelling items the context menu shows at `pos`.
QStringList menuAt(qsizetype pos, QMenu &menu)
{
    // Adds to the menu it is given and then lists everything in that menu, so a test that needs
    // the items of one place alone must pass a fresh QMenu. A separator is listed as "-".
    addSpellingMenu(menu, *checker(), pos);
    QStringList captions;
    for (QAction *action : menu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

QAction *named(QMenu &menu, const QString &name)
{
    // Looks the item up by object name, as suggestion captions change with the word and carry
    // shortcut digits. Submenus are not entered, and null means that the item was not offered.
    for (QAction *action : menu.actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

// One editor and one temporary settings folder serve the whole run, and Qt Test calls the slots in
// the order declared here. That order matters: offUntilTurnedOn needs a program that has saved
// nothing yet, and personalListWrittenOnlyByAdd needs a run in which no word has been added. Words
// ignored or added stay accepted for the tests that follow, so those two tests use words of their
// own.
class TestSpelling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        // Must come before the editor starts, so that the settings and the personal list land in
        // the temporary folder. The tests look for both under orvelhtml in it.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        editor.start();
        QVERIFY(checker());
        // The expected words need a real dictionary on the machine. Without one the run stops
        // here, because Qt Test runs no test function after initTestCase fails.
        QVERIFY(checker()->hasDictionary());
    }
    void cleanupTestCase() { editor.stop(); }
    void init()
    {
        editor.dialogs.reset();
        // init runs before each data row too, and puts back what a test may have left changed: the
        // Windows-1252 test ends in UTF-8, and turnedOffUnderlinesNothing leaves the preference
        // off.
        memo()->setEncoding(TextEncoding::Encoding::Windows1252);
        // The first test sees the program as it started.
        if (qstrcmp(QTest::currentTestFunction(), "offUntilTurnedOn") != 0)
            FmHTML->menuItem(QStringLiteral("PrefOrtografia"))->setChecked(true);
    }

    void offUntilTurnedOn();
    void underlinesTheMisspeltWordsOfTheText_data();
    void underlinesTheMisspeltWordsOfTheText();
    void onlyTheScreenIsChecked();
    void anEditMovesTheUnderlines();
    void turnedOffUnderlinesNothing();
    void menuOnAMisspeltWord();
    void noMenuItemsElsewhere();
    void suggestionReplacesAsOneUndoStep_data();
    void suggestionReplacesAsOneUndoStep();
    void windows1252PageTakesWhatItCannotHoldThroughItsGate();
    void ignoreHoldsForTheRun();
    void personalListWrittenOnlyByAdd();

private:
    EditorFixture editor;
    QTemporaryDir m_config;
};

void TestSpelling::offUntilTurnedOn()
{
    // The first test to run: the program started with the preference off and wrote nothing.
    QAction *preference = FmHTML->menuItem(QStringLiteral("PrefOrtografia"));
    QVERIFY(preference);
    QCOMPARE(preference->text(), QStringLiteral("Verificação &ortográfica"));
    QVERIFY(preference->isCheckable());
    // The settings folder itself must be absent, so even a start that saved only default values
    // would fail here.
    QVERIFY(!QFileInfo::exists(m_config.filePath(QStringLiteral("orvelhtml"))));
    QVERIFY(!preference->isChecked());
    QVERIFY(!checker()->isEnabled());
    setDocument(QStringLiteral("palavrra"));
    // Nothing signals that a check did not happen, so the test gives a delayed one time to show
    // itself before looking for underlines.
    QTest::qWait(800);
    QVERIFY(memo()->underlines().empty());
    QSignalSpy checked(checker(), &SpellingChecker::checked);
    preference->trigger(); // as the user's click: remembered
    QVERIFY(checker()->isEnabled());
    QVERIFY(checked.wait(5000));
    QCOMPARE(underlined(), QStringList{QStringLiteral("palavrra")});
    QVERIFY(QFile(m_config.filePath(QStringLiteral("orvelhtml/orvelhtml.conf"))).exists());
    QVERIFY(editor.dialogs.warnings.isEmpty()); // the dictionary is there: no box
}

void TestSpelling::underlinesTheMisspeltWordsOfTheText_data()
{
    QTest::addColumn<QString>("page");
    // The expected words are pieces of page source, one for each underlined stretch.
    QTest::addColumn<QStringList>("underlined");
    QTest::newRow("text only") << "<p class=\"errro\">Uma palavrra <!-- errro --> certa</p>"
                               << QStringList{"palavrra"};
    QTest::newRow("references read") << "<p>n&atilde;o n&#227;o n&atilde;u</p>" << QStringList{"n&atilde;u"};
    // Letters on both sides of a tag are read as one word: "pa" and "lavra" make palavra, which is
    // right. The second word is wrong as a whole, so it gets two stretches, "pa" and "lavrra",
    // with the tag between them left clear.
    QTest::newRow("joined across a tag") << "<b>pa</b>lavra <b>pa</b>lavrra" << QStringList{"pa", "lavrra"};
    QTest::newRow("alt and description")
        << "<img alt=\"foto bunita\"><meta name=\"description\" content=\"sobre mim e voces\">"
        << QStringList{"bunita", "voces"};
    QTest::newRow("script and server code skipped")
        << "<script>var errro;</script><?php $errro ?>casa" << QStringList{};
    // The lang attribute changes the dictionary inside its element: "house" passes there, while
    // "casa" before it is still checked in the page's language.
    QTest::newRow("english element") << "<p>casa <span lang=\"en\">house housse</span></p>"
                                     << QStringList{"housse"};
    // The run of 80 letters is passed over, and the word after it is still checked.
    QTest::newRow("too long for a word") << QString(QStringLiteral("<p>") + QString(80, QLatin1Char('x')) + QStringLiteral(" errro</p>"))
                                         << QStringList{"errro"};
    // Text in a language without a dictionary is left alone instead of being checked with the
    // page's. The pt-PT half therefore counts on no dictionary for that region being installed.
    QTest::newRow("language not installed") << "<p lang=\"xx\">qwzrt</p><p lang=\"pt-PT\">qwzrt</p>"
                                            << QStringList{};
}

void TestSpelling::underlinesTheMisspeltWordsOfTheText()
{
    QFETCH(QString, page);
    // QFETCH names the variable after its column, which hides the helper function of the same
    // name. That is why the comparison below calls the helper with a leading "::".
    QFETCH(QStringList, underlined);
    QVERIFY(checkedPage(page));
    // A language met on screen is read off the thread, and the screen checked again after.
    QTRY_COMPARE_WITH_TIMEOUT(::underlined(), underlined, 5000);
}

void TestSpelling::onlyTheScreenIsChecked()
{
    // The 400 correct lines push the misspelt one out of view, so the first check ends without an
    // underline.
    QString page;
    for (int line = 0; line < 400; ++line)
        page += QStringLiteral("<p>linha certa</p>\r\n");
    page += QStringLiteral("<p>palavrra no fim</p>");
    QVERIFY(checkedPage(page));
    QVERIFY(memo()->underlines().empty());
    QSignalSpy checked(checker(), &SpellingChecker::checked);
    // Moves the caret to the end and scrolls there without changing the text, so the check waited
    // for next comes from the scrolling alone.
    memo()->select(int(page.size()), int(page.size()));
    memo()->ensureCaretVisible();
    QVERIFY(checked.wait(5000));
    QCOMPARE(underlined(), QStringList{QStringLiteral("palavrra")});
}

void TestSpelling::anEditMovesTheUnderlines()
{
    QVERIFY(checkedPage(QStringLiteral("uma palavrra aqui")));
    QCOMPARE(underlined(), QStringList{QStringLiteral("palavrra")});
    memo()->select(0, 0);
    // Three characters go in before the word, which moves from 4..12 to 7..15. The event loop has
    // not run since, so no new check can have placed the underline.
    memo()->ReplaceSelection(QStringLiteral("xx "));
    // At once, before any check: the line moved with its word.
    QCOMPARE(underlined(), QStringList{QStringLiteral("palavrra")});
    // Place 8 is between the "p" and the first "a" of the moved word, so the insertion makes
    // "pzalavrra".
    memo()->select(8, 8);
    memo()->ReplaceSelection(QStringLiteral("z")); // inside the word: its line goes
    QVERIFY(memo()->underlines().empty());
}

void TestSpelling::turnedOffUnderlinesNothing()
{
    QVERIFY(checkedPage(QStringLiteral("palavrra")));
    QVERIFY(!memo()->underlines().empty());
    FmHTML->menuItem(QStringLiteral("PrefOrtografia"))->setChecked(false);
    QVERIFY(memo()->underlines().empty());
    QMenu menu;
    // Place 3 is inside the misspelt word, so only the preference being off can keep the menu
    // empty.
    QCOMPARE(menuAt(3, menu), QStringList());
}

void TestSpelling::menuOnAMisspeltWord()
{
    QVERIFY(checkedPage(QStringLiteral("eu nao sei")));
    QMenu menu;
    const QStringList captions = menuAt(4, menu);
    // Four captions are the least possible here: one suggestion, the two commands and the
    // separator. The next line caps the suggestions at eight, the number of digits available.
    QVERIFY2(captions.size() >= 4, qPrintable(captions.join(QLatin1Char('|'))));
    QVERIFY(captions.size() <= 8 + 3);
    QCOMPARE(captions.first(), QStringLiteral("&1 não"));
    // The digits in order, but 5: "Nova página HTML&5..." has it.
    const QString keys = QStringLiteral("12346789");
    // The digit comes from the item's place in the list: the fourth suggestion gets &4 and the
    // fifth gets &6.
    for (int i = 0; i < captions.size() - 3; ++i)
        QVERIFY2(captions[i].startsWith(QLatin1Char('&') + keys[i] + QLatin1Char(' ')), qPrintable(captions[i]));
    QCOMPARE(captions.mid(captions.size() - 3),
             (QStringList{QStringLiteral("Ig&norar"), QStringLiteral("Adici&onar ao dicionário"), QStringLiteral("-")}));
    // Both edges of the word open it too; the blank before it does not.
    QMenu atStart;
    // The word "nao" takes up 3 to 6, so 3 is before its first letter and 6 after its last. Place
    // 1, tried below, falls in "eu", which is correct. Each place gets its own menu because menuAt
    // lists everything already there.
    QVERIFY(!menuAt(3, atStart).isEmpty());
    QMenu atEnd;
    QVERIFY(!menuAt(6, atEnd).isEmpty());
    QMenu before;
    QVERIFY(menuAt(1, before).isEmpty());
}

void TestSpelling::noMenuItemsElsewhere()
{
    QVERIFY(checkedPage(QStringLiteral("<p class=\"errro\">certo</p>")));
    QMenu menu;
    // Both calls share one menu, so the second empty list shows that neither place added anything.
    // Place 12 is within "errro" and 18 within "certo".
    QCOMPARE(menuAt(12, menu), QStringList()); // in the attribute's value
    QCOMPARE(menuAt(18, menu), QStringList()); // on a right word
}

void TestSpelling::suggestionReplacesAsOneUndoStep_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("result");
    QTest::newRow("plain") << "eu nao sei" << 4 << "eu não sei";
    // The letter that was already right keeps its reference, and just the final "u" changes.
    QTest::newRow("named") << "eu n&atilde;u sei" << 4 << "eu n&atilde;o sei";
    QTest::newRow("decimal") << "eu n&#227;u sei" << 4 << "eu n&#227;o sei";
    // Place 5 is inside the reference itself. The new "ã" is written the way the word already
    // writes its letters: by name here, by number in the next row.
    QTest::newRow("new letter named") << "<p>a&ccedil;ao</p>" << 5 << "<p>a&ccedil;&atilde;o</p>";
    QTest::newRow("new letter decimal") << "<p>a&#231;ao</p>" << 5 << "<p>a&#231;&#227;o</p>";
}

void TestSpelling::suggestionReplacesAsOneUndoStep()
{
    QFETCH(QString, page);
    QFETCH(int, at);
    QFETCH(QString, result);
    QVERIFY(checkedPage(page));
    QMenu menu;
    menuAt(at, menu);
    // The first suggestion has to be the expected word, so the rows depend on the order in which
    // the dictionary ranks its suggestions.
    QAction *first = named(menu, QStringLiteral("SugestaoOrtografia1"));
    QVERIFY(first);
    first->trigger();
    QCOMPARE(memo()->WholeText(), result);
    // A single undo must bring the whole page back, including in the rows where the replacement
    // writes a new reference.
    memo()->undo();
    QCOMPARE(memo()->WholeText(), page);
}

void TestSpelling::windows1252PageTakesWhatItCannotHoldThroughItsGate()
{
    QVERIFY(checkedPage(QStringLiteral("uma palavrra")));
    const ReadableWord *word = checker()->misspeltAt(6);
    QVERIFY(word);
    checker()->replace(*word, QStringLiteral("palavrő"));
    // Windows-1252 has no "ő" (U+0151, decimal 337), so it goes in as a numeric reference. The
    // caret ends after it: 4 for "uma ", 6 for "palavr" and 6 for the reference make 16.
    QCOMPARE(memo()->WholeText(), QStringLiteral("uma palavr&#337;"));
    QCOMPARE(memo()->caretPosition(), 16);

    memo()->setEncoding(TextEncoding::Encoding::Utf8);
    QVERIFY(checkedPage(QStringLiteral("uma palavrra")));
    // The page was put in again, so the word is looked up anew. In UTF-8 the same replacement goes
    // in as the letter itself.
    word = checker()->misspeltAt(6);
    QVERIFY(word);
    checker()->replace(*word, QStringLiteral("palavrő"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("uma palavrő"));
}

void TestSpelling::ignoreHoldsForTheRun()
{
    QVERIFY(checkedPage(QStringLiteral("ortografiia e ortografiia")));
    QCOMPARE(memo()->underlines().size(), size_t(2));
    QMenu menu;
    menuAt(1, menu);
    QSignalSpy checked(checker(), &SpellingChecker::checked);
    // Ignoring the word at one place must clear both underlines after the new check, and the word
    // must stay accepted in the next page, with no list file written.
    named(menu, QStringLiteral("IgnorarPalavra"))->trigger();
    QVERIFY(checked.wait(5000));
    QVERIFY(memo()->underlines().empty());
    QVERIFY(checkedPage(QStringLiteral("outra ortografiia")));
    QVERIFY(memo()->underlines().empty());
    QVERIFY(!QFileInfo::exists(m_config.filePath(QStringLiteral("orvelhtml/palavras.dic"))));
}

void TestSpelling::personalListWrittenOnlyByAdd()
{
    const QString list = m_config.filePath(QStringLiteral("orvelhtml/palavras.dic"));
    QVERIFY(checkedPage(QStringLiteral("o Orvelzinho e o Orvelzão")));
    // Both words are unknown at first. Adding one must clear its own underline and leave the
    // other, so acceptance goes by the whole word.
    QCOMPARE(underlined(), (QStringList{QStringLiteral("Orvelzinho"), QStringLiteral("Orvelzão")}));
    QVERIFY(!QFileInfo::exists(list));
    QMenu menu;
    menuAt(5, menu);
    QSignalSpy checked(checker(), &SpellingChecker::checked);
    named(menu, QStringLiteral("AdicionarPalavra"))->trigger();
    QVERIFY(checked.wait(5000));
    QCOMPARE(underlined(), QStringList{QStringLiteral("Orvelzão")});
    QFile file(list);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("Orvelzinho\n"));
    file.close();
    QMenu second;
    // Place 20 is in the second word, which starts at 17. The file is read straight after the
    // click, with no wait, so the word must be on disk by the time the command returns.
    menuAt(20, second);
    named(second, QStringLiteral("AdicionarPalavra"))->trigger();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The second word is appended after the first on a line of its own. The list is UTF-8, so "ã"
    // takes two bytes and the bytes are decoded before comparing.
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("Orvelzinho\nOrvelzão\n"));
}

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
