// Encodings of document files: which one a file's bytes are in, decoding and encoding them, every
// byte kept.

#include "codec/LineBreaks.h"
#include "codec/Windows1252.h"
#include "core/TextEncoder.h"
#include "core/TextEncoding.h"
#include "core/TextReading.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

using TextEncoding::Encoding;

// Qt Test carries column values through QVariant and QMetaType, so an enum from another namespace
// has to be declared before addColumn<Encoding> and QFETCH can use it.
Q_DECLARE_METATYPE(TextEncoding::Encoding)

namespace {

// ASCII filler that puts what follows at byte `offset` of the file.
QByteArray at(qsizetype offset, const QByteArray &then)
{
    // The filler starts as 12 bytes of tags and is padded with spaces, so `offset` must be at
    // least 12. For 1020 it adds 1008 spaces, and `then` begins exactly at byte 1020.
    QByteArray filler = "<html><head>";
    filler += QByteArray(offset - filler.size(), ' ');
    return filler + then;
}

// Hands its bytes over in pieces of a few bytes, so that every sequence is cut somewhere.
class TrickleSource : public TextEncoding::ByteSource
{
public:
    // `step` is the most bytes one read gives. With 1, each multi-byte sequence, each UTF-16 unit
    // and each CR LF is cut between two reads.
    TrickleSource(QByteArray bytes, qsizetype step) : m_bytes(std::move(bytes)), m_step(step) {}
    qsizetype read(char *buffer, qsizetype capacity) override
    {
        // The smallest of the three wins: room in the buffer, the step, and what is left. At the
        // end the last one is 0, so the read returns 0, which means no more bytes, as opposed to
        // the -1 of a failed read.
        const qsizetype count = std::min({capacity, m_step, m_bytes.size() - m_at});
        std::memcpy(buffer, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    bool rewind() override
    {
        m_at = 0;
        return true;
    }

private:
    QByteArray m_bytes;
    qsizetype m_step;
    qsizetype m_at = 0;
};

// Bytes [from, to) of a file with a damaged sector at `failAt`: a read gives what lies before it,
// and the next one, starting in it, fails. Split, it gives its parts to be read at once.
class DamagedSource : public TextEncoding::ByteSource
{
public:
    // `from`, `to` and `failAt` are all offsets in the whole file, also for a source that is only
    // a part of it. That lets each part compare its own place with the sector without translating
    // anything.
    DamagedSource(std::shared_ptr<const QByteArray> bytes, qsizetype from, qsizetype to, qsizetype failAt, bool splits)
        : m_bytes(std::move(bytes)), m_from(from), m_at(from), m_to(to), m_failAt(failAt), m_splits(splits)
    {
    }
    qsizetype read(char *buffer, qsizetype capacity) override
    {
        if (m_at >= m_to)
            return 0;
        // The first comparison is needed as well as the second: before the sector `m_at -
        // m_failAt` is negative and so below kSector too. With failAt at the largest qsizetype,
        // which stands for no damage, the difference alone would make every read fail.
        if (m_at >= m_failAt && m_at - m_failAt < kSector)
            return -1;
        // A read that begins before the sector stops at its edge: at 65,536 with the sector at
        // 102,400 it gives at most 36,864 bytes, and the following read returns -1. Past the
        // sector `capacity` stands in for a bound that no longer applies, so a part that begins
        // there reads normally.
        const qsizetype count = std::min({capacity, m_to - m_at, m_at < m_failAt ? m_failAt - m_at : capacity});
        std::memcpy(buffer, m_bytes->constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    bool rewind() override
    {
        // Back to the start of this source's own range, not of the file; a part must not hand out
        // bytes that belong to the part before it.
        m_at = m_from;
        return true;
    }
    qsizetype size() override { return m_to - m_from; }
    std::unique_ptr<TextEncoding::ByteSource> part(qsizetype from, qsizetype to) override
    {
        // A null part tells the reader that the source cannot be split, which leaves it one
        // reading from start to end. The tests use this to get both ways of reading from the same
        // class.
        if (!m_splits)
            return nullptr;
        // The arguments count from the start of this source, hence the added m_from: a source that
        // begins at 1000, asked for part 200 to 500, gives file bytes 1200 to 1500. The sector's
        // place is passed on unchanged because it already counts from the start of the file.
        return std::make_unique<DamagedSource>(m_bytes, m_from + from, m_from + to, m_failAt, true);
    }

private:
    static constexpr qsizetype kSector = 4096;
    // Shared by the source and its parts, so that several megabytes are not copied for each part
    // and the bytes live as long as the last part that reads them.
    std::shared_ptr<const QByteArray> m_bytes;
    const qsizetype m_from;
    qsizetype m_at;
    const qsizetype m_to;
    const qsizetype m_failAt;
    const bool m_splits;
};

// Gathers what a reading delivers into one QString, whichever of the two forms it arrives in, so
// that a test can compare text without caring how the decoder split it into runs.
class StringSink : public TextEncoding::TextSink
{
public:
    // Text delivered before a restart belongs to an attempt that was given up. It has to go, or it
    // would stand in front of the text of the next attempt.
    void restart() override
    {
        text.clear();
        ++restarts;
    }
    void windows1252(const char *bytes, qsizetype length) override
    {
        // Bytes from 0x80 to 0x9F differ between Windows-1252 and Latin-1, so each byte goes
        // through the code page's own table: 0x80 must become U+20AC, not U+0080.
        for (qsizetype i = 0; i < length; ++i)
            text += QChar(Windows1252::toUnicode(uchar(bytes[i])));
        windows1252Units += length;
    }
    void utf16(const char16_t *units, qsizetype length) override { text += QStringView(units, length); }
    QString text;
    qsizetype windows1252Units = 0;
    int restarts = 0;
};

// A sink whose text may be read in parts at once, each into a follower of its own.
class PartedSink : public StringSink, public TextEncoding::SplitSink
{
public:
    std::unique_ptr<TextEncoding::TextSink> sinkForNextPart(qsizetype, TextEncoding::SpareCore) override
    {
        // Counted on the sink the reading was started with. A count above zero is the test's proof
        // that the file really was read in parts.
        ++followers;
        return std::make_unique<PartedSink>();
    }
    void appendPart(std::unique_ptr<TextEncoding::TextSink> part) override
    {
        // The cast holds because sinkForNextPart makes nothing but PartedSink. Text is added at
        // the end in the order of the calls, so the result is right only if the parts come back in
        // file order.
        text += static_cast<const PartedSink &>(*part).text;
    }
    int followers = 0;
};

// A sink with memory for `quota` units of text a part: past that, what it is handed cannot be kept
// and it throws as an allocation that failed does. Its parts are read on threads of their own.
class StarvedSink : public TextEncoding::TextSink, public TextEncoding::SplitSink
{
public:
    // `quota` is this sink's own allowance and `partQuota` the one its followers get. Setting one
    // of them low and the other without bound chooses which part's reading runs out.
    StarvedSink(qsizetype quota, qsizetype partQuota) : m_quota(quota), m_partQuota(partQuota) {}
    // The text of an abandoned attempt no longer takes memory, so its units are not charged to the
    // next one.
    void restart() override { m_used = 0; }
    void windows1252(const char *, qsizetype length) override { use(length); }
    void utf16(const char16_t *, qsizetype length) override { use(length); }
    std::unique_ptr<TextEncoding::TextSink> sinkForNextPart(qsizetype, TextEncoding::SpareCore) override
    {
        ++parts;
        return std::make_unique<StarvedSink>(m_partQuota, m_partQuota);
    }
    // Nothing is joined, since no text was kept: these sinks only count units, and the test looks
    // at the status and at the number of parts.
    void appendPart(std::unique_ptr<TextEncoding::TextSink>) override {}
    int parts = 0;

private:
    void use(qsizetype length)
    {
        // The new length is counted before the test, so a run that lands exactly on the quota is
        // still accepted and the first unit beyond it throws.
        m_used += length;
        if (m_used > m_quota)
            throw std::bad_alloc();
    }
    const qsizetype m_quota;
    const qsizetype m_partQuota;
    qsizetype m_used = 0;
};

} // namespace

// Most tests here pass whole byte arrays to decode and encode; those on pieces, limits, parts and
// memory call read directly with the sources and sinks above. Qt Test runs each private slot as a
// test and first calls the slot with the same name plus _data, if there is one, to fill its rows.
// QFETCH finds a column by its name, so names and types must agree between the two.
class TestEncoding : public QObject
{
    Q_OBJECT

private slots:
    void detection_data();
    void detection();
    void decoding_data();
    void decoding();
    void roundTrip_data();
    void roundTrip();
    void forcedEncodingRefusesInvalidBytes_data();
    void forcedEncodingRefusesInvalidBytes();
    void charactersAnEncodingLacks_data();
    void charactersAnEncodingLacks();
    void piecesCutAnywhere_data();
    void piecesCutAnywhere();
    void runsCutInsideAPair();
    void limit();
    void partsReadAsOneReading_data();
    void partsReadAsOneReading();
    void memoryThatCannotBeHadIsTold_data();
    void memoryThatCannotBeHadIsTold();
    void plainRunsAgreeWithTheSlowRule();
    void utf8AgreesWithQtsDecoder();
    void gate_data();
    void gate();
};

// The rows settle which evidence wins. A byte order mark counts only if the rest of the file is
// valid in that encoding; without a mark, valid multi-byte sequences show UTF-8, and plain ASCII
// needs a declaration in a meta tag. Whatever fails these is Windows-1252, in which every byte is
// a character.
void TestEncoding::detection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::newRow("empty") << QByteArray() << Encoding::Windows1252;
    QTest::newRow("UTF-8 mark alone") << QByteArray("\xEF\xBB\xBF") << Encoding::Utf8Bom;
    QTest::newRow("UTF-16 LE mark alone") << QByteArray("\xFF\xFE") << Encoding::Utf16LE;
    QTest::newRow("UTF-16 BE mark alone") << QByteArray("\xFE\xFF") << Encoding::Utf16BE;
    // The length is given because the literal holds NULs: without it QByteArray would stop at the
    // first one and keep three bytes of the six.
    QTest::newRow("UTF-16 LE, its NULs") << QByteArray("\xFF\xFE<\0p\0", 6) << Encoding::Utf16LE;
    // Five bytes cannot be whole 16-bit units, so the mark is overruled and its two bytes become
    // ordinary characters of the text.
    QTest::newRow("UTF-16 of odd length") << QByteArray("\xFF\xFE<p>") << Encoding::Windows1252;
    const QString page = QStringLiteral("<p>a\u00e7\u00e3o</p>\r\n<p>\u00ea</p>");
    // encode writes the two-byte mark for this encoding and sliced(2) takes it off, leaving only
    // the pattern of NULs beside Latin letters to tell the byte order.
    QTest::newRow("UTF-16 LE without a mark") << TextEncoding::encode(Encoding::Utf16LE, page).sliced(2)
                                              << Encoding::Utf16LENoMark;
    QTest::newRow("UTF-16 BE without a mark") << TextEncoding::encode(Encoding::Utf16BE, page).sliced(2)
                                              << Encoding::Utf16BENoMark;
    QTest::newRow("UTF-16 LE without a mark, 16 bytes") << QByteArray("<\0p\0>\0o\0k\0<\0/\0p\0", 16)
                                                        << Encoding::Utf16LENoMark;
    // E7 opens a three-byte sequence that never comes. The whole file then turns Windows-1252,
    // mark included: its three bytes are kept as three characters, or writing the file again would
    // lose them.
    QTest::newRow("UTF-8 mark, then invalid") << QByteArray("\xEF\xBB\xBF\xE7") << Encoding::Windows1252;
    QTest::newRow("multi-byte sequence") << QByteArray("a\xC3\xA7\xC3\xA3o") << Encoding::Utf8;
    QTest::newRow("four-byte sequence") << QByteArray("\xF0\x9F\x98\x80") << Encoding::Utf8;
    QTest::newRow("plain ASCII") << QByteArray("<p>ok</p>") << Encoding::Windows1252;
    QTest::newRow("Windows-1252 letters") << QByteArray("a\xE7\xE3o") << Encoding::Windows1252;
    QTest::newRow("ASCII, meta charset") << QByteArray("<meta charset=\"utf-8\"><p>ok") << Encoding::Utf8;
    QTest::newRow("ASCII, meta charset, other case and quotes")
        << QByteArray("<META CharSet='UTF-8'>") << Encoding::Utf8;
    QTest::newRow("ASCII, meta charset without quotes") << QByteArray("<meta charset=utf-8>") << Encoding::Utf8;
    QTest::newRow("ASCII, Content-Type")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">") << Encoding::Utf8;
    QTest::newRow("ASCII, another charset")
        << QByteArray("<meta charset=\"iso-8859-1\">") << Encoding::Windows1252;
    QTest::newRow("ASCII, charset outside a meta tag") << QByteArray("<p>charset=utf-8</p>") << Encoding::Windows1252;
    // The name has to end after "utf-8"; a comparison of the first five characters alone would
    // accept this one.
    QTest::newRow("ASCII, charset utf-80") << QByteArray("<meta charset=utf-80>") << Encoding::Windows1252;
    // The tag is 22 bytes long, so this one runs to byte 1041, beyond the place where the ignored
    // one of the next row begins. What decides is therefore where a declaration starts, not where
    // it ends.
    QTest::newRow("declaration at byte 1,020") << at(1020, "<meta charset=\"utf-8\">") << Encoding::Utf8;
    QTest::newRow("declaration at byte 1,030") << at(1030, "<meta charset=\"utf-8\">") << Encoding::Windows1252;
    QTest::newRow("declares UTF-8, holds a Windows-1252 byte")
        << QByteArray("<meta charset=\"utf-8\">\xE9") << Encoding::Windows1252;
    // 13,000 valid bytes and then one that occurs nowhere in UTF-8. A decision taken from the head
    // of the file would be wrong here; the last byte still has to be able to change it.
    QTest::newRow("valid page, one invalid byte at its end")
        << QByteArray("<p>a\xC3\xA7\xC3\xA3o</p>").repeated(1000) + "\xFF" << Encoding::Windows1252;
    QTest::newRow("sequence cut at the end") << QByteArray("a\xC3\xA7\xE2\x82") << Encoding::Windows1252;
    // C0 AF and, in the next row, E0 80 AF both spell "/" (U+002F) in more bytes than it needs.
    // UTF-8 forbids that, and a decoder that took them would write back the single byte 2F and so
    // change the file.
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << Encoding::Windows1252;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << Encoding::Windows1252;
    // These bytes would be U+D800, half of a surrogate pair, which UTF-8 may not encode. The row
    // after it would be U+110000, one past the last code point.
    QTest::newRow("surrogate in UTF-8") << QByteArray("\xED\xA0\x80") << Encoding::Windows1252;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << Encoding::Windows1252;
    QTest::newRow("lone continuation byte") << QByteArray("a\x80") << Encoding::Windows1252;
}

void TestEncoding::detection()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    const std::optional<TextEncoding::Decoded> decoded = TextEncoding::decode(bytes);
    // QVERIFY returns from the test when it fails, so the optional is not dereferenced while
    // empty.
    QVERIFY(decoded);
    QCOMPARE(decoded->encoding, encoding);
    // Whatever it was read as, writing it again in that encoding gives back every byte.
    QCOMPARE(TextEncoding::encode(decoded->encoding, decoded->text), bytes);
}

// nulPosition counts bytes of the file from 1, with 0 for no NUL, and the text ends before the
// NUL. Any mark counts among the bytes, and breaks of every kind come out as CR LF.
void TestEncoding::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("nulPosition");
    // CR LF is one break, but LF followed by CR is two, which is why "d" and "e" end up with an
    // empty line between them.
    QTest::newRow("Windows-1252, every break") << QByteArray("a\r\nb\rc\nd\n\re") << QStringLiteral("a\r\nb\r\nc\r\nd\r\n\r\ne") << qsizetype(0);
    QTest::newRow("Windows-1252, high row") << QByteArray("\x80\x81\x9F") << QStringLiteral("\u20ac\u0081\u0178") << qsizetype(0);
    QTest::newRow("Windows-1252, NUL") << QByteArray("ab\0c", 4) << QStringLiteral("ab") << qsizetype(3);
    QTest::newRow("UTF-8") << QByteArray("a\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80\n") << QStringLiteral("a\u00e7\u20ac\U0001F600\r\n") << qsizetype(0);
    // Long ASCII runs are read eight bytes at a time: control bytes and sequences at every offset.
    QTest::newRow("UTF-8, long runs") << QByteArray("abcdefgh\tijklmnopq\x1frstuvwxyz\x7f" "0123456789\nABCDEFG\xC3\xA7HIJKLMNO\xE2\x82\xACP\r")
                                      << QStringLiteral("abcdefgh\tijklmnopq\x1frstuvwxyz\x7f" "0123456789\r\nABCDEFG\u00e7HIJKLMNO\u20acP\r\n") << qsizetype(0);
    QTest::newRow("UTF-8 mark is no text") << QByteArray("\xEF\xBB\xBF<p>") << QStringLiteral("<p>") << qsizetype(0);
    // The NUL is at offset 2, so its position is 3 although only one character comes before it:
    // bytes are counted, not characters.
    QTest::newRow("UTF-8, NUL") << QByteArray("\xC3\xA7\0x", 4) << QStringLiteral("\u00e7") << qsizetype(3);
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE" "a\0\x16\x04\n\0\x3D\xD8\0\xDE", 12) << QStringLiteral("a\u0416\r\n\U0001F600") << qsizetype(0);
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0a\x04\x16\0\r\0\n", 10) << QStringLiteral("a\u0416\r\n") << qsizetype(0);
    QTest::newRow("UTF-16 BE, lone CR") << QByteArray("\xFE\xFF\0\r\0b", 6) << QStringLiteral("\r\nb") << qsizetype(0);
    QTest::newRow("UTF-16, lone surrogate kept") << QByteArray("\xFF\xFE\x3D\xD8" "a\0", 6) << QString(QChar(0xD83D)) + QLatin1Char('a') << qsizetype(0);
    // Two bytes of mark and two of "a" put the zero unit at offset 4, reported as 5. The "b" after
    // it is not part of the text.
    QTest::newRow("UTF-16, U+0000") << QByteArray("\xFF\xFE" "a\0\0\0b\0", 8) << QStringLiteral("a") << qsizetype(5);
}

