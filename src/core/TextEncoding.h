#pragma once
// The encodings a document is read and written in: which one a file's bytes are in, decoding them
// into runs of text as a store keeps them, and encoding runs back to bytes, every byte kept.
//
// Decoded text comes as runs of two kinds: bytes of the compact code (Windows-1252, its five
// unassigned bytes standing for the C1 controls of the same value) for every character that has one,
// UTF-16 for the rest; so a page in Windows-1252's repertoire costs one byte a character in any
// encoding, and a Windows-1252 file is its own compact text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace TextEncoding {

enum class Encoding { Windows1252, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// How many bytes one read of a file takes, and the most a decoded run holds.
inline constexpr qsizetype kReadPiece = qsizetype(1) * 1024 * 1024;

inline constexpr std::array<Encoding, 5> kAll = {Encoding::Windows1252, Encoding::Utf8, Encoding::Utf8Bom,
                                                 Encoding::Utf16LE, Encoding::Utf16BE};

// As the status bar and the menus show it: "Windows-1252", "UTF-8", "UTF-8 com BOM", "UTF-16 LE", ...
[[nodiscard]] QString name(Encoding encoding);
// The byte order mark written at the start of a file (none for Windows-1252 and UTF-8).
[[nodiscard]] QByteArray byteOrderMark(Encoding encoding);
// A short stable key for files that record an encoding ("windows-1252", "utf-8", "utf-8-bom", ...).
[[nodiscard]] QByteArray key(Encoding encoding);
[[nodiscard]] std::optional<Encoding> fromKey(QByteArrayView key);

// Whether a `<meta>` tag that starts in the first 1,024 bytes declares UTF-8 (`charset=utf-8`, or
// the same inside a Content-Type's `content`), in any case and with any quotes.
[[nodiscard]] bool declaresUtf8(QByteArrayView head);

// What comes in through the gate of a document in `encoding`: every break CR LF; in Windows-1252
// each character the code page lacks written as a decimal character reference ("&#128512;").
[[nodiscard]] QString admit(Encoding encoding, QStringView text);

// Receives decoded text (breaks already CR LF) run by run, in order.
class TextSink
{
public:
    virtual ~TextSink() = default;
    // Forgets everything received: the text is read again from the start.
    virtual void restart() = 0;
    virtual void compact(const char *bytes, qsizetype length) = 0;
    virtual void utf16(const char16_t *units, qsizetype length) = 0;
    // Memory where Windows-1252 bytes may be read straight in, so that they are not copied again;
    // valid until the next call. A sink without such memory gives none.
    virtual char *compactRoom(qsizetype length)
    {
        Q_UNUSED(length);
        return nullptr;
    }
    // Of the `length` bytes read into the room, takes as text the first ones that are text as they
    // stand (LineBreaks::plainRunEnd with high bytes) and returns how many; the rest is sent again
    // decoded, through compact().
    virtual qsizetype compactWritten(qsizetype length)
    {
        Q_UNUSED(length);
        return 0;
    }
    // Takes the first of `length` Windows-1252 bytes while they are text as they stand (see
    // compactWritten) and returns how many, keeping them where they are, in memory that `keeper`
    // keeps as it is; a sink that cannot, or that finds the run too short to be worth it, takes none.
    virtual qsizetype compactInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper)
    {
        Q_UNUSED(bytes);
        Q_UNUSED(length);
        Q_UNUSED(keeper);
        return 0;
    }
    // About how many units of text will come from here on: a sink may make room for them ahead, on
    // a core of its own where `spareCore` says that one is free (the text is read on one or two).
    virtual void expect(qsizetype units, bool spareCore)
    {
        Q_UNUSED(units);
        Q_UNUSED(spareCore);
    }
    // A sink for the text that follows this one's, about `expected` units (see expect()), to be
    // filled on another thread and then added to the end of this one with append(); none from a sink
    // that cannot.
    virtual std::unique_ptr<TextSink> follower(qsizetype expected, bool spareCore)
    {
        Q_UNUSED(expected);
        Q_UNUSED(spareCore);
        return nullptr;
    }
    virtual void append(std::unique_ptr<TextSink> follower) { Q_UNUSED(follower); }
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
    // The bytes [from, to) as a source of their own, which another thread may read while this one
    // reads too; none from a source that cannot give one.
    virtual std::unique_ptr<ByteSource> part(qsizetype from, qsizetype to)
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
        return nullptr;
    }
};

enum class ReadStatus {
    Ok,
    ReadError,
    TooLarge, // more units of text than the limit
    Invalid,  // the bytes are not valid in the encoding asked for
};

struct ReadResult
{
    ReadStatus status = ReadStatus::ReadError;
    Encoding encoding = Encoding::Windows1252;
    // Where the character that ends the text (U+0000) stands in the file, counted from 1 at its first
    // byte; 0 when there is none.
    qsizetype nulPosition = 0;
};

// Reads the text of the bytes into `sink`, in `forced` or else in the encoding the bytes show: a byte
// order mark; valid UTF-8 holding a multi-byte sequence; valid UTF-8 that declares UTF-8 in its
// first 1,024 bytes; anything else (a damaged UTF-8 or UTF-16 file too) Windows-1252. A byte order
// mark is no part of the text. The text ends at its first U+0000.
[[nodiscard]] ReadResult read(ByteSource &source, TextSink &sink, std::optional<Encoding> forced,
                              qsizetype limit);

// The same over bytes in memory, for small texts: the text and the encoding, or nothing when the
// bytes are not valid in `forced`.
struct Decoded
{
    QString text;
    Encoding encoding;
    qsizetype nulPosition;
};
[[nodiscard]] std::optional<Decoded> decode(QByteArrayView bytes, std::optional<Encoding> forced = {});

// Writes text given in runs as the bytes of an encoding, in pieces handed to `write` (which returns
// false when they could not be written). A character the encoding cannot hold (any outside
// Windows-1252 there, a lone surrogate in UTF-8) is written as a decimal character reference.
class Encoder
{
public:
    using Write = std::function<bool(QByteArrayView)>;
    Encoder(Encoding encoding, Write write);
    bool compact(const char *bytes, qsizetype length);
    bool utf16(const char16_t *units, qsizetype length);
    // Writes what is still held; false if any write failed.
    bool finish();

private:
    bool put(char32_t character);
    bool reference(char32_t character);
    bool flush();
    bool room(qsizetype length);

    Encoding m_encoding;
    Write m_write;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    char16_t m_pendingHigh = 0; // a high surrogate whose low one may start the next run
    bool m_ok = true;
};

// The bytes of `text` in `encoding`, byte order mark included.
[[nodiscard]] QByteArray encode(Encoding encoding, QStringView text);

} // namespace TextEncoding
