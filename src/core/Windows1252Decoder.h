#pragma once
// Windows-1252 bytes into text: every byte is its own, so only a NUL and a break other than CR LF
// stop a run, and runs that are text as they stand may go into the sink without a copy.

#include "core/Decoder.h"

namespace TextEncoding {

class Windows1252Decoder final : public Decoder
{
public:
    Windows1252Decoder(TextSink &sink, qsizetype limit);

    // Whether the sink takes text without a copy (see InPlaceSink): the two calls below then may.
    [[nodiscard]] InPlaceSink *inPlaceSink() const { return m_inPlace; }

    // Bytes read straight into the sink's reading room (at `room`): the sink takes the first ones
    // that are text as they stand; returns how many, the rest being left to take().
    qsizetype takeFromRoom(const char *room, qsizetype length);

    // Bytes that stay where they lie: the sink keeps the first ones that are text as they stand
    // where they are; returns how many, the rest being left to take().
    qsizetype keepInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper);

private:
    void decode(const char *data, qsizetype length, qsizetype fileOffset) override;
    [[nodiscard]] bool cutShort() const override { return false; }

    InPlaceSink *const m_inPlace;
};

} // namespace TextEncoding
