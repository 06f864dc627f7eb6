#include "document/DocumentText.h"

#include "background/BackgroundWork.h"
#include "core/FileNames.h"
#include "core/linux/LeasedMapping.h"
#include "editor/TextStoreBuilder.h"


namespace {

// Decoded runs into a store under construction.
// Every way of reading is open to it: room made ahead, text taken without a copy, parts read at once.
class StoreSink final : public TextEncoding::TextSink,
                        public TextEncoding::ReservingSink,
                        public TextEncoding::InPlaceSink,
                        public TextEncoding::SplitSink
{
public:
    // `expected`: about how many units the text will have (a file's size in bytes).
    StoreSink(qsizetype expected, TextEncoding::SpareCore spareCore) { reserveAhead(expected, spareCore); }
    void restart() override { m_builder.restart(); }
    void windows1252(const char *bytes, qsizetype length) override { m_builder.appendWindows1252(bytes, length); }
    void utf16(const char16_t *units, qsizetype length) override { m_builder.appendUtf16(units, length); }
    void reserveAhead(qsizetype units, TextEncoding::SpareCore spareCore) override
    {
        m_builder.reserveAhead(units, spareCore == TextEncoding::SpareCore::Yes);
    }
    char *readingRoom(qsizetype length) override { return m_builder.readingRoom(length); }
    qsizetype takeFromRoom(qsizetype length) override { return m_builder.takeFromRoom(length); }
    qsizetype keepInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper) override
    {
        return m_builder.appendInPlace(bytes, length, keeper);
    }
    std::unique_ptr<TextSink> sinkForNextPart(qsizetype units, TextEncoding::SpareCore spareCore) override
    {
        return std::make_unique<StoreSink>(units, spareCore);
    }
    void appendPart(std::unique_ptr<TextSink> part) override
    {
        m_builder.append(std::move(static_cast<StoreSink &>(*part).m_builder));
    }
    [[nodiscard]] editor::TextStore take() { return m_builder.take(); }

private:
    editor::TextStoreBuilder m_builder;
};

} // namespace

namespace DocumentText {

Loaded read(const QString &path, std::optional<TextEncoding::Encoding> forced, qsizetype limit)
{
    StoreSink sink(0, TextEncoding::SpareCore::No); // reading tells it what to expect, once it knows how the file is read
    Loaded loaded;
    loaded.file = DocumentFile::readText(path, sink, forced, limit);
    if (loaded.file.status == DocumentFile::ReadStatus::Ok && !loaded.file.invalid)
        loaded.store = sink.take();
    return loaded;
}

bool encode(const editor::TextStore &store, TextEncoding::Encoding encoding, LineBreaks::Style lineBreaks,
            const TextEncoding::Encoder::Write &write)
{
    TextEncoding::Encoder encoder(encoding, write, lineBreaks);
    bool ok = true;
    store.forEachRun(0, store.size(), [&](const editor::TextRun &run) {
        ok = run.windows1252 ? encoder.windows1252(run.windows1252, run.length) : encoder.utf16(run.utf16, run.length);
        return ok;
    });
    return encoder.finish() && ok;
}

QByteArray bytes(const editor::TextStore &store, TextEncoding::Encoding encoding, LineBreaks::Style lineBreaks)
{
    QByteArray result;
    encode(store, encoding, lineBreaks, [&result](QByteArrayView piece) {
        result.append(piece);
        return true;
    });
    return result;
}

DocumentFile::WriteStatus write(const QString &path, const editor::TextStore &store, TextEncoding::Encoding encoding,
                                LineBreaks::Style lineBreaks)
{
    // The file this save replaces is let go of (text read in place from it copied, its cached pages
    // dropped) on a thread of its own while the new file is written and synced, rather than after
    // or in the rename: the save then waits for the longer of the two, not for both.
    const QByteArray name = FileNames::encode(path); // the file's own bytes, a name not in UTF-8 too
    BackgroundWork copy([&name] { LeasedMapping::letGoOfFileAt(name.constData()); });
    const DocumentFile::WriteStatus status = DocumentFile::writeWith(path, [&](const std::function<bool(QByteArrayView)> &write) {
        return encode(store, encoding, lineBreaks, write);
    });
    if (!copy.started())
        LeasedMapping::letGoOfFileAt(name.constData());
    copy.join();
    // The text may still lie in another file the new one replaced (through a link).
    if (status == DocumentFile::WriteStatus::Ok)
        LeasedMapping::copyUnnamed();
    return status;
}

} // namespace DocumentText
