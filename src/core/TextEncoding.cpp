#include "core/TextEncoding.h"

#include "codec/LineBreaks.h"
#include "codec/Utf16.h"
#include "codec/Utf8.h"
#include "codec/Utf8Pairs.h"
#include "codec/Windows1252.h"

#include <QRegularExpression>
#include <QThread>

#include <cstdint>
#include <cstring>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

using TextEncoding::Encoding;

constexpr qsizetype kPiece = TextEncoding::kReadPiece;
constexpr qsizetype kDeclarationReach = 1024;
// A Windows-1252 or UTF-8 file at least this large is read in parts at once, on as many threads,
// each part at least kSmallestPart long and at most kMostParts of them.
constexpr qsizetype kPartedText = qsizetype(4) * 1024 * 1024;
constexpr qsizetype kSmallestPart = qsizetype(2) * 1024 * 1024;
constexpr qsizetype kMostParts = 16;

// Collects decoded units as runs of the two kinds, breaks made CR LF, up to the text's end or limit.
class RunWriter
{
public:
    RunWriter(TextEncoding::TextSink &sink, qsizetype limit)
        : m_sink(sink), m_limit(limit), m_compact(new char[size_t(kPiece)]), m_units(new char16_t[size_t(kPiece)])
    {
    }

    void unit(char16_t unit)
    {
        switch (LineBreaks::stepOf(unit, m_afterCr)) {
        case LineBreaks::BreakStep::Drop: return;
        case LineBreaks::BreakStep::CrLf:
            compactByte('\r');
            compactByte('\n');
            return;
        case LineBreaks::BreakStep::Keep: break;
        }
        // Once a run is UTF-16 it takes every unit until it is handed on: text in another script
        // mixes with ASCII (blanks, tags) at every word, and the store keeps what fits compact anyway.
        if (m_wide && m_used < kPiece) {
            m_units[size_t(m_used++)] = unit;
            ++m_count;
            return;
        }
        const int byte = unit < 0x80 ? unit : Windows1252::toByte(unit);
        if (byte >= 0 && !QChar::isSurrogate(unit))
            compactByte(char(byte));
        else
            wideUnit(unit);
    }

    // Compact bytes that hold no NUL and no break but CR LF (ASCII, or Windows-1252 as it is).
    void ascii(const char *bytes, qsizetype length)
    {
        m_afterCr = false;
        if (m_wide && m_used + length <= kPiece) {
            for (qsizetype i = 0; i < length; ++i)
                m_units[size_t(m_used + i)] = char16_t(uchar(bytes[i]));
            m_used += length;
            m_count += length;
            return;
        }
        m_count += length;
        if (m_wide)
            flush();
        // A long run goes to the sink as it is, without a copy here.
        if (length >= kPiece / 4) {
            flush();
            m_sink.compact(bytes, length);
            return;
        }
        if (m_used + length > kPiece)
            flush();
        std::memcpy(m_compact.get() + m_used, bytes, size_t(length));
        m_used += length;
    }

    // Nothing held back: bytes may go to the sink ahead of anything this writer still has.
    [[nodiscard]] bool idle() const { return m_used == 0 && !m_afterCr; }
    // Bytes read into the sink's room (see TextSink::compactRoom): how many it took as they stand.
    qsizetype written(qsizetype length)
    {
        const qsizetype taken = m_sink.compactWritten(length);
        m_count += taken;
        return taken;
    }

    // Bytes that stay where they are (see TextSink::compactInPlace): how many the sink took.
    qsizetype inPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper)
    {
        if (m_afterCr) // its LF is decoded first
            return 0;
        flush();
        const qsizetype taken = m_sink.compactInPlace(bytes, length, keeper);
        m_count += taken;
        return taken;
    }

    void flush()
    {
        if (m_used > 0)
            m_wide ? m_sink.utf16(m_units.get(), m_used) : m_sink.compact(m_compact.get(), m_used);
        m_used = 0;
        m_wide = false;
    }

    [[nodiscard]] bool tooLarge() const { return m_count > m_limit; }
    [[nodiscard]] qsizetype count() const { return m_count; }
    // Whether the run is UTF-16 and has room for `length` more units; a full one is handed on and
    // the next run starts compact again.
    [[nodiscard]] bool wideWithRoom(qsizetype length) const { return m_wide && m_used + length <= kPiece; }

    // Room for `length` compact bytes or UTF-16 units written straight in, then committed (at most
    // `length` of them; `length` at most a piece). What comes before was no CR whose LF is awaited.
    char *compactSpace(qsizetype length)
    {
        if (m_wide || m_used + length > kPiece)
            flush();
        return m_compact.get() + m_used;
    }
    char16_t *wideSpace(qsizetype length)
    {
        if (!wideWithRoom(length)) {
            flush();
            m_wide = true;
        }
        return m_units.get() + m_used;
    }
    void commit(qsizetype length)
    {
        if (length > 0)
            m_afterCr = false;
        m_used += length;
        m_count += length;
    }

