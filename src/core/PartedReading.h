#pragma once
// A large file read in parts at once, one a core, each on a thread of its own.

#include "core/TextReading.h"

#include <optional>

namespace TextEncoding {

// Reads a large Windows-1252 or UTF-8 source in parts, each after the first into a sink that then
// follows the one before (see SplitSink); none (nothing read) where the source or the sink cannot be
// split or the source is too small to be worth it. `skip`: the bytes of a mark at the start.
[[nodiscard]] std::optional<ReadingOutcome> readInParts(ByteSource &source, TextSink &sink, Encoding encoding,
                                                        qsizetype skip, qsizetype limit);

} // namespace TextEncoding
