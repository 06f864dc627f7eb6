#include "core/Windows1252Decoder.h"

#include "codec/LineBreaks.h"

namespace TextEncoding {

Windows1252Decoder::Windows1252Decoder(TextSink &sink, qsizetype limit)
    : Decoder(sink, limit, true), m_inPlace(dynamic_cast<InPlaceSink *>(&sink))
{
}

qsizetype Windows1252Decoder::takeFromRoom(const char *room, qsizetype length)
{
    if (!m_inPlace || !m_out.idle())
        return 0;
    const qsizetype taken = m_inPlace->takeFromRoom(length);
    m_out.countTaken(taken);
    m_breaks.bytes(room, taken);
    return taken;
}

qsizetype Windows1252Decoder::keepInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper)
{
    if (!m_inPlace || !more() || m_out.awaitsLf()) // a CR's LF is decoded first
        return 0;
    m_out.flush();
    const qsizetype taken = m_inPlace->keepInPlace(bytes, length, keeper);
    m_out.countTaken(taken);
    m_breaks.bytes(bytes, taken);
    return taken;
}

void Windows1252Decoder::decode(const char *data, qsizetype length, qsizetype fileOffset)
{
    // Most pages are one run from start to end.
    for (qsizetype i = 0; i < length;) {
        const qsizetype end = LineBreaks::plainRunEnd(data, i, length, true);
        if (end > i) {
            m_out.plain(data + i, end - i);
            i = end;
            continue;
        }
        if (data[i] == 0) {
            this->end(fileOffset + i);
            return;
        }
        m_out.unit(char16_t(uchar(data[i++]))); // a break to make CR LF, or a CR whose LF is in the next piece
    }
    m_out.flush();
}

} // namespace TextEncoding
