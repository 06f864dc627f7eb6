// Detection as a function of a file's head alone: which encoding a file is read in first, and what
// valid UTF-8 is kept as.

#include "core/EncodingDetection.h"

#include <QTest>

using TextEncoding::DamagedUtf8;
using TextEncoding::Encoding;
using TextEncoding::Utf8Survey;
// Columns of test data hold their values by metatype, so both types are declared here, at global
// scope and ahead of their first use in a column.
Q_DECLARE_METATYPE(TextEncoding::Encoding)
Q_DECLARE_METATYPE(std::optional<TextEncoding::Encoding>)

namespace {

// A file size below the large one. Sizes are passed as plain numbers, so no row has to build a
// file of that length.
constexpr qsizetype kSmall = 1000;
// The smallest size that counts as large; the row using one byte less shows that the boundary
// itself is included.
constexpr qsizetype kLarge = TextEncoding::kPartedText;

} // namespace

// Each test function feeds one table of byte strings to the detection functions, with no file or
// window involved. The tables follow the decision in its order: a first guess from head and size,
// the mark to skip, then what text that proved to be valid UTF-8 is kept as, or whether invalid
// text is UTF-8 with some damage. The last two ask what a page, or a set of pages, shows about its
// encoding.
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
    void declaredLabel_data();
    void declaredLabel();
    void damagedUtf8_data();
    void damagedUtf8();
    void damagedUtf8InPieces_data();
    void damagedUtf8InPieces();
    void encodingShownBy_data();
    void encodingShownBy();
    void encodingMostShown_data();
    void encodingMostShown();
};

