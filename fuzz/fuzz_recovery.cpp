// Recovery copies: any bytes are read as a copy without harm, and what is read back from a copy is
// only ever what was written, never a cut or altered copy.

#include "FuzzCheck.h"

#include "core/RecoveryCopy.h"
#include "codec/Windows1252.h"

#include <QFile>

#include <cstdint>

namespace {

QByteArray bytesOf(const RecoveryCopy::Content &content)
{
    return RecoveryCopy::compose(content);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The bytes as a copy found on disk: read or refused, and what is read writes back the same.
    const std::optional<RecoveryCopy::Header> header = RecoveryCopy::parseHeader(bytes);
    if (header)
        FUZZ_CHECK(header->length <= qMin(bytes.size(), RecoveryCopy::kHeaderLimit) && header->size >= 0);
    if (const std::optional<RecoveryCopy::Content> found = RecoveryCopy::parse(bytes)) {
        FUZZ_CHECK(RecoveryCopy::parse(bytesOf(*found)) == found);
        // What the question shows comes from the header alone, and says what the whole copy says.
        FUZZ_CHECK(header && header->length + header->size == bytes.size());
        FUZZ_CHECK(header->fileName == found->fileName && header->encoding == found->encoding);
    }

    // The bytes as a document and its file name (split at the first NUL).
    const qsizetype split = bytes.indexOf('\0');
    const QString text = Windows1252::decode(split < 0 ? bytes : bytes.left(split));
    const QString name = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));
    const QByteArray written = bytesOf({text, name});
    const std::optional<RecoveryCopy::Content> back = RecoveryCopy::parse(written);
    FUZZ_CHECK(back);
    FUZZ_CHECK(back->text == text);
    const std::optional<RecoveryCopy::Header> writtenHeader =
        RecoveryCopy::parseHeader(written.left(written.indexOf("\r\n") + 2));
    FUZZ_CHECK(writtenHeader && writtenHeader->fileName == back->fileName);
    if (QFile::decodeName(QFile::encodeName(name)) == name) // a name the file system can hold
        FUZZ_CHECK(back->fileName == name);

    // A copy cut short, or with a byte of its text changed, is never read as one.
    for (const qsizetype cut : {qsizetype(0), written.size() / 2, written.size() - 1})
        FUZZ_CHECK(!RecoveryCopy::parse(written.left(cut)));
    if (!text.isEmpty()) {
        QByteArray changed = written;
        const qsizetype at = changed.size() - 1 - qsizetype(data[0]) % text.size();
        changed[at] = char(changed.at(at) ^ 0x20);
        FUZZ_CHECK(!RecoveryCopy::parse(changed));
    }
    return 0;
}
