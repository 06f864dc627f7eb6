#include "core/SourceReading.h"

#include "core/Windows1252Decoder.h"

#include <QByteArray>

#include <cstring>

namespace TextEncoding {

namespace {

// Windows-1252 bytes that lie in memory already: the runs that are text as they stand stay where
// they are, and only what is not (a lone break, a NUL), with a little after it, is decoded.
void readInPlace(ByteSource &source, const ByteSource::InPlace &bytes, Windows1252Decoder &decoder, qsizetype offset)
{
    constexpr qsizetype kDecoded = 64 * 1024;
    // A page of LF breaks, say, becomes text of our own: the bytes decoded are let go of as it is
    // read, so that they are not held twice, a few MiB at once (each letting go costs every thread).
    constexpr qsizetype kLetGo = 2 * 1024 * 1024;
    qsizetype decodedFrom = 0;
    const auto letGo = [&](qsizetype to) {
        if (to > decodedFrom)
            source.decodedInPlace(bytes.data + decodedFrom, to - decodedFrom);
    };
    for (qsizetype at = 0; at < bytes.length && decoder.more();) {
        if (const qsizetype kept = decoder.keepInPlace(bytes.data + at, bytes.length - at, bytes.keeper); kept > 0) {
            letGo(at);
            at += kept;
            decodedFrom = at;
        }
        if (at == bytes.length)
            break;
        const qsizetype count = qMin(kDecoded, bytes.length - at);
        decoder.take(bytes.data + at, count, offset + at);
        at += count;
        if (at - decodedFrom >= kLetGo) {
            letGo(at);
            decodedFrom = at;
        }
    }
    letGo(bytes.length);
    decoder.finish();
}

} // namespace

void PartOfReading::noteStop(const Decoder &decoder) const
{
    if (!firstStopped || (!decoder.ended() && !decoder.invalid()))
        return;
    int seen = firstStopped->load(std::memory_order_relaxed);
    while (index < seen && !firstStopped->compare_exchange_weak(seen, index, std::memory_order_relaxed)) {
    }
}

bool readsInPlace(const ByteSource &source, Encoding encoding)
{
    return encoding == Encoding::Windows1252 && source.hasInPlace();
}

bool readThrough(ByteSource &source, Decoder &decoder, qsizetype offset, qsizetype skip, const PartOfReading &part)
{
    // Only Windows-1252 is taken without a copy: its bytes are their own text.
    auto *const windows1252 = dynamic_cast<Windows1252Decoder *>(&decoder);
    if (windows1252 && source.hasInPlace()) {
        if (const ByteSource::InPlace bytes = source.inPlace(); bytes.data) {
            readInPlace(source, bytes, *windows1252, offset);
            part.noteStop(decoder);
            return true;
        }
    }
    InPlaceSink *const inPlaceSink = windows1252 ? windows1252->inPlaceSink() : nullptr;
    QByteArray buffer(kReadPiece, Qt::Uninitialized);
    for (;;) {
        if (part.needless())
            break;
        // Windows-1252 is read straight into the sink's memory where it can be; only a piece that
        // is not text as it stands is copied out and decoded from the copy.
        char *room = inPlaceSink ? inPlaceSink->readingRoom(kReadPiece) : nullptr;
        const qsizetype count = source.read(room ? room : buffer.data(), buffer.size());
        if (count < 0)
            return false;
        if (count == 0)
            break;
        const qsizetype taken = room ? windows1252->takeFromRoom(room, count) : 0;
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

} // namespace TextEncoding
