// The preferences in the main window: the submenu and its actions, the fixed-width font, the zoom
// by keys and wheel, and the settings file they are kept in (written only after a change, one
// warning for a damaged or unwritable file).

#include "FileBytes.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "mainwindow/PreferenceActions.h"

#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QTemporaryDir>
#include <QWheelEvent>

namespace {

// Where the settings file is expected below a configuration folder. The two tests that build their
// own PreferenceActions use it with a folder of their own, apart from the one the editor runs
// with.
QString settingsPath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("orvelhtml/orvelhtml.conf"));
}



} // namespace

// Most tests work on the main window, whose settings go to the temporary folder in m_config; the
// last two build a PreferenceActions of their own over a bad file or folder. A change is followed
// from the action or the zoom key to the font or zoom, and then to the file's bytes. m_config is
// declared before editor, so it is built first and destroyed last.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.dir.isValid());
        editor.start();
    }
    void cleanupTestCase() { editor.stop(); }
    // Puts back text, zoom, font choice and recorded warnings, as the main window is shared. The
    // settings file itself is not removed between tests.
    void init()
    {
        memo()->ClearLines();
        memo()->setZoom(100);
        FmHTML->menuItem(QStringLiteral("PrefFonteFixa"))->setChecked(false);
        editor.dialogs.reset();
    }

    // QtTest runs the slots in the order of declaration. This one must stay first, because later
    // tests write to the same folder.
    void startWritesNoFile();
    void submenuHoldsThePreferencesInOrder();
    void fixedWidthFontAtTheSameSize();
    void zoomKeys_data();
    void zoomKeys();
    void zoomStaysInItsRange();
    void ctrlWheelZooms();
    void zoomKeysAreNoMenuShortcut();
    void zoomIsRemembered();
    void damagedFileWarnsOnceAndGivesDefaults();
    void unwritableFileWarnsOncePerRun();

private:
    OwnSettingsFolder m_config;
    EditorFixture editor;
};

// By now the editor has started and init() has set the zoom and the font to the values they
// already had. None of this counts as a change, so neither the file nor its folder may exist.
void TestPreferences::startWritesNoFile()
{
    QVERIFY(!QFileInfo::exists(m_config.settingsFile()));
    QVERIFY(!QFileInfo::exists(m_config.dir.filePath(QStringLiteral("orvelhtml"))));
}

void TestPreferences::submenuHoldsThePreferencesInOrder()
{
    // A fresh menu, so the counts below are just what addMenu() adds: a separator and the submenu.
    QMenu menu;
    FmHTML->preferences().addMenu(menu);
    QCOMPARE(menu.actions().size(), 2);
    QVERIFY(menu.actions().at(0)->isSeparator());
    QMenu *submenu = menu.actions().at(1)->menu();
    QVERIFY(submenu);
    QCOMPARE(submenu->objectName(), QStringLiteral("MenuPreferencias"));
    QCOMPARE(submenu->title(), QStringLiteral("&Preferências"));
    QStringList names;
    for (QAction *action : submenu->actions()) {
        names << action->objectName();
        QVERIFY(action->isCheckable());
        // The actions belong to the main window and not to the menu, so they outlive this local
        // one and keep working.
        QCOMPARE(action->parent(), FmHTML);
        QCOMPARE(FmHTML->menuItem(action->objectName()), action);
    }
    QStringList expected;
    // The expected names come from the table of preferences itself. A new entry there needs no
    // change here.
    for (const Preferences::Item &item : Preferences::items())
        expected << QString::fromLatin1(item.objectName);
    QCOMPARE(names, expected);
    QVERIFY(names.contains(QStringLiteral("PrefFonteFixa")));
    QCOMPARE(FmHTML->menuItem(QStringLiteral("PrefFonteFixa"))->text(), QStringLiteral("Fonte de &largura fixa"));
}