private:
    void compactByte(char byte)
    {
        if (m_wide && m_used < kPiece) {
            m_units[size_t(m_used++)] = Windows1252::toUnicode(uchar(byte));
            ++m_count;
            return;
        }
        if (m_wide || m_used == kPiece)
            flush();
        m_compact[size_t(m_used++)] = byte;
        ++m_count;
    }

    void wideUnit(char16_t unit)
    {
        if (!m_wide || m_used == kPiece) {
            flush();
            m_wide = true;
        }
        m_units[size_t(m_used++)] = unit;
        ++m_count;
    }

    TextEncoding::TextSink &m_sink;
    const qsizetype m_limit;
    // One run at a time is held: compact bytes, or UTF-16 units while m_wide.
    // Left unwritten until used: a large file has a writer a part, each made on its part's thread.
    std::unique_ptr<char[]> m_compact;
    std::unique_ptr<char16_t[]> m_units;
    qsizetype m_used = 0;
    bool m_wide = false;
    bool m_afterCr = false;
    qsizetype m_count = 0;
};

// Decodes one encoding piece by piece. take() returns false once the text has ended (a NUL), the
// limit is passed or the bytes are not valid.
class Decoder
{
public:
    Decoder(Encoding encoding, TextEncoding::TextSink &sink, qsizetype limit)
        : m_encoding(encoding), m_out(sink, limit)
    {
    }

    bool take(const char *data, qsizetype length, qsizetype fileOffset)
    {
        switch (m_encoding) {
        case Encoding::Windows1252: takeWindows1252(data, length, fileOffset); break;
        case Encoding::Utf8:
        case Encoding::Utf8Bom: takeUtf8(data, length, fileOffset); break;
        case Encoding::Utf16LE:
        case Encoding::Utf16BE: takeUtf16(data, length, fileOffset); break;
        }
        return more();
    }

    // Windows-1252 bytes read straight into the sink's room: the sink takes as many as are text as
    // they stand; returns how many, the rest being left to take().
    qsizetype takeInPlace(qsizetype length)
    {
        if (m_encoding != Encoding::Windows1252 || !m_out.idle())
            return 0;
        return m_out.written(length);
    }

    // Windows-1252 bytes that stay where they are: the sink keeps as many as are text as they stand
    // where they lie; returns how many, the rest being left to take().
    qsizetype takeInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper)
    {
        if (m_encoding != Encoding::Windows1252 || !more())
            return 0;
        return m_out.inPlace(bytes, length, keeper);
    }

    [[nodiscard]] bool more() const { return !m_ended && !m_invalid && !m_out.tooLarge(); }
    [[nodiscard]] bool ended() const { return m_ended; }
    [[nodiscard]] qsizetype count() const { return m_out.count(); }

    // At the end of the bytes: an unfinished sequence makes them invalid.
    void finish()
    {
        if (!m_ended && (m_pendingCount > 0 || m_sequence.pending()))
            m_invalid = true;
        m_out.flush();
    }

    [[nodiscard]] bool invalid() const { return m_invalid; }
    [[nodiscard]] bool tooLarge() const { return m_out.tooLarge(); }
    [[nodiscard]] qsizetype nulPosition() const { return m_nulPosition; }
    [[nodiscard]] bool sawMultiByte() const { return m_multiByte; }

private:
    void end(qsizetype position)
    {
        m_ended = true;
        m_nulPosition = position + 1;
    }

    void takeWindows1252(const char *data, qsizetype length, qsizetype fileOffset)
    {
        // Every byte is its own compact byte: only NUL and breaks other than CR LF stop a run, and
        // most pages are one run from start to end.
        for (qsizetype i = 0; i < length;) {
            const qsizetype end = LineBreaks::plainRunEnd(data, i, length, true);
            if (end > i) {
                m_out.ascii(data + i, end - i);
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

    // How many bytes from `i` are ASCII other than controls, up to sixteen; writes those sixteen to
    // `out` (as bytes or as units), which must have room for them.
    template <typename Out>
    static int printableAscii(const uchar *bytes, qsizetype i, qsizetype length, Out *out)
    {
#if defined(__SSE2__)
        if (i + 16 <= length) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
            if constexpr (std::is_same_v<Out, char>) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out), block);
            } else {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, _mm_setzero_si128()));
            }
            // Signed: 0x80 and more are negative, so one comparison finds them and the controls.
            const unsigned stops = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(block, _mm_set1_epi8(0x20))));
            return stops ? __builtin_ctz(stops) : 16;
        }