void TestEncoding::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(qsizetype, nulPosition);
    const std::optional<TextEncoding::Decoded> decoded = TextEncoding::decode(bytes);
    QVERIFY(decoded);
    QCOMPARE(decoded->text, text);
    QCOMPARE(decoded->nulPosition, nulPosition);
}

void TestEncoding::roundTrip_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    const QString any = QStringLiteral("<p>a\u00e7\u00e3o \u20ac\u0081 \u015f \u4e2d \U0001F600</p>\r\n\u00ff");
    for (const Encoding encoding : TextEncoding::kAll) {
        // Windows-1252 is left out because it has no byte for some of these characters: they would
        // be written as numeric references and would not come back as the same text.
        if (encoding != Encoding::Windows1252)
            QTest::addRow("%s, any text", qPrintable(TextEncoding::name(encoding))) << encoding << any;
        // Bytes 81, 8D, 8F, 90 and 9D have no printable character in the code page and stand for
        // the control characters of the same number. They must survive the trip like any letter.
        QTest::addRow("%s, Windows-1252 text", qPrintable(TextEncoding::name(encoding)))
            << encoding << QStringLiteral("a\u00e7\u20ac\u0081\u008d\u008f\u0090\u009d\u0178\r\n");
        QTest::addRow("%s, empty", qPrintable(TextEncoding::name(encoding))) << encoding << QString();
    }
}