void TestEncodingDetection::firstGuess_data()
{
    // The head is only the beginning of the file, while the size is that of the whole file; many
    // rows give a size far beyond the head's length.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<Encoding>("encoding");
    // With no bytes at all the guess is UTF-8.
    QTest::newRow("empty") << QByteArray() << qsizetype(0) << Encoding::Utf8;
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF<p>") << kSmall << Encoding::Utf8Bom;
    // A mark settles the encoding: the invalid FF after it does not turn a large file into
    // Windows-1252.
    QTest::newRow("UTF-8 mark, large, then invalid") << QByteArray("\xEF\xBB\xBF\xFF") << kLarge << Encoding::Utf8Bom;
    QTest::newRow("UTF-16 LE mark") << QByteArray("\xFF\xFE<\0", 4) << kSmall << Encoding::Utf16LE;
    QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\0<", 4) << kLarge << Encoding::Utf16BE;
    // Eight units, each a character up to U+00FF with a zero high byte. The length is explicit
    // because the literal is full of NULs.
    const QByteArray latinLE("<\0p\0>\0a\0\xE7\0\xE3\0o\0<\0", 16);
    QByteArray latinBE = latinLE;
    // Moves every byte along by one: a zero goes in front and the last zero is dropped, so 3C 00
    // 70 00 becomes 00 3C 00 70 and the length stays 16.
    latinBE.prepend('\0').chop(1);
    QTest::newRow("UTF-16 LE without a mark") << latinLE << qsizetype(16) << Encoding::Utf16LENoMark;
    QTest::newRow("UTF-16 BE without a mark") << latinBE << kLarge << Encoding::Utf16BENoMark;
    // The same head, but a file of 17 bytes can't consist of two-byte units.
    QTest::newRow("UTF-16 without a mark, odd size") << latinLE << qsizetype(17) << Encoding::Utf8;
    // Seven units are too few to go by; the eight of the rows above are enough.
    QTest::newRow("UTF-16 without a mark, too short") << latinLE.first(14) << qsizetype(14) << Encoding::Utf8;
    // AC 20 is U+20AC in little-endian order. Its high byte is not zero, and one such unit is
    // enough to give up the guess of UTF-16 without a mark.
    QTest::newRow("UTF-16 LE, a unit past U+00FF") << latinLE + QByteArray("\xAC\x20", 2) << kSmall << Encoding::Utf8;
    QTest::newRow("UTF-16 LE, a NUL unit") << latinLE + QByteArray("\0\0", 2) << kSmall << Encoding::Utf8;
    // The head has 17 bytes but the file 1,000. Its last byte is half a unit cut by the head's end
    // and is ignored: only the file's own size has to be even.
    QTest::newRow("UTF-16 LE, an odd byte at the head's end") << latinLE + "x" << kSmall << Encoding::Utf16LENoMark;
    QTest::newRow("half a mark") << QByteArray("\xEF\xBB<p>") << kSmall << Encoding::Utf8;
    QTest::newRow("ASCII, small") << QByteArray("<p>ok</p>") << kSmall << Encoding::Utf8;
    QTest::newRow("ASCII, large") << QByteArray("<p>ok</p>") << kLarge << Encoding::Utf8;
    // This row and the two after it use the same invalid bytes, so the size alone decides. A small
    // file is still tried as UTF-8 first; from kLarge on, an invalid head means Windows-1252.
    QTest::newRow("Windows-1252 letter, small") << QByteArray("a\xE7\xE3o") << kSmall << Encoding::Utf8;
    QTest::newRow("Windows-1252 letter, large") << QByteArray("a\xE7\xE3o") << kLarge << Encoding::Windows1252;
    QTest::newRow("just under the large size") << QByteArray("a\xE7\xE3o") << kLarge - 1 << Encoding::Utf8;
    QTest::newRow("UTF-8 letters, large") << QByteArray("a\xC3\xA7\xC3\xA3o") << kLarge << Encoding::Utf8;
    // E2 82 begins a three-byte sequence whose last byte may lie beyond the head, so it does not
    // count as invalid.
    QTest::newRow("sequence cut at the head's end") << QByteArray("abc\xE2\x82") << kLarge << Encoding::Utf8;
    QTest::newRow("four-byte sequence cut") << QByteArray("abc\xF0\x9F\x98") << kLarge << Encoding::Utf8;
    // C0 AF would decode to 2F, a slash, which has a one-byte form; UTF-8 forbids the longer one.
    // The next row does the same in three bytes.
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << kLarge << Encoding::Windows1252;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << kLarge << Encoding::Windows1252;
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 may not hold.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << kLarge << Encoding::Windows1252;
    // F4 90 80 80 would decode to U+110000, one past the last code point.
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << kLarge << Encoding::Windows1252;
    QTest::newRow("lead without continuation") << QByteArray("\xC3(") << kLarge << Encoding::Windows1252;
    QTest::newRow("continuation alone") << QByteArray("a\x80") << kLarge << Encoding::Windows1252;
    // The text ends at its NUL: what follows is no part of it.
    QTest::newRow("invalid after the NUL") << QByteArray("ab\0\xFF", 4) << kLarge << Encoding::Utf8;
    QTest::newRow("invalid before the NUL") << QByteArray("a\xFF\0", 3) << kLarge << Encoding::Windows1252;
    // Unlike a sequence cut by the head's end, one cut by the NUL can't be completed by later
    // bytes, so it is invalid.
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
    // In Windows-1252 the three bytes are ordinary characters, so they stay in the text.
    QTest::newRow("Windows-1252 never skips") << Encoding::Windows1252 << QByteArray("\xEF\xBB\xBF") << qsizetype(0);
    // The mark is skipped even when the encoding given is the one without a mark.
    QTest::newRow("UTF-8 with its mark") << Encoding::Utf8 << QByteArray("\xEF\xBB\xBFx") << qsizetype(3);
    // The length comes from the bytes and not from the encoding's name: with no mark there, no
    // text is cut off.
    QTest::newRow("UTF-8 with a mark forced, none there") << Encoding::Utf8Bom << QByteArray("x") << qsizetype(0);
    QTest::newRow("UTF-16 LE") << Encoding::Utf16LE << QByteArray("\xFF\xFEx\0", 4) << qsizetype(2);
    // Only the mark of the byte order given is skipped.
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
    // Puts the text after `offset` blanks, to place a tag at an exact byte.
    const auto at = [](qsizetype offset, const char *text) { return QByteArray(offset, ' ') + text; };
    QTest::addColumn<QByteArray>("head");
    // Whether the text has sequences of several bytes. Plain ASCII is the same in both encodings,
    // so there a declaration in the head decides, and without one the answer is Windows-1252.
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
    // The label is compared as a whole, so one that merely begins with utf-8 is not taken.
    QTest::newRow("utf-80") << QByteArray("<meta charset=utf-80>") << false << Encoding::Windows1252;
    // Only the tag's start has to lie within the first 1,024 bytes; here nearly all of the tag
    // comes after them. One byte further, in the next row, it is not seen.
    QTest::newRow("starts at byte 1,023") << at(1023, "<meta charset=\"utf-8\">") << false << Encoding::Utf8;
    QTest::newRow("starts at byte 1,024") << at(1024, "<meta charset=\"utf-8\">") << false << Encoding::Windows1252;
    // Read as a browser reads the head before parsing it.
    QTest::newRow("inside a comment") << QByteArray("<!-- <meta charset=\"utf-8\"> -->") << false << Encoding::Windows1252;
    QTest::newRow("after a comment") << QByteArray("<!-- x --><meta charset=\"utf-8\">") << false << Encoding::Utf8;
    // The two dashes of the opening also serve for the closing, so the comment is already over at
    // the first greater-than sign.
    QTest::newRow("after an empty comment <!-->")
        << QByteArray("<!--><meta charset=\"utf-8\">") << false << Encoding::Utf8;
    // Only two dashes directly followed by a greater-than sign end a comment. This one therefore
    // runs to the end and hides the tag.
    QTest::newRow("comment not closed by --!>")
        << QByteArray("<!-- --!><meta charset=\"utf-8\">") << false << Encoding::Windows1252;
    // The first declaration with a known label wins. The next row shows that an unknown label does
    // not use up that place.
    QTest::newRow("ISO-8859-1 first")
        << QByteArray("<meta charset=\"iso-8859-1\"><meta charset=\"utf-8\">") << false << Encoding::Windows1252;
    QTest::newRow("unknown label passed over")
        << QByteArray("<meta charset=\"utf-80\"><meta charset=\"utf-8\">") << false << Encoding::Utf8;
    // A content attribute counts only beside an http-equiv of Content-Type; this row and the next
    // two each lack that.
    QTest::newRow("in a description")
        << QByteArray("<meta name=\"description\" content=\"charset=utf-8\">") << false << Encoding::Windows1252;
    QTest::newRow("in a refresh address")
        << QByteArray("<meta http-equiv=\"refresh\" content=\"0; url=/a?charset=utf-8\">") << false
        << Encoding::Windows1252;
    QTest::newRow("content without http-equiv")
        << QByteArray("<meta content=\"text/html; charset=utf-8\">") << false << Encoding::Windows1252;
    // Attributes are judged once the whole tag is read, so their order does not matter, nor does
    // letter case.
    QTest::newRow("http-equiv after content")
        << QByteArray("<meta content='text/html;charset=UTF-8' HTTP-EQUIV=content-type>") << false << Encoding::Utf8;
    QTest::newRow("quoted in content")
        << QByteArray("<meta http-equiv=\"Content-Type\" content='text/html; charset=\"utf8\"'>") << false
        << Encoding::Utf8;
    // The word stands inside a quoted value, so it is no attribute of its own although a blank
    // comes before it.
    QTest::newRow("charset= in an attribute's value")
        << QByteArray("<meta name=\"x charset=utf-8\">") << false << Encoding::Windows1252;
    // Other tags are read attribute by attribute too: a quoted value hides both the tag in it and
    // its greater-than sign. Unquoted, as in the next row, that sign ends the tag.
    QTest::newRow("in another tag's attribute")
        << QByteArray("<a title='<meta charset=utf-8>'>") << false << Encoding::Windows1252;
    QTest::newRow("after an unquoted > in a tag")
        << QByteArray("<a title=x><meta charset=utf-8>") << false << Encoding::Utf8;
    // Such a construct runs to the first greater-than sign, which here is the one of the meta tag,
    // so the declaration is swallowed. The doctype and the malformed end tag below behave alike.
    QTest::newRow("inside a processing instruction")
        << QByteArray("<?php <meta charset=utf-8> ?>") << false << Encoding::Windows1252;
    QTest::newRow("inside a doctype") << QByteArray("<!DOCTYPE <meta charset=utf-8>") << false << Encoding::Windows1252;
    QTest::newRow("in a bogus end tag") << QByteArray("</ <meta charset=utf-8>") << false << Encoding::Windows1252;
    QTest::newRow("after a doctype")
        << QByteArray("<!DOCTYPE html><?xml?><meta charset=utf-8>") << false << Encoding::Utf8;
    // The tag's name must end after "meta", at a blank or, as in the next row, at a slash.
    QTest::newRow("metadata is no meta") << QByteArray("<metadata charset=utf-8>") << false << Encoding::Windows1252;
    QTest::newRow("meta/ starts its attributes") << QByteArray("<meta/charset=utf-8>") << false << Encoding::Utf8;
    // Within one tag the first of two equal attributes counts, so latin1 stands and utf-8 is
    // ignored.
    QTest::newRow("repeated charset, the first counts")
        << QByteArray("<meta charset=latin1 charset=utf-8>") << false << Encoding::Windows1252;
    QTest::newRow("blanks around the label")
        << QByteArray("<meta charset=\" \tUTF-8\n\">") << false << Encoding::Utf8;
    // A declaration readable as single bytes can't stand in a UTF-16 text, so the label is taken
    // to mean UTF-8.
    QTest::newRow("UTF-16 declared means UTF-8") << QByteArray("<meta charset=utf-16le>") << false << Encoding::Utf8;
}