#endif
        int n = 0;
        for (; i + n < length && n < 16 && bytes[i + n] >= 0x20 && bytes[i + n] < 0x80; ++n)
            out[n] = Out(bytes[i + n]);
        return n;
    }

    // The common text of a page straight into the writer, as compact bytes or, once the writer's run
    // is UTF-16, as units: ASCII, CR LF and whole two- and three-byte sequences. Stops where the
    // general path must take over (a NUL, a lone CR or LF, any other sequence, and in compact
    // text a character the compact code lacks); returns where.
    template <typename Out>
    qsizetype fastUtf8(const uchar *bytes, qsizetype i, qsizetype length, Out *out)
    {
        Out *const start = out;
        while (i < length) {
            const int plain = printableAscii(bytes, i, length, out);
            out += plain;
            i += plain;
            if (plain == 16 || i == length)
                continue;
            const uchar byte = bytes[i];
            if (byte == '\r' && i + 1 < length && bytes[i + 1] == '\n') {
                *out++ = Out('\r');
                *out++ = Out('\n');
                i += 2;
            } else if (byte < 0x20 && byte != 0 && byte != '\r' && byte != '\n') {
                *out++ = Out(byte);
                ++i;
            } else if (char16_t unit = 0; byte >= 0x80) {
                // Two-byte sequences one after the other: the words of a script, or Latin-1's
                // letters (U+00A0 and up, each its own compact byte); eight bytes a step with the
                // ASCII between them where the processor can, then one at a time.
                const qsizetype from = i;
                if constexpr (std::is_same_v<Out, char16_t>)
                    i = Utf8Pairs::toUnits(bytes, i, length, out, m_multiByte);
                else
                    i = Utf8Pairs::toLatin1(bytes, i, length, out, m_multiByte);
                if (i > from)
                    continue;
                for (; i + 1 < length && Utf8::isPair(bytes, i); i += 2) {
                    const char16_t pair = Utf8::pairCharacter(bytes, i);
                    if constexpr (std::is_same_v<Out, char>) {
                        if (pair < 0xA0 || pair > 0xFF) // not its own compact byte
                            break;
                    }
                    *out++ = Out(pair);
                }
                if (i > from) {
                    m_multiByte = true;
                    continue;
                }
                const int count = Utf8::shortSequence(bytes, i, length, unit);
                if (count == 0)
                    break;
                if constexpr (std::is_same_v<Out, char>) {
                    const int compact = unit >= 0xA0 && unit <= 0xFF ? unit : Windows1252::toByte(unit);
                    if (compact < 0)
                        break;
                    *out++ = char(compact);
                } else {
                    *out++ = unit;
                }
                m_multiByte = true;
                i += count;
            } else {
                break;
            }
        }
        m_out.commit(out - start);
        return i;
    }

    void takeUtf8(const char *data, qsizetype length, qsizetype fileOffset)
    {
        const auto *bytes = reinterpret_cast<const uchar *>(data);
        qsizetype i = 0;
        while (i < length && !m_invalid) {
            if (!m_sequence.pending()) {
                const qsizetype room = qMin(length - i, kPiece);
                const bool wide = m_out.wideWithRoom(room);
                qsizetype j = wide ? fastUtf8(bytes, i, i + room, m_out.wideSpace(room))
                                   : fastUtf8(bytes, i, i + room, m_out.compactSpace(room));
                if (j == i && !wide && bytes[i] >= 0x80) // a character the compact code lacks
                    j = fastUtf8(bytes, i, i + room, m_out.wideSpace(room));
                if (j > i) {
                    i = j;
                    continue;
                }
                const uchar byte = bytes[i];
                if (byte == 0) {
                    end(fileOffset + i);
                    return;
                }
                if (byte < 0x80) {
                    m_out.unit(byte);
                    ++i;
                    continue;
                }
                // A whole two- or three-byte sequence in the piece: what the fast path left is rare.
                if (char16_t unit = 0; const int count = Utf8::shortSequence(bytes, i, length, unit)) {
                    m_multiByte = true;
                    m_out.unit(unit);
                    i += count;
                    continue;
                }
                if (m_sequence.start(byte) == Utf8::Sequence::Step::Invalid) {
                    m_invalid = true;
                    return;
                }
                ++i;
                continue;
            }
            switch (m_sequence.next(bytes[i++])) {
            case Utf8::Sequence::Step::Invalid: m_invalid = true; return;
            case Utf8::Sequence::Step::More: break;
            case Utf8::Sequence::Step::Whole:
                m_multiByte = true;
                if (const char32_t character = m_sequence.character(); character >= 0x10000) {
                    m_out.unit(QChar::highSurrogate(character));
                    m_out.unit(QChar::lowSurrogate(character));
                } else {
                    m_out.unit(char16_t(character));
                }
                break;
            }
        }
    }

    void takeUtf16(const char *data, qsizetype length, qsizetype fileOffset)
    {
        const Utf16::ByteOrder order =
            m_encoding == Encoding::Utf16LE ? Utf16::ByteOrder::LittleEndian : Utf16::ByteOrder::BigEndian;
        for (qsizetype i = 0; i < length; ++i) {
            if (m_pendingCount == 0) {
                m_first = uchar(data[i]);
                m_pendingCount = 1;
                continue;
            }
            m_pendingCount = 0;
            const uchar second = uchar(data[i]);
            const char16_t unit = Utf16::unit(m_first, second, order);
            if (unit == 0) {
                end(fileOffset + i - 1);
                return;
            }
            m_out.unit(unit);
        }
    }

    const Encoding m_encoding;
    RunWriter m_out;
    bool m_ended = false;
    bool m_invalid = false;
    bool m_multiByte = false;
    qsizetype m_nulPosition = 0;
    // A sequence (UTF-8) or unit (UTF-16) that a piece ended in the middle of.
    Utf8::Sequence m_sequence;
    int m_pendingCount = 0;
    uchar m_first = 0;
};

