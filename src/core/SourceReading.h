#pragma once
// One source read from where it stands to its end through a decoder: piece by piece, or where the
// bytes lie already.

#include "core/Decoder.h"
#include "core/TextSink.h"

#include <atomic>

namespace TextEncoding {

// Which part of a source read in parts at once a reading is (0 for the whole source), and the
// first part whose text has stopped (a NUL, or bytes not valid): what follows it is no part of the
// answer, so the later parts stop reading.
struct PartOfReading
{
    int index = 0;
    std::atomic<int> *firstStopped = nullptr;

    [[nodiscard]] bool needless() const { return firstStopped && firstStopped->load(std::memory_order_relaxed) < index; }
    void noteStop(const Decoder &decoder) const;
};

// Whether the source's bytes are read where they lie (Windows-1252 from a mapped file).
[[nodiscard]] bool readsInPlace(const ByteSource &source, Encoding encoding);

// Reads the source from where it stands to its end through `decoder`; false on a read error.
// `offset` is where in the file the source starts, `skip` how many bytes of a mark come first.
[[nodiscard]] bool readThrough(ByteSource &source, Decoder &decoder, qsizetype offset, qsizetype skip,
                               const PartOfReading &part = {});

} // namespace TextEncoding