void TestEncodingDetection::declaredLabel_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<Encoding>("encoding");
    // The label is also the row's name. The two UTF-16 labels at the end belong here because a
    // declared UTF-16 is read as UTF-8.
    for (const char *label : {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8",
                              "x-unicode20utf8", "UTF-16", "unicodeFFFE"})
        QTest::newRow(label) << QByteArray(label) << Encoding::Utf8;
    // Names of ASCII and of ISO-8859-1 are taken as Windows-1252 too. Mixed case is included on
    // purpose, since labels are compared without regard to it.
    for (const char *label : {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "IBM819", "iso-8859-1",
                              "iso-ir-100", "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1",
                              "us-ascii", "windows-1252", "x-cp1252"})
        QTest::newRow(label) << QByteArray(label) << Encoding::Windows1252;
}

void TestEncodingDetection::declaredLabel()
{
    // Each label in a Content-Type's content, the first of two declarations: a label not taken for
    // one would let the second, of the other encoding, win.
    QFETCH(QByteArray, label);
    QFETCH(Encoding, encoding);
    // The second declaration matters most for the Windows-1252 labels: that is also the answer
    // when nothing is declared, so without a rival an unknown label would pass unnoticed.
    const QByteArray other = encoding == Encoding::Utf8 ? "windows-1252" : "utf-8";
    // The blanks around the label test that it is trimmed in this form as well.
    const QByteArray head = "<meta http-equiv=Content-Type content=\"text/html; charset= " + label
                            + " \"><meta charset=" + other + ">";
    QCOMPARE(TextEncoding::validUtf8KeptAs(head, false), encoding);
}