std::optional<Encoding> encodingOfMark(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF"))
        return Encoding::Utf8Bom;
    if (head.startsWith("\xFF\xFE"))
        return Encoding::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return Encoding::Utf16BE;
    return std::nullopt;
}

// The length of the mark of `encoding`'s family at the start of `head`, if it is there.
qsizetype markLength(Encoding encoding, QByteArrayView head)
{
    switch (encoding) {
    case Encoding::Windows1252: return 0;
    case Encoding::Utf8:
    case Encoding::Utf8Bom: return head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    case Encoding::Utf16LE: return head.startsWith("\xFF\xFE") ? 2 : 0;
    case Encoding::Utf16BE: return head.startsWith("\xFE\xFF") ? 2 : 0;
    }
    return 0;
}

struct Pass
{
    TextEncoding::ReadStatus status;
    bool invalid;
    bool multiByte;
    qsizetype nulPosition;
};

// Windows-1252 bytes that lie in memory already: the runs that are text as they stand stay where
// they are, and only what is not (a lone break, a NUL), with a little after it, is decoded.
void readInPlace(const TextEncoding::ByteSource::InPlace &bytes, Decoder &decoder, qsizetype offset)
{
    constexpr qsizetype kDecoded = 64 * 1024;
    for (qsizetype at = 0; at < bytes.length && decoder.more();) {
        at += decoder.takeInPlace(bytes.data + at, bytes.length - at, bytes.keeper);
        if (at == bytes.length)
            break;
        const qsizetype count = qMin(kDecoded, bytes.length - at);
        decoder.take(bytes.data + at, count, offset + at);
        at += count;
    }
    decoder.finish();
}

// Whether the source's bytes are read where they lie.
bool readsInPlace(const TextEncoding::ByteSource &source, Encoding encoding)
{
    return encoding == Encoding::Windows1252 && source.hasInPlace();
}

// Which part of a source read in parts at once a reading is (0 for the whole source), and the
// first part whose text has stopped (a NUL, or bytes not valid): what follows it is no part of the
// answer, so the later parts stop reading.
struct PartOfReading
{
    int index = 0;
    std::atomic<int> *firstStopped = nullptr;

    [[nodiscard]] bool needless() const { return firstStopped && firstStopped->load(std::memory_order_relaxed) < index; }
    void noteStop(const Decoder &decoder) const
    {
        if (!firstStopped || (!decoder.ended() && !decoder.invalid()))
            return;
        int seen = firstStopped->load(std::memory_order_relaxed);
        while (index < seen && !firstStopped->compare_exchange_weak(seen, index, std::memory_order_relaxed)) {
        }
    }
};

