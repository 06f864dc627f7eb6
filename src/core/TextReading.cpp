#include "core/TextReading.h"

#include "core/Decoder.h"
#include "core/EncodingDeclaration.h"
#include "core/EncodingDetection.h"
#include "core/PartedReading.h"
#include "core/SourceReading.h"

#include "codec/Windows1252.h"

#include <cstring>
#include <limits>
#include <new>

namespace TextEncoding {

namespace {

// One reading of the whole source in one encoding, from the start.
ReadingOutcome readOnce(ByteSource &source, TextSink &sink, Encoding encoding, qsizetype skip, qsizetype limit)
{
    if (const std::optional<ReadingOutcome> parts = readInParts(source, sink, encoding, skip, limit))
        return *parts;
    if (!source.rewind())
        return {ReadStatus::ReadError};
    sink.restart();
    if (auto *const reserving = dynamic_cast<ReservingSink *>(&sink))
        reserving->reserveAhead(readsInPlace(source, encoding) ? 0 : qMax<qsizetype>(0, source.size()), SpareCore::Yes);
    const std::unique_ptr<Decoder> decoder = makeDecoder(encoding, sink, limit);
    if (!readThrough(source, *decoder, 0, skip))
        return {ReadStatus::ReadError};
    if (decoder->tooLarge())
        return {ReadStatus::TooLarge};
    return {ReadStatus::Ok, decoder->invalid(), decoder->sawMultiByte(), decoder->nulPosition(), decoder->breaks()};
}

// The first bytes, for the mark and the declaration.
QByteArray headOf(ByteSource &source)
{
    QByteArray head(kHeadLength, Qt::Uninitialized);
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

class MemorySource : public ByteSource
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

class StringSink : public TextSink
{
public:
    void restart() override { text.clear(); }
    void windows1252(const char *bytes, qsizetype length) override
    {
        text += Windows1252::decode(QByteArrayView(bytes, length));
    }
    void utf16(const char16_t *units, qsizetype length) override { text.append(QStringView(units, length)); }
    QString text;
};

// The survey of the source's UTF-8 from its start, as far as it can tell anything.
std::optional<DamagedUtf8> surveyOf(ByteSource &source)
{
    Utf8Survey survey;
    if (!source.rewind())
        return std::nullopt;
    if (source.hasInPlace()) {
        const ByteSource::InPlace bytes = source.inPlace();
        for (qsizetype at = 0; at < bytes.length && !survey.settled(); at += kReadPiece)
            survey.take(QByteArrayView(bytes.data + at, qMin(kReadPiece, bytes.length - at)));
    } else {
        QByteArray piece(kReadPiece, Qt::Uninitialized);
        while (!survey.settled()) {
            const qsizetype count = source.read(piece.data(), piece.size());
            if (count < 0)
                return std::nullopt;
            if (count == 0)
                break;
            survey.take(QByteArrayView(piece.constData(), count));
        }
    }
    survey.finish();
    return survey.damage();
}

// Whether a head already no UTF-8 is still near enough to it that the whole file is worth a survey.
bool headLooksLikeUtf8(QByteArrayView head)
{
    Utf8Survey survey;
    survey.take(head);
    return survey.sequences() >= Utf8Survey::kSequencesPerInvalid * survey.invalidBytes();
}

// See read(); `encoding` follows the encoding being read in.
ReadResult readIn(ByteSource &source, TextSink &sink, std::optional<Encoding> forced, qsizetype limit,
                  Encoding &encoding)
{
    const QByteArray head = headOf(source);
    encoding = forced ? *forced : firstGuess(head, source.size());
    const Encoding guessed = encoding;
    ReadingOutcome reading = readOnce(source, sink, encoding, markLength(encoding, head), limit);
    if (reading.status != ReadStatus::Ok)
        return {reading.status, encoding, 0};
    const bool fellBack = reading.invalid;
    if (reading.invalid) {
        if (forced)
            return {ReadStatus::Invalid, encoding, 0};
        encoding = Encoding::Windows1252;
        reading = readOnce(source, sink, encoding, 0, limit);
        if (reading.status != ReadStatus::Ok)
            return {reading.status, encoding, 0};
    } else if (!forced && encoding == Encoding::Utf8) {
        encoding = validUtf8KeptAs(head, reading.multiByte);
    }
    ReadResult result{ReadStatus::Ok, encoding, reading.nulPosition, LineBreaks::styleOf(reading.breaks)};
    if (forced)
        return result;
    // A file read in Windows-1252 for want of valid UTF-8, where the bytes could be UTF-8: a large
    // one whose head was no UTF-8 already was never tried in it.
    const bool mayBeUtf8 = fellBack ? guessed == Encoding::Utf8 || guessed == Encoding::Utf8Bom
                                    : guessed == Encoding::Windows1252 && headLooksLikeUtf8(head);
    if (mayBeUtf8)
        result.damagedUtf8 = surveyOf(source);
    if (!encodingOfMark(head) && !isUtf16(encoding))
        result.declared = declaredEncoding(head.first(qMin(head.size(), kHeadLength)), kDeclarationReach);
    result.undeclaredAscii = guessed == Encoding::Utf8 && !fellBack && !reading.multiByte && !result.declared;
    return result;
}

} // namespace

ReadResult read(ByteSource &source, TextSink &sink, std::optional<Encoding> forced, qsizetype limit)
{
    Encoding encoding = forced.value_or(Encoding::Windows1252);
    try {
        return readIn(source, sink, forced, limit, encoding);
    } catch (const std::bad_alloc &) {
        // The sink holds part of a text at most, which the caller lets go.
        return {ReadStatus::OutOfMemory, encoding, 0};
    }
}

std::optional<Decoded> decode(QByteArrayView bytes, std::optional<Encoding> forced)
{
    MemorySource source(bytes);
    StringSink sink;
    const ReadResult result = read(source, sink, forced, std::numeric_limits<qsizetype>::max());
    if (result.status != ReadStatus::Ok)
        return std::nullopt;
    return Decoded{sink.text, result.encoding, result.nulPosition, result.lineBreaks};
}

} // namespace TextEncoding