void TestEncoding::roundTrip()
{
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    const QByteArray bytes = TextEncoding::encode(encoding, text);
    // For an encoding without a mark this compares with an empty array, which every array starts
    // with, so the check holds there without a special case.
    QVERIFY(bytes.startsWith(TextEncoding::byteOrderMark(encoding)));
    const std::optional<TextEncoding::Decoded> forced = TextEncoding::decode(bytes, encoding);
    QVERIFY(forced);
    QCOMPARE(forced->text, text);
    // UTF-16 without a mark is found only from a head of Latin letters (see detection).
    if (TextEncoding::isUtf16(encoding) && TextEncoding::byteOrderMark(encoding).isEmpty())
        return;
    // Found again on its own; UTF-8 without a mark shows itself only by a multi-byte sequence.
    const std::optional<TextEncoding::Decoded> found = TextEncoding::decode(bytes);
    QVERIFY(found);
    QCOMPARE(found->text, text);
    // Empty UTF-8 text without a mark is written as no bytes at all, and an empty file is read as
    // Windows-1252. With a mark even empty text leaves the mark to be recognised by.
    const bool showsItself = encoding != Encoding::Utf8 || !text.isEmpty();
    QCOMPARE(found->encoding, showsItself ? encoding : Encoding::Windows1252);
}

