// The codec's rules on their own: UTF-8's sequences taken whole or a byte at a time, UTF-16's byte
// orders, the line-break rule a unit at a time, Windows-1252 both ways.

#include "codec/LineBreaks.h"
#include "codec/Utf16.h"
#include "codec/Utf8.h"
#include "codec/Windows1252.h"

#include <QTest>

#include <optional>
#include <string>

namespace {

// The characters of `bytes` by Utf8::Sequence a byte at a time, or nothing at the first byte that
// makes them invalid or when they end inside a sequence.
std::optional<std::u32string> bytewise(const QByteArray &bytes)
{
    std::u32string characters;
    // Keeps the state of an unfinished sequence from one byte to the next. pending() tells whether
    // the next byte continues it or begins a new character.
    Utf8::Sequence sequence;
    for (const char c : bytes) {
        // Plain char may be signed, and a negative value would pass the test for ASCII below.
        const uchar byte = uchar(c);
        if (sequence.pending()) {
            switch (sequence.next(byte)) {
            case Utf8::Sequence::Step::Invalid: return std::nullopt;
            case Utf8::Sequence::Step::More: break;
            case Utf8::Sequence::Step::Whole: characters += sequence.character(); break;
            }
        } else if (byte < 0x80) {
            characters += char32_t(byte);
        } else if (sequence.start(byte) == Utf8::Sequence::Step::Invalid) {
            return std::nullopt;
        }
    }
    // Bytes that stop in the middle of a sequence, such as C3 alone, are invalid although no
    // single byte was refused.
    if (sequence.pending())
        return std::nullopt;
    return characters;
}

} // namespace

// Holds each codec rule against a second source: Qt's UTF-8 conversion, a table of expected text,
// or the reverse conversion. The UTF-8 tests share bytewise, which feeds Utf8::Sequence one byte
// at a time, so the encoder's output is read back by the same rule the table has checked. Line
// breaks are checked over a whole text and unit by unit against one expected result.
class TestCodec : public QObject
{
    Q_OBJECT

private slots:
    void utf8Sequences_data();
    void utf8Sequences();
    void utf8EncodesEveryCharacterBack();
    void utf16ByteOrders();
    void breakStepsAreTheWholeTextRule_data();
    void breakStepsAreTheWholeTextRule();
    void windows1252BothWays();
};

void TestCodec::utf8Sequences_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    // Nonzero only for a valid sequence of two or three bytes. ASCII, four-byte sequences and
    // invalid bytes all give 0, so 0 alone does not mean invalid.
    QTest::addColumn<int>("shortLength"); // what shortSequence takes at the first byte
    QTest::newRow("ASCII") << QByteArray("a") << true << 0;
    QTest::newRow("smallest pair") << QByteArray("\xC2\x80") << true << 2;
    QTest::newRow("largest pair") << QByteArray("\xDF\xBF") << true << 2;
    // The bits would make 7F, which fits in one byte, so the longer form must be refused. The
    // overlong triple (7FF) and quadruple (FFFF) fail the same way.
    QTest::newRow("overlong pair") << QByteArray("\xC1\xBF") << false << 0;
    QTest::newRow("pair cut") << QByteArray("\xC3") << false << 0;
    QTest::newRow("pair, no continuation") << QByteArray("\xC3(") << false << 0;
    QTest::newRow("smallest triple") << QByteArray("\xE0\xA0\x80") << true << 3;
    QTest::newRow("overlong triple") << QByteArray("\xE0\x9F\xBF") << false << 0;
    QTest::newRow("last before surrogates") << QByteArray("\xED\x9F\xBF") << true << 3;
    // The bits would make D800, the first surrogate, one past the D7FF of the row before.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false << 0;
    QTest::newRow("largest triple") << QByteArray("\xEF\xBF\xBF") << true << 3;
    QTest::newRow("triple cut") << QByteArray("\xE2\x82") << false << 0;
    QTest::newRow("smallest quadruple") << QByteArray("\xF0\x90\x80\x80") << true << 0;
    QTest::newRow("overlong quadruple") << QByteArray("\xF0\x8F\xBF\xBF") << false << 0;
    QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << true << 0;
    // One step above the row before: the bits would make 110000.
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false << 0;
    QTest::newRow("lead F5") << QByteArray("\xF5\x80\x80\x80") << false << 0;
    QTest::newRow("continuation alone") << QByteArray("\x80") << false << 0;
}

void TestCodec::utf8Sequences()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, shortLength);
    // Taken a byte at a time, the rule agrees with Qt's decoder.
    const std::optional<std::u32string> characters = bytewise(bytes);
    QCOMPARE(characters.has_value(), valid);
    // Compared only for valid bytes, since Qt's decoder puts replacement characters where bytes
    // are invalid and bytewise gives nothing.
    if (valid)
        QCOMPARE(QString::fromUcs4(characters->data(), qsizetype(characters->size())), QString::fromUtf8(bytes));
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    char16_t unit = 0;
    // The character comes back in one 16-bit unit, which cannot hold what a four-byte sequence
    // encodes.
    QCOMPARE(Utf8::shortSequence(data, 0, bytes.size(), unit), shortLength);
    if (shortLength > 0)
        QCOMPARE(QString(QChar(unit)), QString::fromUtf8(bytes));
}

