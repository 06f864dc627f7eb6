#pragma once
// Collects decoded units as runs of the two kinds a sink takes (Windows-1252 bytes, UTF-16), breaks
// made CR LF, and counts them against the limit.

#include "core/TextEncoding.h"
#include "core/TextSink.h"

#include "codec/LineBreaks.h"
#include "codec/Windows1252.h"

#include <QChar>

#include <cstring>
#include <memory>

namespace TextEncoding {

class RunWriter
{
public:
    RunWriter(TextSink &sink, qsizetype limit)
        : m_sink(sink), m_limit(limit), m_bytes(new char[size_t(kReadPiece)]), m_units(new char16_t[size_t(kReadPiece)])
    {
    }

    [[nodiscard]] TextSink &sink() { return m_sink; }

    void unit(char16_t unit)
    {
        switch (LineBreaks::stepOf(unit, m_afterCr)) {
        case LineBreaks::BreakStep::Drop: return;
        case LineBreaks::BreakStep::CrLf:
            byte('\r');
            byte('\n');
            return;
        case LineBreaks::BreakStep::Keep: break;
        }
        // Once a run is UTF-16 it takes every unit until it is handed on: text in another script
        // mixes with ASCII (blanks, tags) at every word, and the store keeps what fits in a byte anyway.
        if (m_wide && m_used < kReadPiece) {
            m_units[size_t(m_used++)] = unit;
            ++m_count;
            return;
        }
        const int code = unit < 0x80 ? unit : Windows1252::toByte(unit);
        if (code >= 0 && !QChar::isSurrogate(unit))
            byte(char(code));
        else
            wideUnit(unit);
    }

    // Windows-1252 bytes that hold no NUL and no break but CR LF: text as they stand.
    void plain(const char *bytes, qsizetype length)
    {
        m_afterCr = false;
        if (m_wide && m_used + length <= kReadPiece) {
            for (qsizetype i = 0; i < length; ++i)
                m_units[size_t(m_used + i)] = Windows1252::toUnicode(uchar(bytes[i]));
            m_used += length;
            m_count += length;
            return;
        }
        m_count += length;
        if (m_wide)
            flush();
        // A long run goes to the sink as it is, without a copy here.
        if (length >= kReadPiece / 4) {
            flush();
            m_sink.windows1252(bytes, length);
            return;
        }
        if (m_used + length > kReadPiece)
            flush();
        std::memcpy(m_bytes.get() + m_used, bytes, size_t(length));
        m_used += length;
    }

    // Nothing held back: bytes may go to the sink ahead of anything this writer still has.
    [[nodiscard]] bool idle() const { return m_used == 0 && !m_afterCr; }
    // The last unit was a CR whose LF may still come.
    [[nodiscard]] bool awaitsLf() const { return m_afterCr; }
    // Text the sink took by a way of its own (see InPlaceSink), counted against the limit.
    void countTaken(qsizetype length) { m_count += length; }

    void flush()
    {
        if (m_used > 0)
            m_wide ? m_sink.utf16(m_units.get(), m_used) : m_sink.windows1252(m_bytes.get(), m_used);
        m_used = 0;
        m_wide = false;
    }

    [[nodiscard]] bool tooLarge() const { return m_count > m_limit; }
    [[nodiscard]] qsizetype count() const { return m_count; }
    // Whether the run is UTF-16 and has room for `length` more units; a full one is handed on and
    // the next run starts as bytes again.
    [[nodiscard]] bool wideWithRoom(qsizetype length) const { return m_wide && m_used + length <= kReadPiece; }

    // Room for `length` Windows-1252 bytes or UTF-16 units written straight in, then committed (at
    // most `length` of them; `length` at most a piece). What comes before was no CR whose LF is awaited.
    char *byteSpace(qsizetype length)
    {
        if (m_wide || m_used + length > kReadPiece)
            flush();
        return m_bytes.get() + m_used;
    }
    char16_t *wideSpace(qsizetype length)
    {
        if (!wideWithRoom(length)) {
            flush();
            m_wide = true;
        }
        return m_units.get() + m_used;
    }
    void commit(qsizetype length)
    {
        if (length > 0)
            m_afterCr = false;
        m_used += length;
        m_count += length;
    }

private:
    void byte(char byte)
    {
        if (m_wide && m_used < kReadPiece) {
            m_units[size_t(m_used++)] = Windows1252::toUnicode(uchar(byte));
            ++m_count;
            return;
        }
        if (m_wide || m_used == kReadPiece)
            flush();
        m_bytes[size_t(m_used++)] = byte;
        ++m_count;
    }

    void wideUnit(char16_t unit)
    {
        if (!m_wide || m_used == kReadPiece) {
            flush();
            m_wide = true;
        }
        m_units[size_t(m_used++)] = unit;
        ++m_count;
    }

    TextSink &m_sink;
    const qsizetype m_limit;
    // One run at a time is held: Windows-1252 bytes, or UTF-16 units while m_wide.
    // Left unwritten until used: a large file has a writer a part, each made on its part's thread.
    std::unique_ptr<char[]> m_bytes;
    std::unique_ptr<char16_t[]> m_units;
    qsizetype m_used = 0;
    bool m_wide = false;
    bool m_afterCr = false;
    qsizetype m_count = 0;
};

} // namespace TextEncoding
