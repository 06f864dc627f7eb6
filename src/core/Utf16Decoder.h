#pragma once
// UTF-16 bytes in either order into text; any unit is taken, a lone surrogate too, so that every
// file comes back as it was.

#include "core/Decoder.h"

#include "codec/Utf16.h"

namespace TextEncoding {

class Utf16Decoder final : public Decoder
{
public:
    Utf16Decoder(Utf16::ByteOrder order, TextSink &sink, qsizetype limit);

private:
    void decode(const char *data, qsizetype length, qsizetype fileOffset) override;
    [[nodiscard]] bool cutShort() const override { return m_haveFirst; }

    const Utf16::ByteOrder m_order;
    // The first byte of a unit that a piece ended after.
    bool m_haveFirst = false;
    uchar m_first = 0;
};

} // namespace TextEncoding
