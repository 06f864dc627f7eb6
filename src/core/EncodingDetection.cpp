/*
 * Judges which encoding bytes are in by their mark, by zeros in every other byte, by whether they
 * are valid UTF-8 and by what the page declares. firstGuess picks the encoding to try, and
 * validUtf8KeptAs settles text that proved valid. Utf8Survey takes bytes in pieces, carrying a cut
 * sequence from one take() to the next; finish() must follow the last piece if a cut end is to
 * count in damage(). encodingMostShown lets several heads vote.
 */
#include "core/EncodingDetection.h"

#include "codec/Utf8.h"
#include "core/EncodingDeclaration.h"

#include <algorithm>
#include <cstring>

namespace TextEncoding {

std::optional<Encoding> encodingOfMark(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8Bom;
    if (head.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    return std::nullopt;
}

// Only the encoding's own mark counts: for Windows-1252 the result is 0 even where the head starts
// with EF BB BF.
qsizetype markLength(Encoding encoding, QByteArrayView head)
{
    switch (encoding) {
    case Encoding::Windows1252: return 0;
    case Encoding::Utf8:
    case Encoding::Utf8Bom: return head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    case Encoding::Utf16LE: return head.startsWith("\xFF\xFE") ? 2 : 0;
    case Encoding::Utf16BE: return head.startsWith("\xFE\xFF") ? 2 : 0;
    case Encoding::Utf16LENoMark:
    case Encoding::Utf16BENoMark: return 0;
    }
    return 0;
}

bool declaresUtf8(QByteArrayView head)
{
    return declaredEncoding(head.first(qMin(head.size(), kHeadLength)), kDeclarationReach) == Encoding::Utf8;
}

bool headIsNotUtf8(QByteArrayView head)
{
    Utf8::Sequence sequence;
    for (const char c : head) {
        const uchar byte = uchar(c);
        // Asked before the zero test, so a zero within a sequence is judged as part of it; a
        // sequence still pending at the head's end is no error.
        if (sequence.pending()) {
            if (sequence.next(byte) == Utf8::Sequence::Step::Invalid)
                return true;
        } else if (byte == 0) {
            return false;
        } else if (byte >= 0x80 && sequence.start(byte) == Utf8::Sequence::Step::Invalid) {
            return true;
        }
    }
    return false;
}

std::optional<Encoding> unmarkedUtf16(QByteArrayView head, qsizetype size)
{
    // Text of Latin letters has a zero as every other byte and none other; Windows-1252 and UTF-8
    // text has no zero at all.
    const qsizetype length = qMin(head.size(), kHeadLength) & ~qsizetype(1);
    if ((size >= 0 && size % 2 != 0) || length < kUnmarkedUtf16Least)
        return std::nullopt;
    // `zero` is the place of the zero byte in each pair: `A` is 41 00 in little endian (1) and 00
    // 41 in big endian (0). A single pair that breaks the pattern, such as 19 20 for a curly
    // quote, refuses the whole head.
    const auto every = [&](int zero) {
        for (qsizetype i = 0; i < length; i += 2) {
            if (head[i + zero] != 0 || head[i + 1 - zero] == 0)
                return false;
        }
        return true;
    };
    if (every(1))
        return Encoding::Utf16LENoMark;
    if (every(0))
        return Encoding::Utf16BENoMark;
    return std::nullopt;
}

Encoding firstGuess(QByteArrayView head, qsizetype size)
{
    if (const std::optional<Encoding> marked = encodingOfMark(head))
        return *marked;
    if (const std::optional<Encoding> unmarked = unmarkedUtf16(head, size))
        return *unmarked;
    return size >= kPartedText && headIsNotUtf8(head) ? Encoding::Windows1252 : Encoding::Utf8;
}

Encoding validUtf8KeptAs(QByteArrayView head, bool multiByte)
{
    // Valid text without a multi-byte sequence is ASCII, the same bytes in both encodings, so only
    // a declaration makes it UTF-8.
    return multiByte || declaresUtf8(head) ? Encoding::Utf8 : Encoding::Windows1252;
}

void Utf8Survey::take(QByteArrayView piece)
{
    const auto *bytes = reinterpret_cast<const uchar *>(piece.data());
    const qsizetype length = piece.size();
    qsizetype i = 0;
    if (m_carried > 0) {
        // A sequence cut at the last piece's end: at most four bytes decide it.
        std::array<uchar, 8> joined = {};
        const qsizetype added = qMin<qsizetype>(length, 4);
        std::copy(m_carry.begin(), m_carry.begin() + m_carried, joined.begin());
        std::copy(bytes, bytes + added, joined.begin() + m_carried);
        const qsizetype total = m_carried + added;
        qsizetype at = 0;
        while (at < m_carried && !m_ended) {
            qsizetype used = 0;
            step(joined.data() + at, total - at, false, used);
            if (used == 0) { // the whole piece is in `joined`, and still too short
                m_carried = total - at;
                std::copy(joined.begin() + at, joined.begin() + total, m_carry.begin());
                return;
            }
            at += used;
        }
        // With E2 82 carried and AC 41 arriving, the step uses 3 of the 4 joined bytes, so `i` is
        // 3 - 2 = 1 and the piece goes on at 41.
        i = at - m_carried;
        m_carried = 0;
    }
    while (i < length && !m_ended) {
        if (m_found) { // only the counts matter now: ASCII eight bytes a step, to a high byte or a NUL
            constexpr quint64 kHigh = 0x8080808080808080ULL;
            constexpr quint64 kOnes = 0x0101010101010101ULL;
            for (quint64 word = 0; i + 8 <= length; i += 8) {
                std::memcpy(&word, bytes + i, sizeof word);
                // The first test finds a byte of 80 or more, the second a zero: 00 - 01 borrows
                // and sets the high bit, while 61 - 01 = 60 does not. `i` stays at the start of
                // the eight, and the loop below walks to the exact byte.
                if ((word & kHigh) != 0 || ((word - kOnes) & ~word & kHigh) != 0)
                    break;
            }
            while (i < length && bytes[i] >= 0x01 && bytes[i] < 0x80)
                ++i;
            // step() reads its first byte unchecked, so it must not be called with nothing left.
            if (i == length)
                break;
        }
        qsizetype used = 0;
        step(bytes + i, length - i, false, used);
        // The piece ended within a sequence; its bytes, three at most, wait for the next piece.
        if (used == 0) {
            m_carried = length - i;
            std::copy(bytes + i, bytes + length, m_carry.begin());
            return;
        }
        i += used;
    }
}

void Utf8Survey::finish()
{
    qsizetype at = 0;
    while (at < m_carried && !m_ended) {
        qsizetype used = 0;
        step(m_carry.data() + at, m_carried - at, true, used);
        at += used;
    }
    m_carried = 0;
}

// Judges one character or one run of invalid bytes and puts its length in `used`; 0 asks for more
// bytes, which happens only when `final` is false. `available` must be at least 1.
void Utf8Survey::step(const uchar *bytes, qsizetype available, bool final, qsizetype &used)
{
    const uchar lead = bytes[0];
    if (lead == 0) {
        m_ended = true;
        used = available;
        return;
    }
    const int length = Utf8::sequenceLength(lead);
    if (length <= 1) { // ASCII, or a byte that starts no sequence
        if (length == 0)
            invalid(bytes, 1);
        else
            advance(bytes, 1);
        used = 1;
        return;
    }
    for (int k = 1; k < length; ++k) {
        if (k >= available) {
            if (final)
                invalid(bytes, k);
            used = final ? k : 0;
            return;
        }
        const uchar next = bytes[k];
        // The second byte's range depends on the lead. On a mismatch only the `k` bytes before it
        // are invalid, and it is read again as a lead: E2 41 gives one invalid byte, then `A`.
        if (k == 1 ? next < Utf8::secondLow(lead) || next > Utf8::secondHigh(lead) : !Utf8::isContinuation(next)) {
            invalid(bytes, k);
            used = k;
            return;
        }
    }
    ++m_sequences;
    advance(bytes, length);
    used = length;
}

void Utf8Survey::invalid(const uchar *bytes, qsizetype count)
{
    if (!m_found) {
        m_found = true;
        // m_at is frozen from here on, as advance() does nothing once m_found is set.
        m_first = m_at;
    }
    m_invalid += count;
    advance(bytes, count);
}

void Utf8Survey::advance(const uchar *bytes, qsizetype count)
{
    if (m_found)
        return;
    // Columns and positions grow by one for each byte, so C3 A9 counts as two. Over `a`, CR, LF,
    // `b` the position moves by 1 + 2 + 0 + 1 = 4 and the line by one; m_afterCr outlives the
    // call, so a CR LF split between pieces still counts once.
    for (qsizetype i = 0; i < count; ++i) {
        const uchar byte = bytes[i];
        if (byte == '\n' && m_afterCr) {
            m_afterCr = false; // the CR before it made the break already
        } else if (byte == '\r' || byte == '\n') {
            ++m_at.line;
            m_at.column = 1;
            m_at.position += 2; // every break is CR LF in the text
            m_afterCr = byte == '\r';
        } else {
            ++m_at.column;
            ++m_at.position;
            m_afterCr = false;
        }
    }
}

std::optional<DamagedUtf8> Utf8Survey::damage() const
{
    // Many invalid bytes, or few sequences for each, point to another encoding rather than to
    // damage, so nothing is reported.
    if (m_invalid == 0 || m_invalid > kMostInvalid || m_sequences < kSequencesPerInvalid * m_invalid)
        return std::nullopt;
    DamagedUtf8 damage = m_first;
    damage.invalidBytes = m_invalid;
    return damage;
}

std::optional<Encoding> encodingShownBy(QByteArrayView head)
{
    head = head.first(qMin(head.size(), kFolderHeadLength));
    if (const std::optional<Encoding> marked = encodingOfMark(head))
        return marked;
    // The size is passed as unknown, since a clipped head's length says nothing of the file's.
    if (const std::optional<Encoding> unmarked = unmarkedUtf16(head, -1))
        return unmarked;
    // A sequence cut at the head's end is no sign either way.
    Utf8Survey survey;
    survey.take(head);
    if (survey.invalidBytes() > 0)
        return Encoding::Windows1252;
    if (survey.sequences() > 0)
        return Encoding::Utf8;
    return declaredEncoding(head, kDeclarationReach);
}

std::optional<Encoding> encodingMostShown(const QList<QByteArray> &heads)
{
    int utf8 = 0;
    int windows1252 = 0;
    for (const QByteArray &head : heads) {
        const std::optional<Encoding> shown = encodingShownBy(head);
        if (shown == Encoding::Utf8 || shown == Encoding::Utf8Bom)
            ++utf8;
        else if (shown == Encoding::Windows1252)
            ++windows1252;
    }
    // A tie gives no answer, and so does an empty list. Heads that show UTF-16 or nothing have no
    // vote.
    if (utf8 == windows1252)
        return std::nullopt;
    return utf8 > windows1252 ? Encoding::Utf8 : Encoding::Windows1252;
}

std::optional<DamagedUtf8> damagedUtf8(QByteArrayView bytes)
{
    Utf8Survey survey;
    survey.take(bytes);
    survey.finish();
    return survey.damage();
}

} // namespace TextEncoding