void TestCodec::utf8EncodesEveryCharacterBack()
{
    for (char32_t character = 0; character <= 0x10FFFF; ++character) {
        // Surrogates are not characters and have no valid UTF-8 form, so they cannot make the
        // round trip.
        if (QChar::isSurrogate(character))
            continue;
        char bytes[4];
        const int length = Utf8::encode(character, bytes);
        const QByteArray encoded(bytes, length);
        // Compared by hand so that a failure names the character, which a plain comparison of
        // bytes would not.
        if (encoded != QStringView(QChar::fromUcs4(character)).toUtf8())
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(character), 4, 16, QLatin1Char('0'))));
        const std::optional<std::u32string> back = bytewise(encoded);
        // back is tested before it is read, and its size before front(), so a refused or empty
        // result fails the check without being dereferenced.
        QVERIFY(back && back->size() == 1 && back->front() == character);
    }
}

void TestCodec::utf16ByteOrders()
{
    // The length is given because the text holds a zero byte, where a plain C string would end.
    // The big-endian one would even be empty.
    const QByteArray little("<\0\xAC\x20\x3D\xD8", 6);
    const QByteArray big("\0<\x20\xAC\xD8\x3D", 6);
    const QString expected = QString(QChar(u'<')) + QChar(u'\u20AC') + QChar(char16_t(0xD83D)); // a lone surrogate kept
    QCOMPARE(Utf16::decode(little, Utf16::ByteOrder::LittleEndian), expected);
    QCOMPARE(Utf16::decode(big, Utf16::ByteOrder::BigEndian), expected);
    // Seven bytes make three units, and the seventh is left out without spoiling the others.
    QCOMPARE(Utf16::decode(little + 'x', Utf16::ByteOrder::LittleEndian), expected); // an odd byte is no unit
    char bytes[2];
    Utf16::put(0x20AC, bytes, Utf16::ByteOrder::LittleEndian);
    QCOMPARE(QByteArray(bytes, 2), QByteArray("\xAC\x20"));
    Utf16::put(0x20AC, bytes, Utf16::ByteOrder::BigEndian);
    QCOMPARE(QByteArray(bytes, 2), QByteArray("\x20\xAC"));
}

void TestCodec::breakStepsAreTheWholeTextRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("crLf");
    QTest::newRow("none") << QStringLiteral("ab") << QStringLiteral("ab");
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
    QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("LF CR is two") << QStringLiteral("a\n\rb") << QStringLiteral("a\r\n\r\nb");
    // The first CR has no LF of its own and becomes a full break. The second joins the LF after
    // it, so three units make two breaks.
    QTest::newRow("CR CR LF") << QStringLiteral("\r\r\n") << QStringLiteral("\r\n\r\n");
    QTest::newRow("ends in CR") << QStringLiteral("a\r") << QStringLiteral("a\r\n");
}

void TestCodec::breakStepsAreTheWholeTextRule()
{
    QFETCH(QString, text);
    QFETCH(QString, crLf);
    QCOMPARE(LineBreaks::toCrLf(text), crLf);
    QString stepped;
    // Carries the rule's only memory from unit to unit. The loop never sets it, so stepOf must
    // keep it up to date, and a new text has to start with false.
    bool afterCr = false;
    for (const QChar c : text) {
        switch (LineBreaks::stepOf(c.unicode(), afterCr)) {
        case LineBreaks::BreakStep::Keep: stepped += c; break;
        // A CR gives the whole break at once, since the step cannot see whether an LF follows. The
        // LF that does follow is then dropped: for CR CR LF the steps are CrLf, CrLf, Drop.
        case LineBreaks::BreakStep::CrLf: stepped += QStringLiteral("\r\n"); break;
        case LineBreaks::BreakStep::Drop: break;
        }
    }
    QCOMPARE(stepped, crLf);
}

void TestCodec::windows1252BothWays()
{
    int held = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t character = Windows1252::toUnicode(uchar(byte));
        // All 256 bytes must return to themselves, so no two may share a character, and the bytes
        // the code page leaves unassigned need one each as well.
        QCOMPARE(Windows1252::toByte(character), byte);
    }
    // The counter is wider than 16 bits because a char16_t would wrap to 0 and never reach the
    // limit.
    for (char32_t character = 0; character < 0x10000; ++character)
        held += Windows1252::toByte(character) >= 0;
    // The loop over bytes has already found 256 characters with a byte. Exactly that count here
    // means no other character claims one, as a best-fit mapping would allow.
    QCOMPARE(held, 256);
    QCOMPARE(Windows1252::toByte(0x20AC), 0x80);
    QCOMPARE(Windows1252::toByte(0x0080), -1); // not in the code page: U+20AC has its byte
    QCOMPARE(Windows1252::toByte(0x1F600), -1);
}

QTEST_APPLESS_MAIN(TestCodec)
#include "tst_codec.moc"
