#include "document/DocumentText.h"

#include "core/LeasedMapping.h"

namespace {

// Decoded runs into a store under construction.
class StoreSink : public TextEncoding::TextSink
{
public:
    // `expected`: about how many units the text will have (a file's size in bytes).
    StoreSink(qsizetype expected, bool spareCore) { m_builder.expect(expected, spareCore); }
    void restart() override { m_builder.restart(); }
    void expect(qsizetype units, bool spareCore) override { m_builder.expect(units, spareCore); }
    void compact(const char *bytes, qsizetype length) override { m_builder.appendCompact(bytes, length); }
    void utf16(const char16_t *units, qsizetype length) override { m_builder.appendUtf16(units, length); }
    char *compactRoom(qsizetype length) override { return m_builder.room(length); }
    qsizetype compactWritten(qsizetype length) override { return m_builder.written(length); }
    qsizetype compactInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &keeper) override
    {
        return m_builder.appendInPlace(bytes, length, keeper);
    }
    std::unique_ptr<TextSink> follower(qsizetype expected, bool spareCore) override
    {
        return std::make_unique<StoreSink>(expected, spareCore);
    }
    void append(std::unique_ptr<TextSink> follower) override
    {
        m_builder.append(std::move(static_cast<StoreSink &>(*follower).m_builder));
    }
    [[nodiscard]] editor::TextStore take() { return m_builder.take(); }

private:
    editor::TextStore::Builder m_builder;
};

} // namespace

namespace DocumentText {

Loaded read(const QString &path, std::optional<TextEncoding::Encoding> forced, qsizetype limit)
{
    StoreSink sink(0, false); // reading tells it what to expect, once it knows how the file is read
    Loaded loaded;
    loaded.file = DocumentFile::readText(path, sink, forced, limit);
    if (loaded.file.status == DocumentFile::ReadStatus::Ok && !loaded.file.invalid)
        loaded.store = sink.take();
    return loaded;
}

bool encode(const editor::TextStore &store, TextEncoding::Encoding encoding, const TextEncoding::Encoder::Write &write)
{
    TextEncoding::Encoder encoder(encoding, write);
    bool ok = true;
    store.forEachRun(0, store.size(), [&](const editor::TextRun &run) {
        ok = run.bytes ? encoder.compact(run.bytes, run.length) : encoder.utf16(run.utf16, run.length);
        return ok;
    });
    return encoder.finish() && ok;
}

QByteArray bytes(const editor::TextStore &store, TextEncoding::Encoding encoding)
{
    QByteArray result;
    encode(store, encoding, [&result](QByteArrayView piece) {
        result.append(piece);
        return true;
    });
    return result;
}

DocumentFile::WriteStatus write(const QString &path, const editor::TextStore &store, TextEncoding::Encoding encoding)
{
    const DocumentFile::WriteStatus status = DocumentFile::writeWith(path, [&](const std::function<bool(QByteArrayView)> &write) {
        return encode(store, encoding, write);
    });
    // The text may still lie in the file the new one replaced.
    if (status == DocumentFile::WriteStatus::Ok)
        LeasedMapping::copyUnnamed();
    return status;
}

} // namespace DocumentText
