// The main window's line numbers, auto-indent and Tab that indents: read from the settings file at
// start, and followed when the user changes them in the submenu.

#include "TestSupport.h"

#include "core/Preferences.h"
#include "core/SettingsFile.h"
#include "mainwindow/PreferenceActions.h"

#include <QTemporaryDir>

namespace {

// What the settings file (under XDG_CONFIG_HOME) holds for the preference now.
bool flagInFile(const QByteArray &key)
{
    SettingsFile file(Settings::defaultPath(), Preferences::settingsKeys());
    file.read();
    return file.flag(QStringLiteral("Preferencias/") + QString::fromLatin1(key));
}

bool stateOf(const QString &preference)
{
    if (preference == QLatin1String("PrefNumerosLinha"))
        return memo()->lineNumbersShown();
    if (preference == QLatin1String("PrefRecuoAutomatico"))
        return memo()->autoIndent();
    return memo()->tabIndents();
}

} // namespace

class TestEditingPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // The three on, as a run before this one left them.
        SettingsFile file(Settings::defaultPath(), Preferences::settingsKeys());
        for (const char *key : {"NumerosLinha", "RecuoAutomatico", "TabRecua"})
            QCOMPARE(file.setFlag(QStringLiteral("Preferencias/") + QLatin1String(key), true), SettingsFile::Writing::Written);
        editor.start();
    }
    void cleanupTestCase() { editor.stop(); }

    void readAtStartAndFollowed_data();
    void readAtStartAndFollowed();
    void keysOfTheMainWindowsArea();

private:
    EditorFixture editor;
    QTemporaryDir m_config;
};

void TestEditingPreferences::readAtStartAndFollowed_data()
{
    QTest::addColumn<QString>("preference");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("line numbers") << "PrefNumerosLinha" << "&Números de linha" << QByteArray("NumerosLinha");
    QTest::newRow("auto-indent") << "PrefRecuoAutomatico" << "Recuo a&utomático" << QByteArray("RecuoAutomatico");
    QTest::newRow("Tab indents") << "PrefTabRecua" << "&Tab recua" << QByteArray("TabRecua");
}

void TestEditingPreferences::readAtStartAndFollowed()
{
    QFETCH(QString, preference);
    QFETCH(QString, caption);
    QFETCH(QByteArray, key);
    QAction *action = FmHTML->menuItem(preference);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QVERIFY(action->isChecked());
    QVERIFY(stateOf(preference));
    action->trigger();
    QVERIFY(!stateOf(preference));
    QVERIFY(!flagInFile(key));
    action->trigger();
    QVERIFY(stateOf(preference));
    QVERIFY(flagInFile(key));
}

void TestEditingPreferences::keysOfTheMainWindowsArea()
{
    // In the window, Tab indents and Enter keeps the indentation, as the area alone does.
    setDocument(QStringLiteral("<ul>\r\n\t<li>um"));
    memo()->setSelection(memo()->length(), memo()->length());
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("<li>dois"));
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClick(memo(), Qt::Key_Tab);
    QTest::keyClicks(memo(), QStringLiteral("x"));
    QCOMPARE(memo()->WholeText(), QStringLiteral("<ul>\r\n\t<li>um\r\n\t<li>dois\r\n\t\tx"));
}

QTEST_MAIN(TestEditingPreferences)
#include "tst_editing_preferences.moc"
