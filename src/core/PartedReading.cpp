#include "core/PartedReading.h"

#include "core/SourceReading.h"

#include "background/BackgroundWork.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace TextEncoding {

namespace {

// A file is read in parts each at least kSmallestPart long and at most kMostParts of them.
constexpr qsizetype kSmallestPart = qsizetype(2) * 1024 * 1024;
constexpr qsizetype kMostParts = 16;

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
std::vector<qsizetype> cutsOf(ByteSource &source, qsizetype size, int count)
{
    constexpr qsizetype kLook = 64 * 1024;
    std::vector<qsizetype> cuts{0};
    QByteArray bytes(kLook, Qt::Uninitialized);
    for (int i = 1; i < count; ++i) {
        const qsizetype near = qMax(size / count * i, cuts.back());
        const std::unique_ptr<ByteSource> look = source.part(near, qMin(size, near + kLook));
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

} // namespace

std::optional<ReadingOutcome> readInParts(ByteSource &source, TextSink &sink, Encoding encoding, qsizetype skip,
                                          qsizetype limit)
{
    auto *const split = dynamic_cast<SplitSink *>(&sink);
    if (!split || isUtf16(encoding))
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
    const SpareCore spareCore = count <= 2 ? SpareCore::Yes : SpareCore::No;
    std::vector<std::unique_ptr<ByteSource>> sources;
    std::vector<std::unique_ptr<TextSink>> partSinks;
    for (int i = 0; i < count; ++i) {
        sources.push_back(source.part(cuts[size_t(i)], cuts[size_t(i) + 1]));
        if (!sources.back())
            return std::nullopt;
        if (i > 0) {
            partSinks.push_back(split->sinkForNextPart(inPlace ? 0 : cuts[size_t(i) + 1] - cuts[size_t(i)], spareCore));
            if (!partSinks.back())
                return std::nullopt;
        }
    }
    sink.restart();
    if (auto *const reserving = dynamic_cast<ReservingSink *>(&sink))
        reserving->reserveAhead(inPlace ? 0 : cuts[1], spareCore);
    const auto sinkOf = [&](int i) -> TextSink & { return i == 0 ? sink : *partSinks[size_t(i) - 1]; };
    std::vector<std::unique_ptr<Decoder>> decoders{size_t(count)};
    std::vector<char> read(size_t(count), false);
    std::atomic<int> firstStopped = count;
    const auto readPart = [&](int i) {
        // Made here, so that the thread of the part writes its buffers first.
        decoders[size_t(i)] = makeDecoder(encoding, sinkOf(i), limit);
        read[size_t(i)] = readThrough(*sources[size_t(i)], *decoders[size_t(i)], cuts[size_t(i)], i == 0 ? skip : 0,
                                      PartOfReading{i, &firstStopped});
    };
    // Each part's reading ends in an outcome, whatever it throws: memory that cannot be had for a
    // part's text is told, as an out-of-memory reading, not left to end the program.
    std::vector<WorkOutcome> outcomes(static_cast<size_t>(count));
    std::vector<BackgroundWork> threads;
    threads.reserve(size_t(count));
    int started = 1;
    for (; started < count; ++started) {
        threads.emplace_back([&readPart, started] { readPart(started); });
        if (!threads.back().started()) // no more threads to be had: this one reads the parts left, in turn
            break;
    }
    outcomes[0] = runCaught([&] { readPart(0); });
    for (int i = started; i < count; ++i)
        outcomes[size_t(i)] = runCaught([&] { readPart(i); });
    for (int i = 1; i < started; ++i)
        outcomes[size_t(i)] = threads[size_t(i) - 1].join();
    // As read from start to end: the text ends in the first part that holds a NUL or bytes not
    // valid, and the parts after it are no part of the answer; it is found too large as soon as
    // what came before passes the limit, and nothing after that is read, so a part that could not be
    // read counts only when the text up to where its reading failed (what its decoder took) is
    // still within the limit.
    qsizetype units = 0;
    bool multiByte = false;
    LineBreaks::Counts breaks; // each part starts a line: no CR LF is cut between two
    int last = count - 1;
    for (int i = 0; i < count; ++i) {
        if (!outcomes[size_t(i)].done()) {
            return ReadingOutcome{outcomes[size_t(i)].ending == WorkOutcome::Ending::OutOfMemory ? ReadStatus::OutOfMemory
                                                                                                : ReadStatus::ReadError};
        }
        const Decoder &decoder = *decoders[size_t(i)];
        units += decoder.count();
        if (decoder.tooLarge() || units > limit)
            return ReadingOutcome{ReadStatus::TooLarge};
        if (!read[size_t(i)])
            return ReadingOutcome{ReadStatus::ReadError};
        multiByte = multiByte || decoder.sawMultiByte();
        breaks += decoder.breaks();
        if (decoder.ended() || decoder.invalid()) {
            last = i;
            break;
        }
    }
    for (int i = 1; i <= last; ++i)
        split->appendPart(std::move(partSinks[size_t(i) - 1]));
    const Decoder &ending = *decoders[size_t(last)];
    return ReadingOutcome{ReadStatus::Ok, ending.invalid(), multiByte, ending.nulPosition(), breaks};
}

} // namespace TextEncoding