void TestPreferences::fixedWidthFontAtTheSameSize()
{
    const QFont designed = memo()->font();
    QCOMPARE(designed.pixelSize(), 11);
    QAction *fixed = FmHTML->menuItem(QStringLiteral("PrefFonteFixa"));
    // Triggering a checkable action toggles it, as a click in the menu would.
    fixed->trigger();
    QVERIFY(fixed->isChecked());
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QCOMPARE(memo()->font().family(), system.family());
    QCOMPARE(memo()->font().pixelSize(), 11);
    // QFontInfo tells of the font really found by the system, while QFont tells of the one asked
    // for.
    QVERIFY(QFontInfo(memo()->font()).fixedPitch());
    QVERIFY(bytesOf(m_config.settingsFile()).contains("FonteFixa=true"));
    // Zoomed, the fixed font grows as the designed one would.
    memo()->setZoom(200);
    QCOMPARE(memo()->font().family(), system.family());
    QCOMPARE(memo()->font().pixelSize(), 22);

    fixed->trigger();
    QCOMPARE(memo()->font().family(), designed.family());
    // The zoom is still 200 when the choice is taken back, so the designed font must return at 22
    // pixels and not at its own 11.
    QCOMPARE(memo()->font().pixelSize(), 22);
    memo()->setZoom(100);
    QCOMPARE(memo()->font(), designed);
    QVERIFY(bytesOf(m_config.settingsFile()).contains("FonteFixa=false"));
}

void TestPreferences::zoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("zoom");
    // The designed 11 pixels times the zoom, rounded: 110% is 12.1 and gives 12, 90% is 9.9 and
    // gives 10, 175% is 19.25 and gives 19.
    QTest::addColumn<int>("pixels");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << (ctrl | Qt::ShiftModifier) << 100 << 110 << 12;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << 100 << 110 << 12;
    QTest::newRow("Ctrl+keypad +") << int(Qt::Key_Plus) << (ctrl | Qt::KeypadModifier) << 150 << 175 << 19;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << 100 << 90 << 10;
    QTest::newRow("Ctrl+keypad -") << int(Qt::Key_Minus) << (ctrl | Qt::KeypadModifier) << 200 << 175 << 19;
    // The zoom moves along a list of steps and not by a fixed amount: from 130 the next step down
    // is 125, whose 13.75 pixels become 14.
    QTest::newRow("Ctrl+- between steps") << int(Qt::Key_Minus) << ctrl << 130 << 125 << 14;
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << 300 << 100 << 11;
}

void TestPreferences::zoomKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, start);
    QFETCH(int, zoom);
    QFETCH(int, pixels);
    memo()->setZoom(start);
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key(key), modifiers);
    QCOMPARE(memo()->zoom(), zoom);
    QCOMPARE(memo()->font().pixelSize(), pixels);
    QVERIFY(memo()->WholeText().isEmpty()); // a zoom key types nothing
}

