/*
 * Turns runs of Windows-1252 bytes or UTF-16 units into the target encoding's bytes, gathered in a
 * 256 KiB buffer that goes to the write callback when it runs out of room. Runs pass through
 * inStyle when breaks must change, then through windows1252Run or utf16Run, which mostly reach the
 * buffer by put. A CR or high surrogate ending a run is held for the next one, so runs must come
 * in text order and finish must come last. After a failed write m_ok stays false and the callback
 * is not called again.
 */
#include "core/TextEncoder.h"

#include "codec/Utf16.h"
#include "codec/Utf8.h"
#include "codec/Windows1252.h"

#include <cstring>

namespace TextEncoding {

Encoder::Encoder(Encoding encoding, Write write, LineBreaks::Style lineBreaks)
    : m_encoding(encoding), m_write(std::move(write)), m_lineBreaks(lineBreaks),
      m_buffer(kReadPiece / 4, Qt::Uninitialized)
{
    // The mark goes into the empty buffer, so the constructor itself writes nothing out.
    const QByteArray mark = byteOrderMark(encoding);
    if (room(mark.size())) {
        std::memcpy(m_buffer.data() + m_used, mark.constData(), size_t(mark.size()));
        m_used += mark.size();
    }
}

bool Encoder::flush()
{
    if (m_used > 0 && m_ok)
        m_ok = m_write(QByteArrayView(m_buffer.constData(), m_used));
    // Emptied even after a failure: the held bytes are dropped, and m_ok is what remembers the
    // loss.
    m_used = 0;
    return m_ok;
}

bool Encoder::room(qsizetype length)
{
    // Flushing can free no more than the whole buffer, so callers must never ask for more than its
    // size; the largest request is half of it.
    if (m_used + length > m_buffer.size())
        flush();
    return m_ok;
}

bool Encoder::reference(char32_t character)
{
    // The reference is pure ASCII, which every encoding holds, so put cannot come back here. A
    // lone U+D800 in UTF-8 becomes "&#55296;".
    const QByteArray text = "&#" + QByteArray::number(quint32(character)) + ';';
    for (const char byte : text)
        put(char32_t(uchar(byte)));
    return m_ok;
}

bool Encoder::put(char32_t character)
{
    // Four bytes cover the longest case, a four-byte UTF-8 sequence or a surrogate pair.
    if (!room(4))
        return false;
    char *out = m_buffer.data() + m_used;
    switch (m_encoding) {
    case Encoding::Windows1252: {
        const int byte = Windows1252::toByte(character);
        if (byte < 0)
            return reference(character);
        *out = char(byte);
        m_used += 1;
        return true;
    }
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        if (QChar::isSurrogate(character))
            return reference(character);
        m_used += Utf8::encode(character, out);
        return true;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
    case Encoding::Utf16LENoMark:
    case Encoding::Utf16BENoMark: {
        // U+1F600 becomes the units D83D DE00, four bytes; a lone surrogate is kept as its single
        // unit.
        char16_t units[2] = {char16_t(character), 0};
        int count = 1;
        if (character >= 0x10000) {
            units[0] = QChar::highSurrogate(character);
            units[1] = QChar::lowSurrogate(character);
            count = 2;
        }
        const Utf16::ByteOrder order =
            isLittleEndian(m_encoding) ? Utf16::ByteOrder::LittleEndian : Utf16::ByteOrder::BigEndian;
        for (int i = 0; i < count; ++i)
            Utf16::put(units[i], out + 2 * i, order);
        m_used += 2 * count;
        return true;
    }
    }
    return true;
}

bool Encoder::lineBreak()
{
    // A held high surrogate stands before this break in the text, so it must be written first.
    if (m_pendingHigh) {
        put(m_pendingHigh);
        m_pendingHigh = 0;
    }
    if (m_lineBreaks != LineBreaks::Style::Lf)
        put(U'\r');
    if (m_lineBreaks != LineBreaks::Style::Cr)
        put(U'\n');
    return m_ok;
}

// With style Lf, "a\r\nb" gives run("a"), a lone LF, then run("b"). A CR without LF does not move
// `from`, so it stays inside the stretch passed on.
template <typename Unit, typename Run>
bool Encoder::inStyle(const Unit *units, qsizetype length, Run &&run)
{
    qsizetype from = 0;
    // An empty run decides nothing, so the CR stays held across it.
    if (m_pendingCr && length > 0) {
        m_pendingCr = false;
        if (units[0] == Unit('\n')) {
            lineBreak();
            from = 1;
        } else {
            const Unit cr = Unit('\r');
            run(&cr, 1);
        }
    }
    for (qsizetype i = from; i < length && m_ok; ++i) {
        if (units[i] != Unit('\r'))
            continue;
        // Whether an LF follows is not known yet: what precedes the CR is written and the CR
        // waits.
        if (i + 1 == length) {
            run(units + from, i - from);
            m_pendingCr = true;
            return m_ok;
        }
        if (units[i + 1] == Unit('\n')) {
            run(units + from, i - from);
            lineBreak();
            from = i + 2;
            ++i;
        }
    }
    if (from < length && m_ok)
        run(units + from, length - from);
    return m_ok;
}

bool Encoder::windows1252(const char *bytes, qsizetype length)
{
    // CR LF is already the wanted break, so the run needs no scan and no CR is ever held.
    if (m_lineBreaks == LineBreaks::Style::CrLf)
        return windows1252Run(bytes, length);
    return inStyle(bytes, length, [this](const char *run, qsizetype count) { return windows1252Run(run, count); });
}

bool Encoder::utf16(const char16_t *units, qsizetype length)
{
    if (m_lineBreaks == LineBreaks::Style::CrLf)
        return utf16Run(units, length);
    return inStyle(units, length, [this](const char16_t *run, qsizetype count) { return utf16Run(run, count); });
}

bool Encoder::windows1252Run(const char *bytes, qsizetype length)
{
    // A Windows-1252 byte is never a low surrogate, so the held high one has no partner and goes
    // alone.
    if (m_pendingHigh) {
        put(m_pendingHigh);
        m_pendingHigh = 0;
    }
    if (m_encoding == Encoding::Windows1252) {
        // The run is in this encoding already: it is written as it is, a short one (a line) after
        // what is held.
        if (length <= m_buffer.size() / 4) {
            if (room(length) && length > 0) {
                std::memcpy(m_buffer.data() + m_used, bytes, size_t(length));
                m_used += length;
            }
            return m_ok;
        }
        // A run over 64 KiB skips the buffer; what is held must leave first to keep the order.
        flush();
        if (m_ok && length > 0)
            m_ok = m_write(QByteArrayView(bytes, length));
        return m_ok;
    }
    const bool utf8 = m_encoding == Encoding::Utf8 || m_encoding == Encoding::Utf8Bom;
    for (qsizetype i = 0; i < length && m_ok;) {
        if (utf8) {
            qsizetype j = i;
            // ASCII bytes are the same in UTF-8 and are copied whole, in pieces of at most half
            // the buffer so that room can grant them.
            while (j < length && uchar(bytes[j]) < 0x80)
                ++j;
            while (i < j && m_ok) {
                const qsizetype count = qMin(j - i, m_buffer.size() / 2);
                if (room(count)) {
                    std::memcpy(m_buffer.data() + m_used, bytes + i, size_t(count));
                    m_used += count;
                }
                i += count;
            }
            if (i >= length)
                break;
        }
        put(Windows1252::toUnicode(uchar(bytes[i])));
        ++i;
    }
    return m_ok;
}

bool Encoder::utf16Run(const char16_t *units, qsizetype length)
{
    for (qsizetype i = 0; i < length && m_ok; ++i) {
        const char16_t unit = units[i];
        if (m_pendingHigh) {
            const char16_t high = m_pendingHigh;
            m_pendingHigh = 0;
            if (QChar::isLowSurrogate(unit)) {
                put(QChar::surrogateToUcs4(high, unit));
                continue;
            }
            // The unit after an unpaired high surrogate is still handled below, as it may be a
            // high one itself.
            put(high);
        }
        if (QChar::isHighSurrogate(unit))
            m_pendingHigh = unit;
        else
            put(unit);
    }
    return m_ok;
}

bool Encoder::finish()
{
    // The CR goes through utf16Run because a high surrogate may be held too; that one is older and
    // is written before it.
    if (m_pendingCr) {
        m_pendingCr = false;
        const char16_t cr = u'\r';
        utf16Run(&cr, 1);
    }
    if (m_pendingHigh) {
        put(m_pendingHigh);
        m_pendingHigh = 0;
    }
    return flush();
}

QByteArray encode(Encoding encoding, QStringView text, LineBreaks::Style lineBreaks)
{
    QByteArray result;
    Encoder encoder(
        encoding,
        [&result](QByteArrayView bytes) {
            result.append(bytes);
            return true;
        },
        lineBreaks);
    // The results can be ignored, since the callback only appends and returns true.
    encoder.utf16(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    encoder.finish();
    return result;
}

} // namespace TextEncoding
