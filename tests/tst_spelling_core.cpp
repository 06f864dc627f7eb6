// What spelling knows besides the page: which installed dictionary a language is checked with, a
// dictionary in another encoding than UTF-8, and the personal list, read at start and written only
// when a word is added.

#include "core/Spelling.h"
#include "core/SpellingDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestSpellingCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A folder of dictionaries of its own: empty files are enough to be found.
        QVERIFY(m_folder.isValid());
        for (const char *name : {"pt_BR", "en_US", "en_GB", "fr_FR", "de_AT"}) {
            writeBytes(m_folder.filePath(QLatin1String(name) + QLatin1String(".aff")), "SET UTF-8\n");
            writeBytes(m_folder.filePath(QLatin1String(name) + QLatin1String(".dic")), "0\n");
        }
    }

    void dictionaryOfALanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dictionary");
        QTest::newRow("the page's own") << "" << "pt_BR";
        QTest::newRow("pt") << "pt" << "pt_BR";
        QTest::newRow("pt-br") << "pt-br" << "pt_BR";
        QTest::newRow("pt-pt not installed") << "pt-pt" << "";
        QTest::newRow("en-us") << "en-us" << "en_US";
        QTest::newRow("en-gb") << "en-gb" << "en_GB";
        QTest::newRow("en alone") << "en" << "en_US";
        QTest::newRow("fr alone") << "fr" << "fr_FR";
        QTest::newRow("de alone, another region") << "de" << "de_AT";
        QTest::newRow("not installed") << "es" << "";
        QTest::newRow("unknown") << "und" << "";
        QTest::newRow("no language tag") << "x" << "";
        QTest::newRow("a path is no language") << "../en" << "";
        QTest::newRow("nor a folder") << ".." << "";
    }

    void dictionaryOfALanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, dictionary);
        const Spelling spelling(m_folder.path(), m_folder.filePath(QStringLiteral("palavras.dic")));
        QCOMPARE(spelling.dictionaryFor(language),
                 dictionary.isEmpty() ? QString() : m_folder.filePath(dictionary));
    }

    void noDictionaryInstalled()
    {
        QTemporaryDir empty;
        const Spelling spelling(empty.path(), empty.filePath(QStringLiteral("palavras.dic")));
        QCOMPARE(spelling.mainDictionary(), QString());
    }

    void dictionaryInItsOwnEncoding()
    {
        // The words of a Latin-1 dictionary are its bytes: asked in the program's strings, the
        // same words are right, and its suggestions come back as the program's strings.
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("latin.aff")), "SET ISO8859-1\nTRY aeiouc\xe7\xe3\n");
        writeBytes(dir.filePath(QStringLiteral("latin.dic")), "2\na\xe7\xe3o\nma\xe7\xe3\n");
        SpellingDictionary dictionary(dir.filePath(QStringLiteral("latin")));
        QVERIFY(dictionary.isCorrect(QStringLiteral("ação")));
        QVERIFY(dictionary.isCorrect(QStringLiteral("maçã")));
        QVERIFY(!dictionary.isCorrect(QStringLiteral("acao")));
        QVERIFY(!dictionary.isCorrect(QStringLiteral("ačão"))); // not in Latin-1: not a word of it
        QVERIFY(dictionary.suggestions(QStringLiteral("acão"), 8).contains(QStringLiteral("ação")));
    }

    void personalListReadAtStart()
    {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("palavras.dic"));
        writeBytes(list, "Orvel\r\nvocê\nhtml\n\n");
        const Spelling spelling(m_folder.path(), list);
        QVERIFY(spelling.isAccepted(QStringLiteral("Orvel")));
        QVERIFY(spelling.isAccepted(QStringLiteral("você")));
        QVERIFY(spelling.isAccepted(QStringLiteral("Você"))); // at a sentence's start
        QVERIFY(spelling.isAccepted(QStringLiteral("Html")));
        QVERIFY(!spelling.isAccepted(QStringLiteral("orvel"))); // a capital word stays capital
        QVERIFY(!spelling.isAccepted(QStringLiteral("HTmL")));
        QVERIFY(!spelling.isAccepted(QStringLiteral("")));
    }

    void personalListWrittenOnlyWhenAWordIsAdded()
    {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("orvelhtml/palavras.dic"));
        Spelling spelling(m_folder.path(), list);
        spelling.ignore(QStringLiteral("ignorada"));
        QVERIFY(spelling.isAccepted(QStringLiteral("ignorada")));
        QVERIFY(!QFileInfo::exists(list));
        QVERIFY(spelling.addToPersonalList(QStringLiteral("Orvelzão")));
        QVERIFY(spelling.isAccepted(QStringLiteral("Orvelzão")));
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Orvelz\xc3\xa3o\n"));
        file.close();
        // A list without a last break, written meanwhile by another window, keeps its words.
        writeBytes(list, "outra");
        QVERIFY(spelling.addToPersonalList(QStringLiteral("mais")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("outra\nmais\n"));
        // The next run reads them.
        const Spelling next(m_folder.path(), list);
        QVERIFY(next.isAccepted(QStringLiteral("outra")));
        QVERIFY(!next.isAccepted(QStringLiteral("ignorada")));
    }

    void unwritableListKeepsTheWordForTheRun()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath(QStringLiteral("arquivo")), "x");
        // Its folder would have to be where a file is.
        Spelling spelling(m_folder.path(), dir.filePath(QStringLiteral("arquivo/palavras.dic")));
        QVERIFY(!spelling.addToPersonalList(QStringLiteral("palavra")));
        QVERIFY(spelling.isAccepted(QStringLiteral("palavra")));
    }

private:
    QTemporaryDir m_folder;
};

QTEST_APPLESS_MAIN(TestSpellingCore)
#include "tst_spelling_core.moc"