void TestEncodingDetection::validUtf8KeptAs()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, multiByte);
    QFETCH(Encoding, encoding);
    QCOMPARE(TextEncoding::validUtf8KeptAs(head, multiByte), encoding);
}

namespace {

// `count` UTF-8 letters (two bytes each) between words.
QByteArray utf8Letters(int count)
{
    // Each round adds three bytes holding one sequence, so `count` is the number of sequences and
    // the length is three times that.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "a\xC3\xA7";
    return bytes;
}

} // namespace

void TestEncodingDetection::damagedUtf8_data()
{
    // Whether the bytes look like UTF-8 spoilt by a few, and then how many are invalid and where the
    // first is: line, column and place in the text read in Windows-1252 (every break CR LF).
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("looksLikeUtf8");
    QTest::addColumn<qsizetype>("invalid");
    QTest::addColumn<qsizetype>("line");
    QTest::addColumn<qsizetype>("column");
    // Counted from 0, while line and column count from 1. A lone CR or LF adds two characters to
    // the position: in the row with each kind of break, the invalid byte is at offset 443 of the
    // bytes but at 445 in the text.
    QTest::addColumn<qsizetype>("position");
    // 435 bytes on a single line, so an invalid byte right after them is at column 436 and
    // position 435.
    const QByteArray many = utf8Letters(145);
    // Nothing is invalid, so there is no damage to report. In rows expecting false the last three
    // columns are not compared.
    QTest::newRow("valid UTF-8") << many << false << qsizetype(0) << qsizetype(0) << qsizetype(0) << qsizetype(0);
    QTest::newRow("ASCII") << QByteArray("<p>ok</p>") << false << qsizetype(0) << qsizetype(0) << qsizetype(0)
                           << qsizetype(0);
    QTest::newRow("one Windows-1252 letter among 145 UTF-8 ones")
        << many + "\r\nn\xE3o" + many << true << qsizetype(1) << qsizetype(2) << qsizetype(2) << qsizetype(438);
    // Five letters, and none of them forms a sequence with its neighbour. The last literal is
    // split because "c" is a hex digit and would join the escape.
    QTest::newRow("Windows-1252 text") << QByteArray("a\xE7\xE3o n\xE3o \xE9 f\xE1" "cil") << false << qsizetype(5)
                                       << qsizetype(0) << qsizetype(0) << qsizetype(0);
    QTest::newRow("Windows-1252 letters with a few UTF-8 ones")
        << utf8Letters(3) + "\xE7\xE3o" << false << qsizetype(2) << qsizetype(0) << qsizetype(0) << qsizetype(0);
    // Four valid sequences are needed for each invalid byte: eight are enough for two. The next
    // row has seven and is refused, though its count of invalid bytes is still reported.
    QTest::newRow("just enough sequences for each invalid byte")
        << utf8Letters(8) + "\xE9 \xE9" << true << qsizetype(2) << qsizetype(1) << qsizetype(25) << qsizetype(24);
    QTest::newRow("one sequence short of that")
        << utf8Letters(7) + "\xE9 \xE9" << false << qsizetype(2) << qsizetype(0) << qsizetype(0) << qsizetype(0);
    // A cut sequence is invalid in every byte it has; the byte that cuts it is read again.
    QTest::newRow("three-byte sequence cut by ASCII")
        << many + "\xE2\x82x" << true << qsizetype(2) << qsizetype(1) << qsizetype(436) << qsizetype(435);
    QTest::newRow("sequence cut at the end") << many + "\xF0\x9F\x98" << true << qsizetype(3) << qsizetype(1)
                                             << qsizetype(436) << qsizetype(435);
    // The first C3 is invalid, but the second is read again as a lead and makes a valid letter
    // with A7, so just one byte counts.
    QTest::newRow("lead cut by another lead") << many + "\xC3\xC3\xA7" << true << qsizetype(1) << qsizetype(1)
                                              << qsizetype(436) << qsizetype(435);
    QTest::newRow("overlong form") << many + "\xC0\xAF" << true << qsizetype(2) << qsizetype(1) << qsizetype(436)
                                   << qsizetype(435);
    QTest::newRow("surrogate") << many + "\xED\xA0\x80" << true << qsizetype(3) << qsizetype(1) << qsizetype(436)
                               << qsizetype(435);
    // A sequence counts once whatever its length, and four are just enough for the one invalid
    // byte. The column counts bytes, as Windows-1252 has one character for each: 16 before it make
    // column 17.
    QTest::newRow("four-byte sequences count") << QByteArray("\xF0\x9F\x98\x80").repeated(4) + "\xFF" << true
                                               << qsizetype(1) << qsizetype(1) << qsizetype(17) << qsizetype(16);
    // Each break ends a line: CR LF, a lone CR and a lone LF; in the text each is CR LF.
    QTest::newRow("after each kind of break") << many + "a\r\nb\rc\nd\xFF" << true << qsizetype(1) << qsizetype(4)
                                              << qsizetype(2) << qsizetype(445);
    QTest::newRow("CR LF cut by nothing") << QByteArray("\r\n\r\n") + utf8Letters(4) + "\xFF" << true << qsizetype(1)
                                          << qsizetype(3) << qsizetype(13) << qsizetype(16);
    // The text ends at its first NUL: what follows is no part of it.
    QTest::newRow("invalid after a NUL") << many + QByteArray("\0\xFF", 2) << false << qsizetype(0) << qsizetype(0)
                                         << qsizetype(0) << qsizetype(0);
    // After the first invalid byte, runs of ASCII are passed over eight bytes at a time: up to a
    // sequence, an invalid byte or the NUL, wherever in the run it stands.
    const QByteArray run("<p>texto de uma linha comprida</p>\r\n");
    // The place reported stays that of the first invalid byte, at the very start; the later one
    // only adds to the count.
    QTest::newRow("after the first, a long run, UTF-8 and another") << "\xFF" + run + utf8Letters(8) + run + "x\xFE"
                                                                     << true << qsizetype(2) << qsizetype(1)
                                                                     << qsizetype(1) << qsizetype(0);
    // The NUL comes within a run of ASCII. If the run were passed over without seeing it, the two
    // bytes after it would make the count 3 instead of 1.
    QTest::newRow("after the first, a long run ending at a NUL")
        << "\xFF" + run + utf8Letters(4) + run + "abc" + QByteArray("\0\xFE\xFE", 3) << true << qsizetype(1)
        << qsizetype(1) << qsizetype(1) << qsizetype(0);
    // At four for each invalid byte, 1,200 sequences would do for 300. So while kMostInvalid is
    // below 300, it is the limit on the count that refuses this text and not the proportion.
    QByteArray tooMany = utf8Letters(4 * 300);
    tooMany += QByteArray("\xFF").repeated(Utf8Survey::kMostInvalid + 1);
    QTest::newRow("more invalid bytes than a few") << tooMany << false << Utf8Survey::kMostInvalid + 1 << qsizetype(0)
                                                   << qsizetype(0) << qsizetype(0);
}

