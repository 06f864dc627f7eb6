// "Área de edição ampliada": the client area's places at any size, the real main window resized
// with the preference on and back to its fixed designed size with it off, and the window's place
// remembered and given back at the next start.

#include "FileBytes.h"
#include "TestSupport.h"

#include "core/Preferences.h"
#include "mainwindow/EnlargedArea.h"
#include "mainwindow/PreferenceActions.h"

#include <QFile>
#include <QGroupBox>
#include <QLayout>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QToolBar>

// Exercises the enlarged editing area at three levels: the free function clientPlaces() against a
// table of sizes, the real main window driven through its menu action, and a StandInWindow built
// anew from a settings file to imitate a start. The tests on the real window share that window and
// one settings folder, so each turns the preference off again before it ends. Layout and file
// writes happen in the event loop, which is why many checks retry instead of comparing once.
Q_DECLARE_METATYPE(ClientPlaces)

namespace {


// Searches the main window's whole child tree by object name. findChild() gives null when nothing
// matches, and the callers use the result at once, so the names passed must exist.
QWidget *part(const char *name)
{
    return FmHTML->findChild<QWidget *>(QString::fromLatin1(name));
}

// A window shaped as the main one, with stand-ins for its parts, for starts with a given file.
struct StandInWindow
{
    // Members are destroyed from the last to the first, so the preferences go before the dialogs
    // and the window they were built with.
    QMainWindow window;
    // A plain pointer is enough: setCentralWidget() hands the widget to the window, which deletes
    // it.
    QWidget *client = new QWidget;
    ScriptedDialogs dialogs;
    std::unique_ptr<PreferenceActions> preferences;

    explicit StandInWindow(const QString &settings)
    {
        // A fixed client and the layout's SetFixedSize constraint together make the window start
        // at its designed size and refuse to be resized.
        client->setFixedSize(kDesignedClientSize);
        window.setCentralWidget(client);
        for (const char *name : {"ToolBar1", "Memo1", "GroupBox1"})
            (new QWidget(client))->setObjectName(QString::fromLatin1(name));
        window.layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Comes before the EnlargedArea, which takes the preferences by reference.
        preferences = std::make_unique<PreferenceActions>(window, dialogs, settings);
        new EnlargedArea(window, *client, *preferences);
    }
    QWidget *child(const char *name) const { return client->findChild<QWidget *>(QString::fromLatin1(name)); }
};

} // namespace

class TestEnlargedArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure in initTestCase() makes Qt Test skip the remaining tests, so nothing runs
        // without a settings folder.
        QVERIFY(m_config.dir.isValid());
        editor.start();
        // Measured before a test touches the preference: this is the size that turning it off must
        // restore, and the smallest one allowed while it is on.
        m_designedWindow = FmHTML->size();
    }
    void cleanupTestCase() { editor.stop(); }

    void clientPlaces_data();
    void clientPlaces();
    void offIsTheDesignedFixedWindow();
    void onTheEditingAreaFillsTheWindow();
    void placeIsRememberedWhileOn();
    void startsAtTheRememberedPlace_data();
    void startsAtTheRememberedPlace();

private:
    OwnSettingsFolder m_config;
    EditorFixture editor;
    QSize m_designedWindow;
};

// Size beyond 626 x 401 goes to the editing area; the tool bar only widens and the tool panel only
// moves right. At 1600 x 900 the surplus is 974 by 499, so the editing area is 521 + 974 = 1495
// wide and 369 + 499 = 868 high, and the panel starts at 520 + 974 = 1494.
void TestEnlargedArea::clientPlaces_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<ClientPlaces>("places");
    // The parts overlap by design: the tool bar covers rows 0 to 32 while the editing area starts
    // at row 32, and the panel starts at column 520, the editing area's last one.
    const ClientPlaces designed{QRect(0, 0, 626, 33), QRect(0, 32, 521, 369), QRect(520, 31, 105, 370)};
    QTest::newRow("designed") << QSize(626, 401) << designed;
    QTest::newRow("smaller") << QSize(300, 200) << designed;
    // Width and height are held to their minimum separately: 500 counts as 626, while 801 still
    // adds 400 rows, 369 + 400 = 769.
    QTest::newRow("narrower, taller") << QSize(500, 801) << ClientPlaces{QRect(0, 0, 626, 33), QRect(0, 32, 521, 769), QRect(520, 31, 105, 370)};
    QTest::newRow("maximised") << QSize(1600, 900)
                               << ClientPlaces{QRect(0, 0, 1600, 33), QRect(0, 32, 1495, 868), QRect(1494, 31, 105, 370)};
}