void TestPreferences::zoomStaysInItsRange()
{
    // Values out of range are brought to the nearest limit, 1000 to 400 and 10 to 50, and a
    // further key stays there.
    memo()->setZoom(1000);
    QCOMPARE(memo()->zoom(), 400);
    QTest::keyClick(memo(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(memo()->zoom(), 400);
    QCOMPARE(memo()->font().pixelSize(), 44);
    memo()->setZoom(10);
    QCOMPARE(memo()->zoom(), 50);
    QTest::keyClick(memo(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(memo()->zoom(), 50);
    // Half of 11 is 5.5, rounded up to 6.
    QCOMPARE(memo()->font().pixelSize(), 6);
}

void TestPreferences::ctrlWheelZooms()
{
    auto wheel = [](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(50, 50);
        // The turn is the angle delta, in eighths of a degree: 120 is one notch of an ordinary
        // wheel. The event goes to the viewport, where a real one arrives.
        QWheelEvent event(at, memo()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo()->viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(memo()->zoom(), 110);
    // Three notches in one event are three steps: 110, 100, 90, 80.
    wheel(-360, Qt::ControlModifier);
    QCOMPARE(memo()->zoom(), 80);
    // A touchpad's small turns add up to a step.
    wheel(60, Qt::ControlModifier);
    // Half a notch changes nothing yet but must be remembered, for the next half completes the
    // step.
    QCOMPARE(memo()->zoom(), 80);
    wheel(60, Qt::ControlModifier);
    QCOMPARE(memo()->zoom(), 90);
    // Without Ctrl the wheel scrolls and leaves the zoom alone.
    wheel(-120, Qt::NoModifier);
    QCOMPARE(memo()->zoom(), 90);
}

void TestPreferences::zoomKeysAreNoMenuShortcut()
{
    const QList<QKeySequence> zoomKeys = {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                          QKeySequence(Qt::CTRL | Qt::Key_Minus), QKeySequence(Qt::CTRL | Qt::Key_0),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)};
    // Looks through the actions of all the program's windows, since the editing area handles these
    // keys itself and a shortcut on one of them could take the key away from it.
    for (const QWidget *window : programWindows()) {
        for (const QAction *action : window->findChildren<QAction *>()) {
            for (const QKeySequence &key : zoomKeys)
                QVERIFY2(!action->shortcuts().contains(key), qPrintable(action->objectName()));
        }
    }
}

void TestPreferences::zoomIsRemembered()
{
    QTest::keyClick(memo(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(memo(), Qt::Key_Equal, Qt::ControlModifier);
    // A second reader on the same file, so the number comes from the disk and not from the
    // editor's memory. Two steps up from 100 are 110 and 125.
    SettingsFile file(m_config.settingsFile(), Preferences::settingsKeys());
    QCOMPARE(file.read(), SettingsFile::Reading::Read);
    QCOMPARE(file.number(Preferences::kZoomKey), 125);
    QCOMPARE(editor.dialogs.warnings, QStringList());
}

void TestPreferences::damagedFileWarnsOnceAndGivesDefaults()
{
    QTemporaryDir dir;
    // The zoom is not a number, and this spoils the whole file: FonteFixa=true is well formed, yet
    // the preference must read as off.
    writeBytes(settingsPath(dir), "[Preferencias]\nFonteFixa=true\n[Editor]\nZoom=enorme\n");
    QWidget window;
    ScriptedDialogs dialogs;
    PreferenceActions preferences(window, dialogs, settingsPath(dir));
    QVERIFY(!preferences.isOn("PrefFonteFixa"));
    // The warning may come after the constructor has returned, so it is waited for. The pause that
    // follows leaves time for a second one to show up.
    QTRY_COMPARE(dialogs.warnings.size(), 1);
    QVERIFY(dialogs.warnings.first().contains(settingsPath(dir)));
    QTest::qWait(50);
    QCOMPARE(dialogs.warnings.size(), 1);
    // Nothing is written until the user changes something; then the file is sound again.
    QCOMPARE(bytesOf(settingsPath(dir)), QByteArray("[Preferencias]\nFonteFixa=true\n[Editor]\nZoom=enorme\n"));
    // The preference was off by default, so one trigger turns it on. This first change replaces
    // the damaged file by one that reads without error.
    window.findChild<QAction *>(QStringLiteral("PrefFonteFixa"))->trigger();
    SettingsFile file(settingsPath(dir), Preferences::settingsKeys());
    QCOMPARE(file.read(), SettingsFile::Reading::Read);
    QVERIFY(file.flag(QStringLiteral("Preferencias/FonteFixa")));
}

void TestPreferences::unwritableFileWarnsOncePerRun()
{
    QTemporaryDir dir;
    // A plain file has the name that the folder needs, so the folder can't be made and no settings
    // file can be written in it.
    writeBytes(dir.filePath(QStringLiteral("orvelhtml")), "a file where the folder goes");
    QWidget window;
    ScriptedDialogs dialogs;
    PreferenceActions preferences(window, dialogs, settingsPath(dir));
    QAction *fixed = window.findChild<QAction *>(QStringLiteral("PrefFonteFixa"));
    bool followed = false;
    preferences.follow("PrefFonteFixa", [&followed](bool on) { followed = on; });
    fixed->trigger();
    // The first failed write warns at once, with no wait needed.
    QCOMPARE(dialogs.warnings.size(), 1);
    QVERIFY(dialogs.warnings.first().contains(settingsPath(dir)));
    fixed->trigger();
    // Three triggers in all: on, off, on. The preference ends on, although none of the writes
    // succeeded.
    fixed->trigger();
    // A number goes through the same failing write. The warning is once for the run, not once for
    // each key.
    preferences.keepNumber(Preferences::kZoomKey, 200);
    QCOMPARE(dialogs.warnings.size(), 1);
    // The choice holds all the same.
    QVERIFY(fixed->isChecked());
    QVERIFY(followed);
    // The value is kept in memory even though the file could not take it.
    QCOMPARE(preferences.file().number(Preferences::kZoomKey), 200);
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
