#pragma once
// Where decoded text goes and where the bytes come from, for reading a document's text.
//
// Decoded text comes as runs of two kinds: Windows-1252 bytes (its five unassigned bytes standing for
// the C1 controls of the same value) for every character that has one, UTF-16 for the rest; so a page
// in Windows-1252's repertoire costs one byte a character in any encoding, and a Windows-1252 file is
// its own text. Every sink takes both; what some sinks can do beyond that they offer through the
// interfaces below it, which reading looks for.

#include <QtGlobal>

#include <memory>

namespace TextEncoding {

// Receives decoded text (breaks already CR LF) run by run, in order.
class TextSink
{
public:
    virtual ~TextSink() = default;
    // Forgets everything received: the text is read again from the start.
    virtual void restart() = 0;
    virtual void windows1252(const char *bytes, qsizetype length) = 0;
    virtual void utf16(const char16_t *units, qsizetype length) = 0;
};

// Whether a core is free for work of a sink's own beside the reading.
enum class SpareCore { No, Yes };

// A sink that makes its memory ready ahead of the text.
class ReservingSink
{
public:
    virtual ~ReservingSink() = default;
    // About how many units of text will come from here on: room is made for them ahead, on a core of
    // its own where `spareCore` says that one is free.
    virtual void reserveAhead(qsizetype units, SpareCore spareCore) = 0;
};

// A sink that takes Windows-1252 text without a copy of the reader's own.
class InPlaceSink
{
public:
    virtual ~InPlaceSink() = default;
    // Memory that `length` Windows-1252 bytes may be read straight into; valid until the next call.
    virtual char *readingRoom(qsizetype length) = 0;
    // Of the `length` bytes read into the room, takes as text the first ones that are text as they
    // stand (LineBreaks::plainRunEnd with high bytes) and returns how many; the rest is sent again
    // decoded, through windows1252().
    virtual qsizetype takeFromRoom(qsizetype length) = 0;
    // Takes the first of `length` Windows-1252 bytes while they are text as they stand and returns
    // how many, keeping them where they lie, in memory that `keeper` keeps as it is; a run too short
    // to be worth it is left (0) to come through windows1252().
    virtual qsizetype keepInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper) = 0;
};

// A sink whose text may be read in parts at once, each part's into a sink of its own.
class SplitSink
{
public:
    virtual ~SplitSink() = default;
    // A sink for the text of the part that follows, about `units` long, to be filled on another
    // thread and then added to this one's end with appendPart(); none when there can be none.
    virtual std::unique_ptr<TextSink> sinkForNextPart(qsizetype units, SpareCore spareCore) = 0;
    virtual void appendPart(std::unique_ptr<TextSink> part) = 0;
};

// Where the bytes come from: the next ones into `buffer` (0 at the end, -1 on an error), and back to
// the start.
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual qsizetype read(char *buffer, qsizetype capacity) = 0;
    virtual bool rewind() = 0;
    // How many bytes there are, or -1 when that is not known.
    virtual qsizetype size() { return -1; }
    // Bytes that stay where they are for as long as `keeper` is held.
    struct InPlace
    {
        const char *data = nullptr;
        qsizetype length = 0;
        std::shared_ptr<const void> keeper;
    };
    // Whether inPlace() gives the bytes.
    [[nodiscard]] virtual bool hasInPlace() const { return false; }
    // The bytes from where the source stands to its end, without a copy, and the source then at
    // its end; none from a source that cannot.
    virtual InPlace inPlace() { return {}; }
    // Bytes of inPlace() that were decoded into text of the sink's own rather than kept where they
    // are: their pages need not stay in memory.
    virtual void decodedInPlace(const char *bytes, qsizetype length)
    {
        Q_UNUSED(bytes);
        Q_UNUSED(length);
    }
    // The bytes [from, to) as a source of their own, which another thread may read while this one
    // reads too; none from a source that cannot give one.
    virtual std::unique_ptr<ByteSource> part(qsizetype from, qsizetype to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
        return nullptr;
    }
};

} // namespace TextEncoding