// An encoding named by the caller is not a hint: if the bytes do not fit it, decode returns
// nothing instead of falling back to Windows-1252 as detection does.
void TestEncoding::forcedEncodingRefusesInvalidBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Windows-1252 bytes as UTF-8") << QByteArray("a\xE7\xE3o") << Encoding::Utf8 << false;
    QTest::newRow("Windows-1252 bytes as UTF-8 with mark") << QByteArray("a\xE7") << Encoding::Utf8Bom << false;
    QTest::newRow("odd length as UTF-16") << QByteArray("abc") << Encoding::Utf16LE << false;
    // Windows-1252 gives every byte a character, so it cannot refuse any input, even bytes that
    // would be valid UTF-8.
    QTest::newRow("anything as Windows-1252") << QByteArray("\xC3\xA7\xFF\xFE") << Encoding::Windows1252 << true;
    QTest::newRow("UTF-8 as UTF-8") << QByteArray("\xC3\xA7") << Encoding::Utf8 << true;
    QTest::newRow("even length as UTF-16 BE") << QByteArray("ab") << Encoding::Utf16BE << true;
}

void TestEncoding::forcedEncodingRefusesInvalidBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(bool, valid);
    const std::optional<TextEncoding::Decoded> decoded = TextEncoding::decode(bytes, encoding);
    QCOMPARE(decoded.has_value(), valid);
    if (valid)
        QCOMPARE(decoded->encoding, encoding);
}

