// File names as bytes and back: UTF-8 as Qt reads it, every other byte kept, the round trip exact.

#include "core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Converts file names between bytes and QString and checks each direction against a table. A byte
// that is not part of valid UTF-8 becomes the lone surrogate U+DC00 plus its value, E9 giving
// U+DCE9, so encoding can restore it exactly.
class TestFileNames : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("spelledByQt");
        QTest::newRow("ASCII") << QByteArray("/tmp/pagina.html") << QStringLiteral("/tmp/pagina.html") << true;
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9.html") << QStringLiteral("café.html") << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("\U0001F600") << true;
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.html") << QStringLiteral("caf\xDCE9.html") << false;
        QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << QStringLiteral("a\xDCC3") << false;
        // Only the stray lead byte is escaped; the ASCII after it is read normally.
        QTest::newRow("lead then ASCII") << QByteArray("\xe2(x") << QStringLiteral("\xDCE2(x") << false;
        QTest::newRow("lone continuation") << QByteArray("\x80\xbf") << QStringLiteral("\xDC80\xDCBF") << false;
        // An overlong form of the slash: it must stay two escaped bytes and not turn into a path
        // separator.
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QStringLiteral("\xDCC0\xDCAF") << false;
        // Read as a character, these bytes would give U+DCE9, the same as a single byte E9, and
        // the round trip would be lost.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xa9") << QStringLiteral("\xDCED\xDCB3\xDCA9")
                                           << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                       << QStringLiteral("\xDCF4\xDC90\xDC80\xDC80") << false;
        QTest::newRow("valid after invalid") << QByteArray("\xff\xc3\xa9") << QStringLiteral("\xDCFF\u00E9") << false;
    }
    void roundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(bool, spelledByQt);
        QCOMPARE(FileNames::decode(bytes), name);
        QCOMPARE(FileNames::encode(name), bytes);
        QCOMPARE(FileNames::spelledByQt(name), spelledByQt);
        // Names with escaped bytes are left out, since Qt's own conversion need not keep them.
        if (spelledByQt) { // what Qt reads and writes, unchanged
            QCOMPARE(FileNames::decode(bytes), QFile::decodeName(bytes));
            QCOMPARE(FileNames::encode(name), QFile::encodeName(name));
        }
    }

    void absolutePathKeepsTheBytes()
    {
        const QString name = FileNames::decode("caf\xe9.html");
        QCOMPARE(FileNames::absolutePath(QStringLiteral("/a/./b/../") + name), QStringLiteral("/a/") + name);
        QCOMPARE(FileNames::absolutePath(name), QDir::currentPath() + QLatin1Char('/') + name);
        QCOMPARE(FileNames::absolutePath(QStringLiteral("/tmp/x.html")), QStringLiteral("/tmp/x.html"));
    }

    void loneSurrogateOtherThanAByte()
    {
        // U+D800 stands for no byte, so it is written as the replacement character. The literals
        // are split because the b would otherwise be read as another hexadecimal digit.
        QCOMPARE(FileNames::encode(QStringLiteral("a\xD800" "b")), QByteArray("a\xef\xbf\xbd" "b"));
    }
};

QTEST_APPLESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