void TestEncodingDetection::damagedUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, looksLikeUtf8);
    QFETCH(qsizetype, invalid);
    QFETCH(qsizetype, line);
    QFETCH(qsizetype, column);
    QFETCH(qsizetype, position);
    Utf8Survey survey;
    survey.take(bytes);
    // Ends the text, which settles a sequence still open: only now is it known that no
    // continuation follows and that its bytes are invalid.
    survey.finish();
    // The count is compared for every row, also where the text does not look like UTF-8 and no
    // damage is returned.
    QCOMPARE(survey.invalidBytes(), invalid);
    const std::optional<DamagedUtf8> damage = TextEncoding::damagedUtf8(bytes);
    QCOMPARE(damage.has_value(), looksLikeUtf8);
    if (!damage)
        return;
    QCOMPARE(damage->invalidBytes, invalid);
    QCOMPARE(damage->line, line);
    QCOMPARE(damage->column, column);
    QCOMPARE(damage->position, position);
}

void TestEncodingDetection::damagedUtf8InPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray many = utf8Letters(20);
    // Six invalid bytes in all: E2 82 cut by "x", C3 cut by the next "a", and the three of the
    // sequence cut at the end. The 42 valid sequences are well over the 24 needed.
    QTest::newRow("sequences of each length, a break, invalid bytes")
        << many + "\xE2\x82\xAC\r\n\xF0\x9F\x98\x80\r\xE2\x82x\n\xC3" + many + "\xF0\x9F\x98";
    // With pieces of one byte each CR arrives without its LF, and the pair must still count as one
    // break.
    QTest::newRow("CR LF across a piece's end") << many + "\r\n\r\n\xFF\r\n\xFE";
}