void TestEncoding::charactersAnEncodingLacks_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The references are decimal: U+015F is 351 and U+1F600 is 128512. The surrogate pair gives
    // one reference for the character, not one for each half.
    QTest::newRow("Windows-1252, outside the code page") << Encoding::Windows1252 << QStringLiteral("a\u015f\U0001F600")
                                                          << QByteArray("a&#351;&#128512;");
    // Byte 80 is the euro sign in this code page. Writing U+0080 as that byte would turn it into
    // another character on the next reading, so it is written as a reference.
    QTest::newRow("Windows-1252, C1 control it lacks") << Encoding::Windows1252 << QStringLiteral("\u0080")
                                                        << QByteArray("&#128;");
    // UTF-8 has no form for half a pair, so D83D is written as its number, 55357. UTF-16 can hold
    // it as a plain unit, as the next row shows.
    QTest::newRow("UTF-8, lone surrogate") << Encoding::Utf8 << QString(QChar(0xD83D)) + QLatin1Char('x')
                                           << QByteArray("&#55357;x");
    QTest::newRow("UTF-16 keeps a lone surrogate") << Encoding::Utf16BE << QString(QChar(0xDE00))
                                                   << QByteArray("\xFE\xFF\xDE\x00", 4);
}

void TestEncoding::charactersAnEncodingLacks()
{
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(TextEncoding::encode(encoding, text), bytes);
}

void TestEncoding::piecesCutAnywhere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    // Holds sequences of two, three and four bytes and a CR LF, and ends in a lone CR. A decoder
    // cannot know what that CR is until the source says there is nothing more, and then it must
    // still deliver the break.
    const QByteArray utf8 = "\xEF\xBB\xBF<p>\xC3\xA7\xE2\x82\xAC\xF0\x9F\x98\x80\r\n\xC3\xA3\r";
    for (const qsizetype step : {1, 2, 3, 5}) {
        QTest::addRow("UTF-8, pieces of %lld", qlonglong(step)) << utf8 << Encoding::Utf8Bom;
        // Pieces of one byte cut inside units, pieces of two cut the surrogate pair between its
        // halves, and odd sizes do both at changing places.
        QTest::addRow("UTF-16 BE, pieces of %lld", qlonglong(step))
            << QByteArray("\xFE\xFF\0a\xD8\x3D\xDE\0\0\r\0\n\x04\x16", 14) << Encoding::Utf16BE;
        QTest::addRow("Windows-1252, pieces of %lld", qlonglong(step)) << QByteArray("a\r\nb\r\rc\xE7") << Encoding::Windows1252;
    }
}

void TestEncoding::piecesCutAnywhere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    // The same bytes read in one go are the reference, so the loop below asks only whether cutting
    // them changes anything. The limit of 1000 units is far above these texts and plays no part.
    const std::optional<TextEncoding::Decoded> whole = TextEncoding::decode(bytes);
    QVERIFY(whole);
    for (const qsizetype step : {1, 2, 3, 5}) {
        TrickleSource source(bytes, step);
        StringSink sink;
        const TextEncoding::ReadResult result = TextEncoding::read(source, sink, {}, 1000);
        QCOMPARE(result.status, TextEncoding::ReadStatus::Ok);
        QCOMPARE(result.encoding, encoding);
        QCOMPARE(sink.text, whole->text);
    }
}