void TestEnlargedArea::clientPlaces()
{
    QFETCH(QSize, size);
    QFETCH(ClientPlaces, places);
    // The leading :: is needed, because inside the class the plain name means this test method.
    const ClientPlaces got = ::clientPlaces(size);
    QCOMPARE(got.toolBar, places.toolBar);
    QCOMPARE(got.editingArea, places.editingArea);
    QCOMPARE(got.toolPanel, places.toolPanel);
}

void TestEnlargedArea::offIsTheDesignedFixedWindow()
{
    QAction *enlarged = FmHTML->menuItem(QStringLiteral("PrefAreaAmpliada"));
    QVERIFY(enlarged);
    QCOMPARE(enlarged->text(), QStringLiteral("Área de edição &ampliada"));
    QVERIFY(!enlarged->isChecked());
    // Equal minimum and maximum sizes are how these tests recognise a window that cannot be
    // resized.
    QCOMPARE(FmHTML->minimumSize(), FmHTML->maximumSize());
    // Turned on, enlarged and turned off again: the designed window, whatever size it had.
    enlarged->trigger();
    FmHTML->resize(1000, 700);
    // The panel takes 105 columns, and the new layout may arrive only once events are processed,
    // hence the retry.
    QTRY_COMPARE(memo()->width(), 1000 - 105);
    enlarged->trigger();
    QTRY_COMPARE(FmHTML->size(), m_designedWindow);
    QCOMPARE(FmHTML->minimumSize(), FmHTML->maximumSize());
    QCOMPARE(FmHTML->centralWidget()->size(), kDesignedClientSize);
    QCOMPARE(part("ToolBar1")->geometry(), QRect(0, 0, 626, 33));
    QCOMPARE(memo()->geometry(), QRect(0, 32, 521, 369));
    QCOMPARE(part("GroupBox1")->geometry(), QRect(520, 31, 105, 370));
    // QWidget::resize() confines the request to the minimum and maximum, so on a fixed window it
    // changes nothing.
    FmHTML->resize(900, 600);
    QCOMPARE(FmHTML->size(), m_designedWindow);
}

void TestEnlargedArea::onTheEditingAreaFillsTheWindow()
{
    QAction *enlarged = FmHTML->menuItem(QStringLiteral("PrefAreaAmpliada"));
    enlarged->trigger();
    QVERIFY(enlarged->isChecked());
    // The minimum is that of the whole window, menu and status bar included, not the client's 626
    // x 401.
    QCOMPARE(FmHTML->minimumSize(), m_designedWindow);
    QVERIFY(FmHTML->maximumWidth() > 4000 && FmHTML->maximumHeight() > 4000);
    FmHTML->resize(1200, 800);
    QTRY_COMPARE(FmHTML->size(), QSize(1200, 800));
    // What the window holds besides its client keeps its height. Were the designed window 451
    // high, 50 rows would lie outside the client and 750 of the 800 would be left for it.
    const int clientHeight = 800 - (m_designedWindow.height() - 401);
    QCOMPARE(FmHTML->centralWidget()->size(), QSize(1200, clientHeight));
    QCOMPARE(part("ToolBar1")->geometry(), QRect(0, 0, 1200, 33));
    QCOMPARE(memo()->geometry(), QRect(0, 32, 1200 - 105, clientHeight - 32));
    QCOMPARE(part("GroupBox1")->geometry(), QRect(1200 - 106, 31, 105, 370));
    // The status bar stays right below the editing area.
    QCOMPARE(FmHTML->statusBar()->geometry().top(), FmHTML->centralWidget()->geometry().bottom() + 1);
    // Never below the designed size.
    FmHTML->resize(300, 200);
    QCOMPARE(FmHTML->size(), m_designedWindow);
    QCOMPARE(memo()->geometry(), QRect(0, 32, 521, 369));
    // Leaves the window fixed again, as the next test expects to find it.
    enlarged->trigger();
}

