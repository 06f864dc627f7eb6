// Any bytes as a document file: the text read from it, written and read again, stays the same, and
// the bytes written are the file's own with every break made CR LF and cut at the first NUL.

#include "FileFormat.h"
#include "FuzzCheck.h"

#include "core/DocumentFile.h"
#include "core/Windows1252.h"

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
    const QByteArray expected = normalisedFile(bytes);
    const QString text = Windows1252::decode(expected);
    FUZZ_CHECK(Windows1252::encode(text) == expected);

    const QString in = scratch().filePath(QStringLiteral("in.html"));
    const QString out = scratch().filePath(QStringLiteral("out.html"));
    {
        QFile file(in);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    const DocumentFile::ReadResult read = DocumentFile::readBytes(in);
    FUZZ_CHECK(read.status == DocumentFile::ReadStatus::Ok);
    FUZZ_CHECK(read.bytes == expected);

    // A limit just under or at the text's length: refused exactly when the text is longer.
    for (const qsizetype limit : {text.size(), text.size() - 1}) {
        if (limit < 0)
            continue;
        const DocumentFile::ReadResult limited = DocumentFile::readBytes(in, limit);
        FUZZ_CHECK(limited.status == (text.size() > limit ? DocumentFile::ReadStatus::TooLarge
                                                          : DocumentFile::ReadStatus::Ok));
    }

    FUZZ_CHECK(DocumentFile::write(out, text) == DocumentFile::WriteStatus::Ok);
    FUZZ_CHECK(readRaw(out) == expected);
    const DocumentFile::ReadResult again = DocumentFile::readBytes(out);
    FUZZ_CHECK(again.status == DocumentFile::ReadStatus::Ok);
    FUZZ_CHECK(again.bytes == expected);
    return 0;
}