// Reads the source from where it stands to its end through `decoder`; false on a read error.
// `offset` is where in the file the source starts, `skip` how many bytes of a mark come first.
bool readThrough(TextEncoding::ByteSource &source, TextEncoding::TextSink &sink, Decoder &decoder,
                 Encoding encoding, qsizetype offset, qsizetype skip, const PartOfReading &part = {})
{
    if (readsInPlace(source, encoding)) {
        if (const TextEncoding::ByteSource::InPlace bytes = source.inPlace(); bytes.data) {
            readInPlace(bytes, decoder, offset);
            part.noteStop(decoder);
            return true;
        }
    }
    QByteArray buffer(kPiece, Qt::Uninitialized);
    for (;;) {
        if (part.needless())
            break;
        // Windows-1252 is read straight into the sink's memory where it can be; only a piece that
        // is not text as it stands is copied out and decoded from the copy.
        char *room = encoding == Encoding::Windows1252 ? sink.compactRoom(kPiece) : nullptr;
        const qsizetype count = source.read(room ? room : buffer.data(), buffer.size());
        if (count < 0)
            return false;
        if (count == 0)
            break;
        const qsizetype taken = room ? decoder.takeInPlace(count) : 0;
        if (taken == count) {
            offset += count;
            if (!decoder.more())
                break;
            continue;
        }
        if (room) // what the sink did not take is decoded from a copy, the sink's room being written next
            std::memcpy(buffer.data() + taken, room + taken, size_t(count - taken));
        const qsizetype from = qMax(taken, qMin(skip, count)); // a mark is only ever skipped in UTF
        const bool more = decoder.take(buffer.constData() + from, count - from, offset + from);
        skip -= qMin(skip, count);
        offset += count;
        part.noteStop(decoder);
        if (!more)
            break;
    }
    decoder.finish(); // a UTF-8 file that ends inside a sequence, or UTF-16 in half a unit, is not valid
    part.noteStop(decoder);
    return true;
}

// How many parts a large source is read in at once: one a core this process may run on (at least
// two), up to kMostParts, each at least kSmallestPart long.
int partCount(qsizetype size)
{
    const qsizetype cores = qBound<qsizetype>(2, qsizetype(QThread::idealThreadCount()), kMostParts);
    return int(qBound<qsizetype>(1, size / kSmallestPart, cores));
}

// Where a large source is cut into `count` parts: each cut just after the first LF from its share
// of the size on, so that no break and no UTF-8 sequence is cut and every part after the first
// starts a line. A share with no LF within reach is left to the part before; gives 0 and the size
// around the cuts.
std::vector<qsizetype> cutsOf(TextEncoding::ByteSource &source, qsizetype size, int count)
{
    constexpr qsizetype kLook = 64 * 1024;
    std::vector<qsizetype> cuts{0};
    QByteArray bytes(kLook, Qt::Uninitialized);
    for (int i = 1; i < count; ++i) {
        const qsizetype near = qMax(size / count * i, cuts.back());
        const std::unique_ptr<TextEncoding::ByteSource> look = source.part(near, qMin(size, near + kLook));
        if (!look)
            break;
        const qsizetype read = look->read(bytes.data(), bytes.size());
        const qsizetype lf = read > 0 ? QByteArrayView(bytes.constData(), read).indexOf('\n') : -1;
        if (lf >= 0 && near + lf + 1 < size)
            cuts.push_back(near + lf + 1);
    }
    cuts.push_back(size);
    return cuts;
}

