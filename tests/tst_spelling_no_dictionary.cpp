// Spelling where no dictionary of the page's language is installed: turning it on says so in a
// box, and nothing is underlined.

#include "TestSupport.h"

#include "mainwindow/SpellingChecker.h"

#include <QTemporaryDir>

class TestSpellingNoDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_config.isValid());
        QVERIFY(m_dictionaries.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        qputenv("DICPATH", m_dictionaries.path().toLocal8Bit()); // where Hunspell looks: nothing there
        editor.start();
    }
    void cleanupTestCase() { editor.stop(); }

    void turningItOnSaysSo()
    {
        auto *checker = memo()->findChild<SpellingChecker *>(QStringLiteral("Ortografia"));
        QVERIFY(checker);
        QVERIFY(!checker->hasDictionary());
        setDocument(QStringLiteral("uma palavrra"));
        ACTIVATE("PrefOrtografia");
        QCOMPARE(editor.dialogs.warnings.size(), 1);
        QVERIFY(editor.dialogs.warnings.first().contains(QStringLiteral("nenhum dicionário")));
        QTest::qWait(1000);
        QVERIFY(memo()->underlines().empty());
        // Turned off, nothing is said.
        ACTIVATE("PrefOrtografia");
        QCOMPARE(editor.dialogs.warnings.size(), 1);
    }

private:
    EditorFixture editor;
    QTemporaryDir m_config;
    QTemporaryDir m_dictionaries;
};

QTEST_MAIN(TestSpellingNoDictionary)
#include "tst_spelling_no_dictionary.moc"
