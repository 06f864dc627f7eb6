// Any bytes as a document file: the text read from it, written and read again, stays the same, and
// the bytes written are the file's own cut at the first NUL, every break made CR LF or, saved as a
// page, the break most of them are.

#include "FileFormat.h"
#include "FuzzCheck.h"

#include "document/DocumentText.h"
#include "core/DocumentFile.h"
#include "core/TextReading.h"
#include "codec/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

QByteArray readRaw(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

const QTemporaryDir &scratch()
{
    // In memory where there is such a folder: every write is synced to its disk.
    static const QTemporaryDir dir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/orvel-fuzz-XXXXXX")
                                                              : QDir::tempPath() + QStringLiteral("/orvel-fuzz-XXXXXX"));
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = TextEncoding::decode(bytes, TextEncoding::Encoding::Windows1252)->text;
    const QByteArray expected = normalisedFile(bytes, "\r\n");
    FUZZ_CHECK(Windows1252::encode(text) == expected);
    FUZZ_CHECK(Windows1252::decode(expected) == text);

    const QString in = scratch().filePath(QStringLiteral("in.html"));
    const QString out = scratch().filePath(QStringLiteral("out.html"));
    {
        QFile file(in);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const DocumentText::Loaded read = DocumentText::read(in, TextEncoding::Encoding::Windows1252);
    FUZZ_CHECK(read.file.status == DocumentFile::ReadStatus::Ok);
    FUZZ_CHECK(read.store.text() == text);

    // A limit just under or at the text's length: refused exactly when the text is longer.
    for (const qsizetype limit : {text.size(), text.size() - 1}) {
        if (limit < 0)
            continue;
        const DocumentText::Loaded limited = DocumentText::read(in, TextEncoding::Encoding::Windows1252, limit);
        FUZZ_CHECK(limited.file.status == (text.size() > limit ? DocumentFile::ReadStatus::TooLarge
                                                               : DocumentFile::ReadStatus::Ok));
    }

    // Read as a page, in whatever encoding its bytes show, and written back in it: a Windows-1252 or
    // UTF-8 file is its own bytes with breaks made one kind and cut at a NUL (the mark stays); any file
    // written reads back as the same text in the same encoding.
    DocumentText::Loaded page = DocumentText::read(in);
    FUZZ_CHECK(page.file.status == DocumentFile::ReadStatus::Ok && !page.file.invalid);
    const std::optional<TextEncoding::Decoded> inMemory = TextEncoding::decode(bytes);
    FUZZ_CHECK(inMemory && inMemory->encoding == page.file.encoding && inMemory->text == page.store.text());
    // Saved, a page keeps the break most of its breaks are, and reads back as the same text.
    const bool utf16 = page.file.encoding == TextEncoding::Encoding::Utf16LE || page.file.encoding == TextEncoding::Encoding::Utf16BE;
    FUZZ_CHECK(DocumentText::write(out, page.store, page.file.encoding, page.file.lineBreaks) == DocumentFile::WriteStatus::Ok);
    if (!utf16)
        FUZZ_CHECK(readRaw(out) == normalisedFile(bytes));
    const DocumentText::Loaded styled = DocumentText::read(out);
    FUZZ_CHECK(styled.file.status == DocumentFile::ReadStatus::Ok);
    if (styled.file.encoding == page.file.encoding)
        FUZZ_CHECK(styled.store.sameText(page.store) && styled.file.lineBreaks == page.file.lineBreaks);
    FUZZ_CHECK(DocumentText::write(out, page.store, page.file.encoding, LineBreaks::Style::CrLf) == DocumentFile::WriteStatus::Ok);
    const QByteArray pageBytes = readRaw(out);
    if (!utf16)
        FUZZ_CHECK(pageBytes == normalisedFile(bytes, "\r\n"));
    // Read again it may be taken for another encoding (a Windows-1252 text cut at a NUL that now
    // starts as a byte order mark does): then too it writes back the same bytes.
    const DocumentText::Loaded reread = DocumentText::read(out);
    FUZZ_CHECK(DocumentText::bytes(reread.store, reread.file.encoding) == pageBytes);
    if (reread.file.encoding == page.file.encoding)
        FUZZ_CHECK(reread.store.sameText(page.store));

    FUZZ_CHECK(DocumentText::write(out, read.store, TextEncoding::Encoding::Windows1252, LineBreaks::Style::CrLf) == DocumentFile::WriteStatus::Ok);
    FUZZ_CHECK(readRaw(out) == expected);
    const DocumentText::Loaded again = DocumentText::read(out, TextEncoding::Encoding::Windows1252);
    FUZZ_CHECK(again.file.status == DocumentFile::ReadStatus::Ok);
    FUZZ_CHECK(again.store.text() == text);
    return 0;
}