// A large Windows-1252 or UTF-8 source whose parts are read at once, each after the first on a
// thread of its own into a sink that then follows the one before; none where the source or the sink
// cannot be split.
std::optional<Pass> readInParts(TextEncoding::ByteSource &source, TextEncoding::TextSink &sink, Encoding encoding,
                                qsizetype skip, qsizetype limit)
{
    if (encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE)
        return std::nullopt;
    const qsizetype size = source.size();
    if (size < kPartedText)
        return std::nullopt;
    const std::vector<qsizetype> cuts = cutsOf(source, size, partCount(size));
    const int count = int(cuts.size()) - 1;
    if (count < 2)
        return std::nullopt;
    // Text read in place needs no blocks made ready for it; blocks are made ready ahead only on a core
    // that no part is read on.
    const bool inPlace = readsInPlace(source, encoding);
    const bool spareCore = count <= 2;
    std::vector<std::unique_ptr<TextEncoding::ByteSource>> sources;
    std::vector<std::unique_ptr<TextEncoding::TextSink>> followers;
    for (int i = 0; i < count; ++i) {
        sources.push_back(source.part(cuts[size_t(i)], cuts[size_t(i) + 1]));
        if (!sources.back())
            return std::nullopt;
        if (i > 0) {
            followers.push_back(sink.follower(inPlace ? 0 : cuts[size_t(i) + 1] - cuts[size_t(i)], spareCore));
            if (!followers.back())
                return std::nullopt;
        }
    }
    sink.restart();
    sink.expect(inPlace ? 0 : cuts[1], spareCore);
    const auto sinkOf = [&](int i) -> TextEncoding::TextSink & { return i == 0 ? sink : *followers[size_t(i) - 1]; };
    std::vector<std::unique_ptr<Decoder>> decoders{size_t(count)};
    std::vector<char> read(size_t(count), false);
    std::atomic<int> firstStopped = count;
    const auto readPart = [&](int i) {
        // Made here, so that the thread of the part writes its buffers first.
        decoders[size_t(i)] = std::make_unique<Decoder>(encoding, sinkOf(i), limit);
        read[size_t(i)] = readThrough(*sources[size_t(i)], sinkOf(i), *decoders[size_t(i)], encoding, cuts[size_t(i)],
                                      i == 0 ? skip : 0, PartOfReading{i, &firstStopped});
    };
    std::vector<std::thread> threads;
    int started = 1;
    try {
        for (; started < count; ++started)
            threads.emplace_back(readPart, started);
    } catch (const std::system_error &) {
        // No more threads to be had (a limit on them): this one reads the parts left, in turn.
    }
    readPart(0);
    for (int i = started; i < count; ++i)
        readPart(i);
    for (std::thread &thread : threads)
        thread.join();
    // The text ends in the first part that holds a NUL or bytes not valid; the parts after it are
    // no part of the answer.
    int last = 0;
    while (last + 1 < count && !decoders[size_t(last)]->ended() && !decoders[size_t(last)]->invalid())
        ++last;
    // Read from start to end, the text is found too large as soon as what came before passes the
    // limit, and nothing after that is read: a part that could not be read counts only when the
    // text up to where its reading failed (what its decoder took) is still within the limit.
    qsizetype units = 0;
    bool multiByte = false;
    for (int i = 0; i <= last; ++i) {
        const Decoder &decoder = *decoders[size_t(i)];
        units += decoder.count();
        if (decoder.tooLarge() || units > limit)
            return Pass{TextEncoding::ReadStatus::TooLarge, false, false, 0};
        if (!read[size_t(i)])
            return Pass{TextEncoding::ReadStatus::ReadError, false, false, 0};
        multiByte = multiByte || decoder.sawMultiByte();
    }
    for (int i = 1; i <= last; ++i)
        sink.append(std::move(followers[size_t(i) - 1]));
    const Decoder &ending = *decoders[size_t(last)];
    return Pass{TextEncoding::ReadStatus::Ok, ending.invalid(), multiByte, ending.nulPosition()};
}

// One reading of the whole source in one encoding, from the start.
Pass readPass(TextEncoding::ByteSource &source, TextEncoding::TextSink &sink, Encoding encoding,
              qsizetype skip, qsizetype limit)
{
    if (const std::optional<Pass> parts = readInParts(source, sink, encoding, skip, limit))
        return *parts;
    if (!source.rewind())
        return {TextEncoding::ReadStatus::ReadError, false, false, 0};
    sink.restart();
    sink.expect(readsInPlace(source, encoding) ? 0 : qMax<qsizetype>(0, source.size()), true);
    Decoder decoder(encoding, sink, limit);
    if (!readThrough(source, sink, decoder, encoding, 0, skip))
        return {TextEncoding::ReadStatus::ReadError, false, false, 0};
    if (decoder.tooLarge())
        return {TextEncoding::ReadStatus::TooLarge, false, false, 0};
    return {TextEncoding::ReadStatus::Ok, decoder.invalid(), decoder.sawMultiByte(), decoder.nulPosition()};
}

// The first bytes, for the mark and the declaration.
QByteArray headOf(TextEncoding::ByteSource &source)
{
    QByteArray head(2 * kDeclarationReach, Qt::Uninitialized);
    qsizetype have = 0;
    if (!source.rewind())
        return {};
    while (have < head.size()) {
        const qsizetype count = source.read(head.data() + have, head.size() - have);
        if (count <= 0)
            break;
        have += count;
    }
    head.truncate(have);
    return head;
}

// Whether the first bytes show already that the file is not UTF-8 (a sequence cut at their end
// may still be whole in the file): its first reading is then in Windows-1252, rather than in UTF-8
// up to there and then again.
bool headIsNotUtf8(QByteArrayView head)
{
    class NoSink : public TextEncoding::TextSink
    {
    public:
        void restart() override {}
        void compact(const char *, qsizetype) override {}
        void utf16(const char16_t *, qsizetype) override {}
    } none;
    Decoder decoder(Encoding::Utf8, none, std::numeric_limits<qsizetype>::max());
    decoder.take(head.data(), head.size(), 0);
    return decoder.invalid();
}

