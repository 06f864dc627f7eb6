// "&Fechar tags automaticamente" in the main window: off at start, "</" completed in Memo1 once the
// user turns it on, the choice kept in the settings file and read back at the next start.

#include "TestSupport.h"

#include "mainwindow/TagAssistance.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray settingsOf(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("orvelhtml/orvelhtml.conf")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTagWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    void closingFollowsItsPreference()
    {
        editor.start();
        QAction *closing = FmHTML->menuItem(QStringLiteral("PrefFecharTags"));
        QVERIFY(closing);
        QCOMPARE(closing->text(), QStringLiteral("&Fechar tags automaticamente"));
        QVERIFY(closing->isCheckable());
        QVERIFY(!closing->isChecked());
        QVERIFY(!FmHTML->tagAssistance().closesTags());
        QTest::keyClicks(memo(), "<ul><li>x</");
        QCOMPARE(memo()->WholeText(), QStringLiteral("<ul><li>x</"));
        QVERIFY(settingsOf(m_config).isEmpty()); // nothing chosen, nothing written

        closing->trigger();
        QVERIFY(FmHTML->tagAssistance().closesTags());
        QVERIFY(settingsOf(m_config).contains("FecharTags=true"));
        memo()->ClearLines();
        QTest::keyClicks(memo(), "<ul><li>x</");
        QCOMPARE(memo()->WholeText(), QStringLiteral("<ul><li>x</li>"));
        editor.stop();

        // The next start reads the choice back.
        editor.start();
        QVERIFY(FmHTML->menuItem(QStringLiteral("PrefFecharTags"))->isChecked());
        QVERIFY(FmHTML->tagAssistance().closesTags());
        QTest::keyClicks(memo(), "<p>um</");
        QCOMPARE(memo()->WholeText(), QStringLiteral("<p>um</p>"));
        FmHTML->menuItem(QStringLiteral("PrefFecharTags"))->trigger();
        QVERIFY(!FmHTML->tagAssistance().closesTags());
        QVERIFY(settingsOf(m_config).contains("FecharTags=false"));
        editor.stop();
    }

private:
    EditorFixture editor;
    QTemporaryDir m_config;
};

QTEST_MAIN(TestTagWindow)
#include "tst_tag_window.moc"