void TestEncoding::runsCutInsideAPair()
{
    // A store may hold the two halves of a pair in two runs; the encoder joins them.
    const QString text = QStringLiteral("a\U0001F600b");
    // QString::utf16 returns unsigned short pointers, hence the cast. The pointer reads the
    // string's own memory, so `text` has to stay alive and unchanged while it is used.
    const auto *units = reinterpret_cast<const char16_t *>(text.utf16());
    for (const Encoding encoding : TextEncoding::kAll) {
        QByteArray bytes;
        TextEncoding::Encoder encoder(encoding, [&bytes](QByteArrayView piece) {
            bytes.append(piece);
            return true;
        });
        encoder.windows1252("a", 1);
        // units + 1 is the high half and units + 2 the low one. The encoder must hold the first
        // back until the next call: in Windows-1252 the result is then a&#128512;b, and not two
        // references for two lone halves.
        encoder.utf16(units + 1, 1);
        encoder.utf16(units + 2, 1);
        encoder.windows1252("b", 1);
        // finish comes before the comparison, since up to then the encoder may still hold
        // something back.
        QVERIFY(encoder.finish());
        QCOMPARE(bytes, TextEncoding::encode(encoding, text));
    }
}

void TestEncoding::limit()
{
    // The limit counts units of text: a character outside the basic plane is two.
    for (const qsizetype limit : {4, 5}) {
        // Eight bytes become five units: two for the emoji, one for U+00E7 and two for CR LF. A
        // limit of 5 is met exactly and accepted, and 4 is too small, so the limit itself is still
        // allowed.
        TrickleSource source("\xF0\x9F\x98\x80\xC3\xA7\r\n", 64);
        StringSink sink;
        const TextEncoding::ReadResult result = TextEncoding::read(source, sink, {}, limit);
        QCOMPARE(result.status, limit >= 5 ? TextEncoding::ReadStatus::Ok : TextEncoding::ReadStatus::TooLarge);
    }
}

Q_DECLARE_METATYPE(TextEncoding::ReadStatus)

// A large file is read in parts at once; the answer is the one reading it from start to end gives:
// where the limit is passed before the byte that cannot be read, the text is too large, and a read
// error after the end of the text (a NUL) is no error.
void TestEncoding::partsReadAsOneReading_data()
{
    using TextEncoding::ReadStatus;
    constexpr qsizetype kMiB = 1024 * 1024;
    // Used in two columns: as failAt it puts the damage beyond any file, as a limit it can never
    // be passed.
    constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("failAt"); // where the damaged sector starts
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<ReadStatus>("status");
    // Every break CR LF: a unit of text a byte.
    const QByteArray windows1252 = QByteArray("<p>a\xe7\xe3o \xe9 p\xe1gina de texto</p>\r\n").repeated(9 * kMiB / 27);
    // Each line is 26 bytes but 22 units, as four letters take two bytes each. Here an offset in
    // the file and a length of text are different numbers, which the Windows-1252 page cannot
    // show.
    const QByteArray utf8 = QByteArray("<p>a\xc3\xa7\xc3\xa3o \xc3\xa9 p\xc3\xa1gina</p>\r\n").repeated(9 * kMiB / 26);
    const qsizetype size = windows1252.size();
    // Half a mebibyte before the end of roughly ten. It relies on the last part being longer than
    // that.
    const qsizetype lateByte = size - kMiB / 2; // in the last part, however many there are
    QTest::newRow("read whole") << windows1252 << kNone << kNone << ReadStatus::Ok;
    QTest::newRow("fails in the first part") << windows1252 << qsizetype(100 * 1024) << kNone << ReadStatus::ReadError;
    QTest::newRow("fails in the last part") << windows1252 << lateByte << kNone << ReadStatus::ReadError;
    QTest::newRow("limit passed in the first part, fails in the last")
        << windows1252 << lateByte << kMiB / 2 << ReadStatus::TooLarge;
    QTest::newRow("limit passed in a middle part, fails in the last")
        << windows1252 << lateByte << 7 * kMiB / 2 << ReadStatus::TooLarge;
    // At one unit a byte the text passes the limit 1000 bytes before the sector, so the limit
    // comes first. In the next row only `lateByte` units can be read before the failure, 1000
    // short of the limit, and the read error is the answer.
    QTest::newRow("limit passed in the last part just before it fails")
        << windows1252 << lateByte << lateByte - 1000 << ReadStatus::TooLarge;
    QTest::newRow("limit passed in the last part just after it fails")
        << windows1252 << lateByte << lateByte + 1000 << ReadStatus::ReadError;
    // The text ends at the NUL half a mebibyte in, so one reading never gets as far as the damage.
    // Read in parts, a later part may meet it, and that failure has to be dropped.
    QByteArray nulEarly = windows1252;
    nulEarly[kMiB / 2] = '\0';
    QTest::newRow("NUL in the first part, fails in the last") << nulEarly << lateByte << kNone << ReadStatus::Ok;
    QTest::newRow("UTF-8, limit passed in the first part, fails in the last")
        << utf8 << utf8.size() - kMiB / 2 << kMiB / 2 << ReadStatus::TooLarge;
    QTest::newRow("UTF-8, fails in the last part")
        << utf8 << utf8.size() - kMiB / 2 << kNone << ReadStatus::ReadError;
}

