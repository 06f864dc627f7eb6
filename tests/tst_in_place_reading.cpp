// Text read where a file's bytes lie: what is kept stays there, and the pages of what had to be
// decoded (a page of LF breaks) leave memory as the reading goes, so that they are not held twice.

#include "codec/LineBreaks.h"
#include "core/FileDescriptor.h"
#include "core/TextReading.h"
#include "core/linux/LeasedMapping.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Range = std::pair<qsizetype, qsizetype>; // [from, to) in the source's bytes

// Bytes in memory given in place, noting which of them the reading says it decoded.
class InPlaceBytes final : public TextEncoding::ByteSource
{
public:
    explicit InPlaceBytes(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qsizetype read(char *buffer, qsizetype capacity) override
    {
        const qsizetype count = qMin(capacity, m_bytes.size() - m_at);
        std::memcpy(buffer, m_bytes.constData() + m_at, size_t(count));
        m_at += count;
        return count;
    }
    bool rewind() override
    {
        m_at = 0;
        return true;
    }
    qsizetype size() override { return m_bytes.size(); }
    [[nodiscard]] bool hasInPlace() const override { return true; }
    InPlace inPlace() override
    {
        const qsizetype at = std::exchange(m_at, m_bytes.size());
        return {m_bytes.constData() + at, m_bytes.size() - at, std::make_shared<int>(0)};
    }
    void decodedInPlace(const char *bytes, qsizetype length) override
    {
        decoded.emplace_back(bytes - m_bytes.constData(), bytes - m_bytes.constData() + length);
    }
    [[nodiscard]] const char *data() const { return m_bytes.constData(); }

    std::vector<Range> decoded;

private:
    const QByteArray m_bytes;
    qsizetype m_at = 0;
};

// Keeps runs of 4 KiB and more that are text as they stand, noting where they lie.
class KeepingSink final : public TextEncoding::TextSink, public TextEncoding::InPlaceSink
{
public:
    explicit KeepingSink(const char *source) : m_source(source) {}
    void restart() override
    {
        text.clear();
        kept.clear();
    }
    void windows1252(const char *bytes, qsizetype length) override { text.append(bytes, length); }
    void utf16(const char16_t *, qsizetype) override { QFAIL("Windows-1252 text came as UTF-16"); }
    char *readingRoom(qsizetype) override { return nullptr; }
    qsizetype takeFromRoom(qsizetype) override { return 0; }
    qsizetype keepInPlace(const char *bytes, qsizetype length, const std::shared_ptr<const void> &) override
    {
        const qsizetype run = LineBreaks::plainRunEnd(bytes, 0, length, true);
        if (run < 4096)
            return 0;
        text.append(bytes, run);
        kept.emplace_back(bytes - m_source, bytes - m_source + run);
        return run;
    }

    QByteArray text;
    std::vector<Range> kept;

private:
    const char *const m_source;
};

QByteArray lines(int count, const char *lineBreak)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "<p>Linha " + QByteArray::number(i) + " de uma p\xe1gina.</p>" + lineBreak;
    return bytes;
}

// The kilobytes of this program's memory in the mapping that begins at `start`; -1 when none does.
qsizetype residentKbOfMappingAt(const void *start)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray address = QByteArray::number(quintptr(start), 16) + '-';
    bool inMapping = false;
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        if (line.contains('-') && !line.startsWith("VmFlags") && line.indexOf(':') > line.indexOf(' '))
            inMapping = line.startsWith(address); // a mapping's first line: its addresses, then more
        else if (inMapping && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

class TestInPlaceReading : public QObject
{
    Q_OBJECT

private slots:
    void decodedBytesAreLetGoOfAndKeptOnesNot_data();
    void decodedBytesAreLetGoOfAndKeptOnesNot();
    void droppedPagesLeaveMemoryAndReadBackTheSame();
};

void TestInPlaceReading::decodedBytesAreLetGoOfAndKeptOnesNot_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF, then LF") << lines(60000, "\r\n") + lines(60000, "\n");
    QTest::newRow("LF, then CR LF") << lines(60000, "\n") + lines(60000, "\r\n");
    QTest::newRow("LF only, several MiB") << lines(150000, "\n");
    QTest::newRow("CR LF only") << lines(60000, "\r\n");
}

// What was kept is never let go of; everything else is, up to the last byte; the text is the same.
void TestInPlaceReading::decodedBytesAreLetGoOfAndKeptOnesNot()
{
    QFETCH(QByteArray, bytes);
    InPlaceBytes source(bytes);
    KeepingSink sink(source.data());
    const TextEncoding::ReadResult result =
        TextEncoding::read(source, sink, TextEncoding::Encoding::Windows1252, qsizetype(1) << 30);
    QCOMPARE(int(result.status), int(TextEncoding::ReadStatus::Ok));
    QByteArray expected = bytes;
    expected.replace("\r\n", "\n").replace("\n", "\r\n");
    QCOMPARE(sink.text, expected);

    std::vector<Range> all = sink.kept;
    all.insert(all.end(), source.decoded.begin(), source.decoded.end());
    std::sort(all.begin(), all.end());
    qsizetype at = 0;
    for (const Range &range : all) {
        QCOMPARE(range.first, at); // no gap, no overlap: each byte kept or let go of, once
        at = range.second;
    }
    QCOMPARE(at, bytes.size());
}

// A mapping's whole pages inside the bytes named leave memory; reading them again brings back the
// file's bytes.
void TestInPlaceReading::droppedPagesLeaveMemoryAndReadBackTheSame()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    const QByteArray bytes = lines(150000, "\r\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    const std::shared_ptr<const LeasedMapping> mapping = LeasedMapping::map(fd.get());
    QVERIFY2(mapping, "no lease on a file of the test's own");
    QCOMPARE(QByteArray::fromRawData(mapping->data(), mapping->size()), bytes); // every page read
    const qsizetype before = residentKbOfMappingAt(mapping->data());
    QVERIFY(before * 1024 >= bytes.size() - 4096);

    const long page = ::sysconf(_SC_PAGESIZE);
    // 1 MiB less a byte, from a byte past a page's start: the pages wholly inside go, not the two ends.
    mapping->dropPagesOf(mapping->data() + page + 1, 1024 * 1024 - 1);
    const qsizetype dropped = (1024 * 1024 - page) / page;
    // At least those pages: the kernel may hold a file's pages in larger folios and count them so.
    QVERIFY(residentKbOfMappingAt(mapping->data()) <= before - dropped * page / 1024);
    QCOMPARE(QByteArray::fromRawData(mapping->data(), mapping->size()), bytes);
}

QTEST_GUILESS_MAIN(TestInPlaceReading)
#include "tst_in_place_reading.moc"