// Pieces of any length, cut inside a sequence or a CR LF, tell what the whole bytes tell.
void TestEncodingDetection::damagedUtf8InPieces()
{
    QFETCH(QByteArray, bytes);
    const std::optional<DamagedUtf8> whole = TextEncoding::damagedUtf8(bytes);
    // Without damage in the whole there would be nothing to compare, so each row must have enough
    // valid sequences.
    QVERIFY(whole);
    // Length 1 cuts every sequence and every CR LF; the other lengths move the cuts to different
    // places. The last piece may be shorter, hence the minimum below.
    for (qsizetype length = 1; length <= 7; ++length) {
        // A survey carries its state from piece to piece, so each length needs a new one.
        Utf8Survey survey;
        for (qsizetype at = 0; at < bytes.size(); at += length)
            survey.take(QByteArrayView(bytes).sliced(at, qMin(length, bytes.size() - at)));
        survey.finish();
        const std::optional<DamagedUtf8> pieces = survey.damage();
        // Names the length of the pieces on failure, since the loop runs within a single data row.
        QVERIFY2(pieces, qPrintable(QString::number(length)));
        QCOMPARE(pieces->invalidBytes, whole->invalidBytes);
        QCOMPARE(pieces->line, whole->line);
        QCOMPARE(pieces->column, whole->column);
        QCOMPARE(pieces->position, whole->position);
    }
}