void TestEnlargedArea::placeIsRememberedWhileOn()
{
    const QString path = Settings::defaultPath();
    QAction *enlarged = FmHTML->menuItem(QStringLiteral("PrefAreaAmpliada"));
    enlarged->trigger();
    QTest::qWait(1100); // past the window manager's own placing
    FmHTML->setGeometry(40, 50, 1100, 700);
    SettingsFile file(path, Preferences::settingsKeys());
    // The whole condition is evaluated again on each try, so the file is reread until the place
    // has been written. It is compared with the window's actual geometry, since a window manager
    // may not grant exactly what was asked.
    QTRY_VERIFY(file.read() == SettingsFile::Reading::Read
                && file.place(Preferences::kWindowPlaceKey) == FmHTML->geometry());
    QCOMPARE(file.flag(Preferences::kWindowMaximisedKey), false);
    QCOMPARE(file.flag(QStringLiteral("Preferencias/AreaAmpliada")), true);

    // Off, the fixed window's moves are not its enlarged place.
    enlarged->trigger();
    // Taken before the move, to be compared with what the file holds after it.
    const QRect kept = *file.place(Preferences::kWindowPlaceKey);
    FmHTML->move(5, 5);
    // Gives a write that must not happen the time to happen.
    QTest::qWait(700);
    QCOMPARE(file.read(), SettingsFile::Reading::Read);
    QCOMPARE(file.place(Preferences::kWindowPlaceKey), kept);
    QCOMPARE(file.flag(QStringLiteral("Preferencias/AreaAmpliada")), false);
    QCOMPARE(editor.dialogs.warnings, QStringList());
}

void TestEnlargedArea::startsAtTheRememberedPlace_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("enlarged");
    // An invalid QSize marks the rows whose client size depends on the screen and is therefore not
    // compared.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("on, placed") << QByteArray("[Preferencias]\nAreaAmpliada=true\n[Janela]\nLugar=30 40 900 700\n")
                                << true << QSize(900, 700) << false;
    QTest::newRow("on, maximised")
        << QByteArray("[Preferencias]\nAreaAmpliada=true\n[Janela]\nLugar=30 40 900 700\nMaximizada=true\n") << true
        << QSize() << true;
    QTest::newRow("on, placed off every screen")
        << QByteArray("[Preferencias]\nAreaAmpliada=true\n[Janela]\nLugar=-90000 40 900 700\n") << true
        << QSize() << false;
    QTest::newRow("off, a place kept") << QByteArray("[Preferencias]\nAreaAmpliada=false\n[Janela]\nLugar=30 40 900 700\n")
                                       << false << kDesignedClientSize << false;
    // "talvez" is neither true nor false, and the preference is expected to be off, with the kept
    // place ignored.
    QTest::newRow("damaged") << QByteArray("[Preferencias]\nAreaAmpliada=talvez\n[Janela]\nLugar=30 40 900 700\n")
                             << false << kDesignedClientSize << false;
}

void TestEnlargedArea::startsAtTheRememberedPlace()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, enlarged);
    QFETCH(QSize, client);
    QFETCH(bool, maximised);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvelhtml.conf"));
    writeBytes(path, settings);
    // The settings file must be written by now, since its path is handed over while the window is
    // being built.
    StandInWindow stand(path);
    stand.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stand.window));
    QCOMPARE(stand.preferences->isOn("PrefAreaAmpliada"), enlarged);
    QCOMPARE(stand.window.isMaximized(), maximised);
    if (client.isValid())
        QTRY_COMPARE(stand.client->size(), client);
    // screenAt() gives null for a point outside the screens, so the window's centre must have been
    // brought back onto one.
    if (settings.contains("-90000"))
        QVERIFY(QGuiApplication::screenAt(stand.window.geometry().center()));
    // Fixed exactly when the preference is off; one comparison covers both kinds of row.
    QCOMPARE(stand.window.minimumSize() == stand.window.maximumSize(), !enlarged);
    // Uses the client's actual size, so the rows without an expected size have their layout
    // checked too.
    QCOMPARE(stand.child("Memo1")->geometry(), ::clientPlaces(stand.client->size()).editingArea);
}

QTEST_MAIN(TestEnlargedArea)
#include "tst_enlarged_area.moc"