class MemorySource : public TextEncoding::ByteSource
{
public:
    explicit MemorySource(QByteArrayView bytes) : m_bytes(bytes) {}
    qsizetype read(char *buffer, qsizetype capacity) override
    {
        const qsizetype count = qMin(capacity, m_bytes.size() - m_at);
        if (count > 0) // an empty view may hold no pointer at all
            std::memcpy(buffer, m_bytes.data() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    bool rewind() override
    {
        m_at = 0;
        return true;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

class StringSink : public TextEncoding::TextSink
{
public:
    void restart() override { text.clear(); }
    void compact(const char *bytes, qsizetype length) override
    {
        for (qsizetype i = 0; i < length; ++i)
            text.append(QChar(Windows1252::toUnicode(uchar(bytes[i]))));
    }
    void utf16(const char16_t *units, qsizetype length) override { text.append(QStringView(units, length)); }
    QString text;
};

} // namespace

namespace TextEncoding {

QString name(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252: return QStringLiteral("Windows-1252");
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf8Bom: return QStringLiteral("UTF-8 com BOM");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    }
    return {};
}

QByteArray byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252:
    case Encoding::Utf8: return {};
    case Encoding::Utf8Bom: return QByteArrayLiteral("\xEF\xBB\xBF");
    case Encoding::Utf16LE: return QByteArrayLiteral("\xFF\xFE");
    case Encoding::Utf16BE: return QByteArrayLiteral("\xFE\xFF");
    }
    return {};
}

QByteArray key(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Windows1252: return QByteArrayLiteral("windows-1252");
    case Encoding::Utf8: return QByteArrayLiteral("utf-8");
    case Encoding::Utf8Bom: return QByteArrayLiteral("utf-8-bom");
    case Encoding::Utf16LE: return QByteArrayLiteral("utf-16le");
    case Encoding::Utf16BE: return QByteArrayLiteral("utf-16be");
    }
    return {};
}

std::optional<Encoding> fromKey(QByteArrayView text)
{
    for (const Encoding encoding : kAll) {
        if (key(encoding) == text)
            return encoding;
    }
    return std::nullopt;
}

