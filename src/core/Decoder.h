#pragma once
// Decodes the bytes of one encoding piece by piece into a sink, through a RunWriter.

#include "core/RunWriter.h"
#include "core/TextEncoding.h"
#include "core/TextSink.h"

#include "codec/BreakStyle.h"

#include <memory>

namespace TextEncoding {

class Decoder
{
public:
    virtual ~Decoder() = default;
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    // Decodes the next `length` bytes, which start at `fileOffset` in the file; false once the text
    // has ended (a NUL), the limit is passed or the bytes are not valid.
    bool take(const char *data, qsizetype length, qsizetype fileOffset)
    {
        if (m_ended)
            return false;
        decode(data, length, fileOffset);
        if (m_countsBytes) // the bytes up to a NUL that ended the text
            m_breaks.bytes(data, m_ended ? m_nulPosition - 1 - fileOffset : length);
        return more();
    }

    // At the end of the bytes: an unfinished sequence makes them invalid.
    void finish()
    {
        if (!m_ended && cutShort())
            m_invalid = true;
        m_out.flush();
    }

    [[nodiscard]] bool more() const { return !m_ended && !m_invalid && !m_out.tooLarge(); }
    [[nodiscard]] bool ended() const { return m_ended; }
    [[nodiscard]] bool invalid() const { return m_invalid; }
    [[nodiscard]] bool tooLarge() const { return m_out.tooLarge(); }
    // Units decoded so far.
    [[nodiscard]] qsizetype count() const { return m_out.count(); }
    // Where the NUL that ended the text stands in the file, from 1; 0 when there was none.
    [[nodiscard]] qsizetype nulPosition() const { return m_nulPosition; }
    // Whether a sequence of more than one byte was decoded (UTF-8).
    [[nodiscard]] bool sawMultiByte() const { return m_multiByte; }
    // The breaks of each kind in the bytes of the text so far, as the file has them.
    [[nodiscard]] LineBreaks::Counts breaks() const { return m_breaks.counts(); }

protected:
    // `countsBytes`: take() counts the breaks of the bytes (a byte encoding); else decode() does.
    Decoder(TextSink &sink, qsizetype limit, bool countsBytes) : m_out(sink, limit), m_countsBytes(countsBytes) {}

    virtual void decode(const char *data, qsizetype length, qsizetype fileOffset) = 0;
    // Whether the bytes so far end inside a sequence or unit.
    [[nodiscard]] virtual bool cutShort() const = 0;

    // The text ends at the NUL at `position` in the file.
    void end(qsizetype position)
    {
        m_ended = true;
        m_nulPosition = position + 1;
    }

    RunWriter m_out;
    LineBreaks::Counter m_breaks;
    bool m_invalid = false;
    bool m_multiByte = false;

private:
    const bool m_countsBytes;
    bool m_ended = false;
    qsizetype m_nulPosition = 0;
};

// The decoder of `encoding` (UTF-8 with or without its mark alike) writing into `sink`.
[[nodiscard]] std::unique_ptr<Decoder> makeDecoder(Encoding encoding, TextSink &sink, qsizetype limit);

} // namespace TextEncoding