void TestEncoding::partsReadAsOneReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, failAt);
    QFETCH(qsizetype, limit);
    QFETCH(TextEncoding::ReadStatus, status);
    const auto shared = std::make_shared<const QByteArray>(bytes);
    // The source that does not split is checked against the row first. Its result then serves as
    // the reference for the reading in parts, down to the encoding and the position of the NUL.
    DamagedSource whole(shared, 0, bytes.size(), failAt, false);
    StringSink oneSink;
    const TextEncoding::ReadResult one = TextEncoding::read(whole, oneSink, {}, limit);
    QCOMPARE(one.status, status);

    DamagedSource split(shared, 0, bytes.size(), failAt, true);
    PartedSink partedSink;
    const TextEncoding::ReadResult parted = TextEncoding::read(split, partedSink, {}, limit);
    // Without this the test would also pass if the file were read in one go both times, and would
    // prove nothing.
    QVERIFY2(partedSink.followers > 0, "the file was not read in parts");
    QCOMPARE(parted.status, one.status);
    QCOMPARE(parted.encoding, one.encoding);
    QCOMPARE(parted.nulPosition, one.nulPosition);
    // Only a successful reading promises a text. After an error or a passed limit the two sinks
    // may have got different amounts, so their contents are not compared.
    if (one.status == TextEncoding::ReadStatus::Ok)
        QVERIFY(partedSink.text == oneSink.text);
}

void TestEncoding::memoryThatCannotBeHadIsTold_data()
{
    constexpr qsizetype kMiB = 1024 * 1024;
    constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("split"); // whether the source gives its parts to be read at once
    QTest::addColumn<qsizetype>("quota");
    QTest::addColumn<qsizetype>("partQuota");
    const QByteArray windows1252 = QByteArray("<p>a\xe7\xe3o \xe9 p\xe1gina de texto</p>\r\n").repeated(9 * kMiB / 27);
    const QByteArray utf8 = QByteArray("<p>\xd0\xb0\xd0\xb1\xd1\x86 \xd0\xb4\xd0\xb5</p>\r\n").repeated(9 * kMiB / 22);
    // The first sink has no bound and its followers one mebi-unit each, so the exception is thrown
    // while a later part is being read. The next row turns this round.
    QTest::newRow("Windows-1252, on the parts' threads") << windows1252 << true << kNone << kMiB;
    QTest::newRow("Windows-1252, on the first part's") << windows1252 << true << kMiB << kNone;
    QTest::newRow("Windows-1252, read in one") << windows1252 << false << kMiB << kNone;
    QTest::newRow("UTF-8, on the parts' threads") << utf8 << true << kNone << kMiB;
    QTest::newRow("UTF-8, read in one") << utf8 << false << kMiB << kNone;
    // Six bytes are three units, so the file holds 3,145,728 units against a quota of 1,048,576
    // and must run out.
    QTest::newRow("UTF-16, read in one") << QByteArray("\xff\xfe") + QByteArray("<\0p\0>\0", 6).repeated(kMiB) << false
                                         << kMiB << kNone;
}

void TestEncoding::memoryThatCannotBeHadIsTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, split);
    QFETCH(qsizetype, quota);
    QFETCH(qsizetype, partQuota);
    const auto shared = std::make_shared<const QByteArray>(bytes);
    // The damage lies beyond the end of any file, so a status other than Ok can come only from the
    // sink's quota.
    DamagedSource source(shared, 0, bytes.size(), std::numeric_limits<qsizetype>::max(), split);
    StarvedSink sink(quota, partQuota);
    // Not the end of the program: a reading status like any other.
    const TextEncoding::ReadResult result = TextEncoding::read(source, sink, {}, std::numeric_limits<qsizetype>::max());
    QCOMPARE(result.status, TextEncoding::ReadStatus::OutOfMemory);
    // Shows that the row went the way its name says: followers were asked for when the source can
    // be split, and none when it cannot.
    QCOMPARE(sink.parts > 0, split);
}

void TestEncoding::gate_data()
{
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("admitted");
    // admit gives the text as it would be after saving in this encoding and reading again as
    // characters: the letter stays, the emoji becomes its reference and the lone LF a CR LF.
    QTest::newRow("Windows-1252") << Encoding::Windows1252 << QStringLiteral("\u00e9\U0001F600\n") << QStringLiteral("\u00e9&#128512;\r\n");
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf8Bom, Encoding::Utf16LE, Encoding::Utf16BE}) {
        QTest::addRow("%s", qPrintable(TextEncoding::name(encoding)))
            << encoding << QStringLiteral("\u00e9\U0001F600\r\u015f") << QStringLiteral("\u00e9\U0001F600\r\n\u015f");
    }
}

void TestEncoding::gate()
{
    QFETCH(Encoding, encoding);
    QFETCH(QString, text);
    QFETCH(QString, admitted);
    QCOMPARE(TextEncoding::admit(encoding, text), admitted);
}