bool declaresUtf8(QByteArrayView head)
{
    // `charset=utf-8` inside a meta tag, standing alone or in a content attribute's value.
    static const QRegularExpression declaration(
        QStringLiteral("<meta\\b[^>]*?charset\\s*=\\s*[\"']?\\s*utf-?8(?![0-9a-z_-])"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(head.first(qMin(head.size(), 2 * kDeclarationReach)));
    for (QRegularExpressionMatchIterator it = declaration.globalMatch(text); it.hasNext();) {
        if (it.next().capturedStart() < kDeclarationReach)
            return true;
    }
    return false;
}

QString admit(Encoding encoding, QStringView text)
{
    if (encoding == Encoding::Windows1252)
        return LineBreaks::toCrLf(Windows1252::gate(text.toString()));
    return LineBreaks::toCrLf(text);
}

ReadResult read(ByteSource &source, TextSink &sink, std::optional<Encoding> forced, qsizetype limit)
{
    const QByteArray head = headOf(source);
    std::optional<Encoding> chosen = forced ? forced : encodingOfMark(head);
    // Unmarked, a large file whose first bytes are not UTF-8 is read as Windows-1252 at once; a small
    // one is read again in no time.
    if (!chosen)
        chosen = source.size() >= kPartedText && headIsNotUtf8(head) ? Encoding::Windows1252 : Encoding::Utf8;
    Encoding encoding = *chosen;
    Pass pass = readPass(source, sink, encoding, markLength(encoding, head), limit);
    if (pass.status != ReadStatus::Ok)
        return {pass.status, encoding, 0};
    if (pass.invalid) {
        if (forced)
            return {ReadStatus::Invalid, encoding, 0};
        encoding = Encoding::Windows1252;
        pass = readPass(source, sink, encoding, 0, limit);
        if (pass.status != ReadStatus::Ok)
            return {pass.status, encoding, 0};
    } else if (!forced && encoding == Encoding::Utf8 && !pass.multiByte && !declaresUtf8(head)) {
        // Plain ASCII says nothing of itself: the same text, kept as Windows-1252 as it always was.
        encoding = Encoding::Windows1252;
    }
    return {ReadStatus::Ok, encoding, pass.nulPosition};
}

std::optional<Decoded> decode(QByteArrayView bytes, std::optional<Encoding> forced)
{
    MemorySource source(bytes);
    StringSink sink;
    const ReadResult result = read(source, sink, forced, std::numeric_limits<qsizetype>::max());
    if (result.status != ReadStatus::Ok)
        return std::nullopt;
    return Decoded{sink.text, result.encoding, result.nulPosition};
}

// --- Encoder

Encoder::Encoder(Encoding encoding, Write write)
    : m_encoding(encoding), m_write(std::move(write)), m_buffer(kPiece / 4, Qt::Uninitialized)
{
    const QByteArray mark = byteOrderMark(encoding);
    if (room(mark.size())) {
        std::memcpy(m_buffer.data() + m_used, mark.constData(), size_t(mark.size()));
        m_used += mark.size();
    }
}

bool Encoder::flush()
{
    if (m_used > 0 && m_ok)
        m_ok = m_write(QByteArrayView(m_buffer.constData(), m_used));
    m_used = 0;
    return m_ok;
}

bool Encoder::room(qsizetype length)
{
    if (m_used + length > m_buffer.size())
        flush();
    return m_ok;
}

bool Encoder::reference(char32_t character)
{
    const QByteArray text = "&#" + QByteArray::number(quint32(character)) + ';';
    for (const char byte : text)
        put(char32_t(uchar(byte)));
    return m_ok;
}

bool Encoder::put(char32_t character)
{
    if (!room(4))
        return false;
    char *out = m_buffer.data() + m_used;
    switch (m_encoding) {
    case Encoding::Windows1252: {
        const int byte = Windows1252::toByte(character);
        if (byte < 0)
            return reference(character);
        *out = char(byte);
        m_used += 1;
        return true;
    }
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        if (QChar::isSurrogate(character))
            return reference(character);
        m_used += Utf8::encode(character, out);
        return true;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        char16_t units[2] = {char16_t(character), 0};
        int count = 1;
        if (character >= 0x10000) {
            units[0] = QChar::highSurrogate(character);
            units[1] = QChar::lowSurrogate(character);
            count = 2;
        }
        const Utf16::ByteOrder order =
            m_encoding == Encoding::Utf16LE ? Utf16::ByteOrder::LittleEndian : Utf16::ByteOrder::BigEndian;
        for (int i = 0; i < count; ++i)
            Utf16::put(units[i], out + 2 * i, order);
        m_used += 2 * count;
        return true;
    }
    }
    return true;
}

bool Encoder::compact(const char *bytes, qsizetype length)
{
    if (m_pendingHigh) {
        put(m_pendingHigh);
        m_pendingHigh = 0;
    }
    if (m_encoding == Encoding::Windows1252) {
        // The compact code is this encoding: the run is written as it is.
        flush();
        if (m_ok && length > 0)
            m_ok = m_write(QByteArrayView(bytes, length));
        return m_ok;
    }
    const bool utf8 = m_encoding == Encoding::Utf8 || m_encoding == Encoding::Utf8Bom;
    for (qsizetype i = 0; i < length && m_ok;) {
        if (utf8) {
            qsizetype j = i;
            while (j < length && uchar(bytes[j]) < 0x80)
                ++j;
            while (i < j && m_ok) {
                const qsizetype count = qMin(j - i, m_buffer.size() / 2);
                if (room(count)) {
                    std::memcpy(m_buffer.data() + m_used, bytes + i, size_t(count));
                    m_used += count;
                }
                i += count;
            }
            if (i >= length)
                break;
        }
        put(Windows1252::toUnicode(uchar(bytes[i])));
        ++i;
    }
    return m_ok;
}

bool Encoder::utf16(const char16_t *units, qsizetype length)
{
    for (qsizetype i = 0; i < length && m_ok; ++i) {
        const char16_t unit = units[i];
        if (m_pendingHigh) {
            const char16_t high = m_pendingHigh;
            m_pendingHigh = 0;
            if (QChar::isLowSurrogate(unit)) {
                put(QChar::surrogateToUcs4(high, unit));
                continue;
            }
            put(high);
        }
        if (QChar::isHighSurrogate(unit))
            m_pendingHigh = unit;
        else
            put(unit);
    }
    return m_ok;
}

bool Encoder::finish()
{
    if (m_pendingHigh) {
        put(m_pendingHigh);
        m_pendingHigh = 0;
    }
    return flush();
}

QByteArray encode(Encoding encoding, QStringView text)
{
    QByteArray result;
    Encoder encoder(encoding, [&result](QByteArrayView bytes) {
        result.append(bytes);
        return true;
    });
    encoder.utf16(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    encoder.finish();
    return result;
}

} // namespace TextEncoding
