/*
 * Picks the decoder class for an encoding, so that callers work through the base class alone; the
 * marked and unmarked forms of UTF-8, and of each UTF-16 byte order, share one decoder.
 */
#include "core/Decoder.h"

#include "core/Utf16Decoder.h"
#include "core/Utf8Decoder.h"
#include "core/Windows1252Decoder.h"

namespace TextEncoding {

std::unique_ptr<Decoder> makeDecoder(Encoding encoding, TextSink &sink, qsizetype limit)
{
    switch (encoding) {
    case Encoding::Windows1252: return std::make_unique<Windows1252Decoder>(sink, limit);
    case Encoding::Utf8:
    case Encoding::Utf8Bom: return std::make_unique<Utf8Decoder>(sink, limit);
    case Encoding::Utf16LE:
    case Encoding::Utf16LENoMark: return std::make_unique<Utf16Decoder>(Utf16::ByteOrder::LittleEndian, sink, limit);
    case Encoding::Utf16BE:
    case Encoding::Utf16BENoMark: return std::make_unique<Utf16Decoder>(Utf16::ByteOrder::BigEndian, sink, limit);
    }
    // A value that no case names gives null.
    return nullptr;
}

} // namespace TextEncoding