// The run a decoder takes as it stands, found sixty-four bytes at a time, against the rule byte by
// byte: random bytes where breaks, NULs and high bytes fall at every place of a block.
void TestEncoding::plainRunsAgreeWithTheSlowRule()
{
    const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\r', '\n', '\0', char(0xc3), char(0xe9)};
    // A fixed seed repeats the same sequence on each run, so the round number in a failure message
    // is enough to get back to its data.
    QRandomGenerator rng(7);
    for (int round = 0; round < 20000; ++round) {
        // Up to 299 bytes, which is several blocks of 64 and a remainder. The array starts
        // uninitialized, and the loop below writes each byte, the LF of a pair included.
        QByteArray data(int(rng.bounded(300)), Qt::Uninitialized);
        // Mostly CR LF pairs and letters, so that runs get long.
        for (qsizetype i = 0; i < data.size(); ++i) {
            // Every third round draws only from the alphabet, giving short runs. In the others 45
            // picks of 60 are a plain letter and 5 a CR LF, so runs cross blocks.
            const int pick = int(rng.bounded(round % 3 == 0 ? 10 : 60));
            data[i] = pick < 10 ? alphabet[pick] : pick < 55 ? 'x' : '\r';
            // A CR picked for the last byte has no room for its LF and stays alone, which gives
            // the case of a break cut off by the end of the data.
            if (data[i] == '\r' && pick >= 55 && i + 1 < data.size())
                data[++i] = '\n';
        }
        // The start may be any byte, even the LF of a pair; the run is then empty and its end
        // equals `from`. The test for empty data is there because a position below size 0 does not
        // exist.
        const qsizetype from = data.isEmpty() ? 0 : qsizetype(rng.bounded(qint64(data.size())));
        const bool highBytes = rng.bounded(2) == 0;
        std::vector<qsizetype> crs;
        const qsizetype end = LineBreaks::plainRunEnd(data.constData(), from, data.size(), highBytes,
                                                      [&crs](qsizetype at) { crs.push_back(at); });
        std::vector<qsizetype> slowCrs;
        qsizetype slowEnd = from;
        for (; slowEnd < data.size(); ++slowEnd) {
            const uchar byte = uchar(data[slowEnd]);
            // An LF seen here has no CR before it within the run, because the branch below steps
            // over the LF of each pair. It needs converting and so ends the run, as a NUL does,
            // and a high byte where those are not allowed.
            if (byte == 0 || (!highBytes && byte >= 0x80) || byte == '\n')
                break;
            if (byte == '\r') {
                // A CR without its LF, or at the end of the data where the next byte is unknown,
                // ends the run before itself.
                if (slowEnd + 1 >= data.size() || data[slowEnd + 1] != '\n')
                    break;
                // Notes the CR and moves to its LF, which the loop's own step then passes. For
                // "a\r\nb\n" from 0 this records 1 and stops at the lone LF, so the end is 4.
                slowCrs.push_back(slowEnd++);
            }
        }
        QVERIFY2(end == slowEnd && crs == slowCrs,
                 qPrintable(QStringLiteral("round %1: from %2, end %3 instead of %4, %5 CRs instead of %6")
                                .arg(round).arg(from).arg(end).arg(slowEnd).arg(crs.size()).arg(slowCrs.size())));
    }
}

// UTF-8 decoded eight bytes at a time where the text is ASCII and two-byte sequences, against Qt's
// decoder: random pages of such text with every other kind of byte among it, at every offset of a
// step (a lead as the eighth byte of one, a continuation as the first, overlong and C1 pairs).
void TestEncoding::utf8AgreesWithQtsDecoder()
{
    // The last token is built from a count and a character, since a literal "\0" would be taken as
    // an empty string.
    const QByteArray tokens[] = {"a", "b", " ", "<p>", "\xD0\xB6", "\xD1\x8F", "\xC3\xA7", "\xC3\xA3", "\xC2\xA0",
                                 "\xDF\xBF", "\xC2\x80", "\xC2\x9F", "\xE2\x80\x94", "\xF0\x9F\x98\x80", "\t",
                                 "\r\n", "\n", "\x7F", "\xC0\x80", "\xC1\xBF", "\x80", "\xD0", QByteArray(1, '\0')};
    // Counts the tokens up to and including 7F and must follow any change to the list: a valid one
    // added at the end would come up only rarely, an invalid one among the first would spoil
    // nearly every page.
    const int commonTokens = 18; // the rest make the page invalid or end it
    QRandomGenerator rng(11);
    // Stateless makes each page stand alone: a lead byte at the end is an error of that page, not
    // something kept for the next call.
    QStringDecoder qt(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int count = int(rng.bounded(120));
        // Three rounds in four are valid throughout. In the fourth, one pick in twenty is drawn
        // from the whole list, so that a bad byte mostly comes after a good stretch of text.
        const bool rare = round % 4 == 0;
        for (int i = 0; i < count; ++i)
            bytes += tokens[rng.bounded(rare && rng.bounded(20) == 0 ? int(std::size(tokens)) : commonTokens)];
        // Our decoder ends the text at the first NUL, so Qt's is given only what lies before it;
        // otherwise the two would be judged on different input.
        const QByteArray text = bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0'));
        // Assigning to a QString is what runs the conversion, so hasError has an answer for this
        // page only after this line.
        const QString expected = qt(text);
        const std::optional<TextEncoding::Decoded> decoded = TextEncoding::decode(bytes, Encoding::Utf8);
        const QByteArray context = "round " + QByteArray::number(round) + ": " + bytes.toHex();
        // Both must accept the page or both refuse it. The message holds the page in hex, since
        // its bytes may not be printable.
        QVERIFY2(decoded.has_value() == !qt.hasError(), context.constData());
        if (decoded)
            QVERIFY2(decoded->text == LineBreaks::toCrLf(expected), context.constData());
        // Clears the error of this round; left set, it would make the following pages look invalid
        // too.
        qt.resetState();
    }
}

QTEST_APPLESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
