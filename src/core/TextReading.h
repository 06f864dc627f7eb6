#pragma once
// Reading a document's text: the bytes of a source into a sink, in the encoding forced or else in
// the one the bytes show.

#include "core/EncodingDetection.h"
#include "core/TextEncoding.h"
#include "core/TextSink.h"

#include "codec/BreakStyle.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace TextEncoding {

enum class ReadStatus {
    Ok,
    ReadError,
    TooLarge,    // more units of text than the limit
    Invalid,     // the bytes are not valid in the encoding asked for
    OutOfMemory, // the memory for the text could not be had
};

struct ReadResult
{
    ReadStatus status = ReadStatus::ReadError;
    Encoding encoding = Encoding::Windows1252;
    // Where the character that ends the text (U+0000) stands in the file, counted from 1 at its first
    // byte; 0 when there is none.
    qsizetype nulPosition = 0;
    // What most of the text's breaks are in the file (inside the text every break is CR LF).
    LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf;
    // Where the bytes, read in Windows-1252 when none was forced, look like UTF-8 with a few invalid
    // bytes (see Utf8Survey).
    std::optional<DamagedUtf8> damagedUtf8 = std::nullopt;
    // The encoding the head declares, when the encoding was found (none forced) without a mark.
    std::optional<Encoding> declared = std::nullopt;
    // The text is plain ASCII with no declaration, found so with none forced: it shows no encoding.
    bool undeclaredAscii = false;
};

// How one reading of the whole source in one encoding went.
struct ReadingOutcome
{
    ReadStatus status = ReadStatus::ReadError;
    bool invalid = false;   // the bytes are not valid in the encoding
    bool multiByte = false; // a sequence of more than one byte was read (UTF-8)
    qsizetype nulPosition = 0;
    LineBreaks::Counts breaks = {}; // of the text read, as the bytes have them
};

// Reads the text of the bytes into `sink`, in `forced` or else in the encoding the bytes show (see
// EncodingDetection.h): a byte order mark; valid UTF-8 holding a multi-byte sequence; valid UTF-8
// that declares UTF-8 in its first 1,024 bytes; anything else (a damaged UTF-8 or UTF-16 file too)
// Windows-1252. A byte order mark is no part of the text. The text ends at its first U+0000.
[[nodiscard]] ReadResult read(ByteSource &source, TextSink &sink, std::optional<Encoding> forced, qsizetype limit);

// The same over bytes in memory, for small texts: the text and the encoding, or nothing when the
// bytes are not valid in `forced`.
struct Decoded
{
    QString text;
    Encoding encoding;
    qsizetype nulPosition;
    LineBreaks::Style lineBreaks;
};
[[nodiscard]] std::optional<Decoded> decode(QByteArrayView bytes, std::optional<Encoding> forced = {});

} // namespace TextEncoding