void TestEncodingDetection::encodingShownBy_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<std::optional<Encoding>>("shown");
    // No answer is a result of its own here: the bytes would read the same in either encoding.
    const std::optional<Encoding> none;
    QTest::newRow("plain ASCII") << QByteArray("<p>ok</p>") << none;
    QTest::newRow("UTF-8 letters") << QByteArray("<p>a\xC3\xA7\xC3\xA3o</p>") << std::optional(Encoding::Utf8);
    QTest::newRow("Windows-1252 letters") << QByteArray("<p>a\xE7\xE3o</p>") << std::optional(Encoding::Windows1252);
    QTest::newRow("a UTF-8 mark") << QByteArray("\xEF\xBB\xBF<p>") << std::optional(Encoding::Utf8Bom);
    // A declaration counts as showing the encoding even when all the bytes are ASCII.
    QTest::newRow("ASCII declaring UTF-8") << QByteArray("<meta charset=utf-8><p>ok") << std::optional(Encoding::Utf8);
    QTest::newRow("ASCII declaring ISO-8859-1") << QByteArray("<meta charset=iso-8859-1>")
                                                << std::optional(Encoding::Windows1252);
    // A lone lead at the end may be a letter cut by the head or an invalid byte, so it shows
    // neither encoding.
    QTest::newRow("a sequence cut at the head's end") << QByteArray("<p>abc\xC3") << none;
    // The letter begins at byte 4,096, just after the part that is looked at, so the page passes
    // for plain ASCII.
    QTest::newRow("a letter past the first 4 KB") << QByteArray(4096, 'a') + "\xC3\xA7" << none;
}

void TestEncodingDetection::encodingShownBy()
{
    QFETCH(QByteArray, head);
    QFETCH(std::optional<Encoding>, shown);
    QCOMPARE(TextEncoding::encodingShownBy(head), shown);
}

void TestEncodingDetection::encodingMostShown_data()
{
    QTest::addColumn<QList<QByteArray>>("heads");
    QTest::addColumn<std::optional<Encoding>>("taken");
    const QByteArray utf8("<p>a\xC3\xA7\xC3\xA3o</p>");
    const QByteArray marked("\xEF\xBB\xBF<p>ok</p>");
    const QByteArray windows1252("<p>a\xE7\xE3o</p>");
    const QByteArray ascii("<p>ok</p>");
    QTest::newRow("no pages") << QList<QByteArray>() << std::optional<Encoding>();
    QTest::newRow("only ASCII pages") << QList<QByteArray>{ascii, ascii} << std::optional<Encoding>();
    // Two pages against one. The ASCII page shows nothing and takes no part in the count.
    QTest::newRow("most UTF-8") << QList<QByteArray>{utf8, ascii, windows1252, utf8} << std::optional(Encoding::Utf8);
    // A page of ASCII has no mark to take: UTF-8 with a mark counts as UTF-8.
    QTest::newRow("marked UTF-8 counts as UTF-8") << QList<QByteArray>{marked, windows1252, utf8}
                                                  << std::optional(Encoding::Utf8);
    QTest::newRow("most Windows-1252") << QList<QByteArray>{windows1252, windows1252, utf8}
                                       << std::optional(Encoding::Windows1252);
    // A tie gives no answer, whichever page comes first.
    QTest::newRow("as many of each") << QList<QByteArray>{windows1252, utf8} << std::optional<Encoding>();
    // The only page shows UTF-16, yet nothing is returned: that encoding is not offered as the one
    // most shown.
    QTest::newRow("UTF-16 is not taken") << QList<QByteArray>{QByteArray("\xFF\xFE<\0p\0", 6)}
                                         << std::optional<Encoding>();
}

void TestEncodingDetection::encodingMostShown()
{
    QFETCH(QList<QByteArray>, heads);
    QFETCH(std::optional<Encoding>, taken);
    QCOMPARE(TextEncoding::encodingMostShown(heads), taken);
}

// The functions work on bytes alone, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestEncodingDetection)
#include "tst_encoding_detection.moc"
