/*
 * Pairs bytes into units for the break counter and the writer until a zero unit ends the text; an
 * odd byte waits in m_first for the next call.
 */
#include "core/Utf16Decoder.h"

namespace TextEncoding {

Utf16Decoder::Utf16Decoder(Utf16::ByteOrder order, TextSink &sink, qsizetype limit)
    : Decoder(sink, limit, false), m_order(order)
{
}

void Utf16Decoder::decode(const char *data, qsizetype length, qsizetype fileOffset)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (!m_haveFirst) {
            m_first = uchar(data[i]);
            m_haveFirst = true;
            continue;
        }
        m_haveFirst = false;
        const char16_t unit = Utf16::unit(m_first, uchar(data[i]), m_order);
        if (unit == 0) {
            // Offset of the unit's first byte: fileOffset - 1 when the piece before held it.
            end(fileOffset + i - 1);
            return;
        }
        m_breaks.unit(unit);
        m_out.unit(unit);
    }
}

} // namespace TextEncoding
