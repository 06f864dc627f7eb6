// Detection as a function of a file's head alone: which encoding a file is read in first, and what
// valid UTF-8 is kept as.

#include "core/EncodingDetection.h"

#include <QTest>

using TextEncoding::Encoding;
Q_DECLARE_METATYPE(TextEncoding::Encoding)

namespace {

constexpr qsizetype kSmall = 1000;
constexpr qsizetype kLarge = TextEncoding::kPartedText;

} // namespace

class TestEncodingDetection : public QObject
{
    Q_OBJECT

private slots:
    void firstGuess_data();
    void firstGuess();
    void markLength_data();
    void markLength();
    void validUtf8KeptAs_data();
    void validUtf8KeptAs();
};

void TestEncodingDetection::firstGuess_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<Encoding>("encoding");
    QTest::newRow("empty") << QByteArray() << qsizetype(0) << Encoding::Utf8;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF<p>") << kSmall << Encoding::Utf8Bom;
    QTest::newRow("UTF-8 mark, large, then invalid") << QByteArray("\xEF\xBB\xBF\xFF") << kLarge << Encoding::Utf8Bom;
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE<\0", 4) << kSmall << Encoding::Utf16LE;
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0<", 4) << kLarge << Encoding::Utf16BE;
    QTest::newRow("half a mark") << QByteArray("\xEF\xBB<p>") << kSmall << Encoding::Utf8;
    QTest::newRow("ASCII, small") << QByteArray("<p>ok</p>") << kSmall << Encoding::Utf8;
    QTest::newRow("ASCII, large") << QByteArray("<p>ok</p>") << kLarge << Encoding::Utf8;
    QTest::newRow("Windows-1252 letter, small") << QByteArray("a\xE7\xE3o") << kSmall << Encoding::Utf8;
    QTest::newRow("Windows-1252 letter, large") << QByteArray("a\xE7\xE3o") << kLarge << Encoding::Windows1252;
    QTest::newRow("just under the large size") << QByteArray("a\xE7\xE3o") << kLarge - 1 << Encoding::Utf8;
    QTest::newRow("UTF-8 letters, large") << QByteArray("a\xC3\xA7\xC3\xA3o") << kLarge << Encoding::Utf8;
    QTest::newRow("sequence cut at the head's end") << QByteArray("abc\xE2\x82") << kLarge << Encoding::Utf8;
    QTest::newRow("four-byte sequence cut") << QByteArray("abc\xF0\x9F\x98") << kLarge << Encoding::Utf8;
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << kLarge << Encoding::Windows1252;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << kLarge << Encoding::Windows1252;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << kLarge << Encoding::Windows1252;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << kLarge << Encoding::Windows1252;
    QTest::newRow("lead without continuation") << QByteArray("\xC3(") << kLarge << Encoding::Windows1252;
    QTest::newRow("continuation alone") << QByteArray("a\x80") << kLarge << Encoding::Windows1252;
    // The text ends at its NUL: what follows is no part of it.
    QTest::newRow("invalid after the NUL") << QByteArray("ab\0\xFF", 4) << kLarge << Encoding::Utf8;
    QTest::newRow("invalid before the NUL") << QByteArray("a\xFF\0", 3) << kLarge << Encoding::Windows1252;
    QTest::newRow("NUL inside a sequence") << QByteArray("a\xC3\0", 3) << kLarge << Encoding::Windows1252;
}

void TestEncodingDetection::firstGuess()
{
    QFETCH(QByteArray, head);
    QFETCH(qsizetype, size);
    QFETCH(Encoding, encoding);
    QCOMPARE(TextEncoding::firstGuess(head, size), encoding);
}

void TestEncodingDetection::markLength_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("Windows-1252 never skips") << Encoding::Windows1252 << QByteArray("\xEF\xBB\xBF") << qsizetype(0);
    QTest::newRow("UTF-8 with its mark") << Encoding::Utf8 << QByteArray("\xEF\xBB\xBFx") << qsizetype(3);
    QTest::newRow("UTF-8 with a mark forced, none there") << Encoding::Utf8Bom << QByteArray("x") << qsizetype(0);
    QTest::newRow("UTF-16 LE") << Encoding::Utf16LE << QByteArray("\xFF\xFEx\0", 4) << qsizetype(2);
    QTest::newRow("UTF-16 LE, a BE mark") << Encoding::Utf16LE << QByteArray("\xFE\xFF\0x", 4) << qsizetype(0);
    QTest::newRow("UTF-16 BE") << Encoding::Utf16BE << QByteArray("\xFE\xFF\0x", 4) << qsizetype(2);
}

void TestEncodingDetection::markLength()
{
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, head);
    QFETCH(qsizetype, length);
    QCOMPARE(TextEncoding::markLength(encoding, head), length);
}

void TestEncodingDetection::validUtf8KeptAs_data()
{
    const auto at = [](qsizetype offset, const char *text) { return QByteArray(offset, ' ') + text; };
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("multiByte");
    QTest::addColumn<Encoding>("encoding");
    QTest::newRow("multi-byte, no declaration") << QByteArray("<p>a") << true << Encoding::Utf8;
    QTest::newRow("plain ASCII") << QByteArray("<p>ok</p>") << false << Encoding::Windows1252;
    QTest::newRow("meta charset") << QByteArray("<meta charset=\"utf-8\">") << false << Encoding::Utf8;
    QTest::newRow("other case and quotes") << QByteArray("<META CharSet='UTF-8'>") << false << Encoding::Utf8;
    QTest::newRow("no quotes, no hyphen") << QByteArray("<meta charset=utf8>") << false << Encoding::Utf8;
    QTest::newRow("Content-Type")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">") << false
        << Encoding::Utf8;
    QTest::newRow("another charset") << QByteArray("<meta charset=\"iso-8859-1\">") << false << Encoding::Windows1252;
    QTest::newRow("outside a meta tag") << QByteArray("<p>charset=utf-8</p>") << false << Encoding::Windows1252;
    QTest::newRow("utf-80") << QByteArray("<meta charset=utf-80>") << false << Encoding::Windows1252;
    QTest::newRow("starts at byte 1,023") << at(1023, "<meta charset=\"utf-8\">") << false << Encoding::Utf8;
    QTest::newRow("starts at byte 1,024") << at(1024, "<meta charset=\"utf-8\">") << false << Encoding::Windows1252;
}

void TestEncodingDetection::validUtf8KeptAs()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, multiByte);
    QFETCH(Encoding, encoding);
    QCOMPARE(TextEncoding::validUtf8KeptAs(head, multiByte), encoding);
}

QTEST_APPLESS_MAIN(TestEncodingDetection)
#include "tst_encoding_detection.moc"
