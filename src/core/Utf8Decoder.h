#pragma once
// UTF-8 bytes into text. The common text of a page (ASCII, CR LF, two- and three-byte sequences) goes
// straight into the writer's runs, sixteen ASCII bytes or eight bytes of pairs a step where the
// processor can; the rest, and a sequence cut by a piece's end, one byte at a time.

#include "core/Decoder.h"

#include "codec/Utf8.h"

namespace TextEncoding {

class Utf8Decoder final : public Decoder
{
public:
    Utf8Decoder(TextSink &sink, qsizetype limit);

private:
    void decode(const char *data, qsizetype length, qsizetype fileOffset) override;
    [[nodiscard]] bool cutShort() const override { return m_sequence.pending(); }

    template <typename Out>
    qsizetype decodeCommon(const uchar *bytes, qsizetype i, qsizetype length, Out *out);

    Utf8::Sequence m_sequence; // one that a piece ended in the middle of
};

} // namespace TextEncoding
