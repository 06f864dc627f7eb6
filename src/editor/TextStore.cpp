#include "editor/TextStore.h"

#include "core/LineBreaks.h"

#include <algorithm>
#include <array>
#include <cstring>

// One piece of the text: bytes of the compact code, or UTF-16 once a character outside it came in.
struct TextChunk
{
    bool wide = false;
    QByteArray bytes;
    std::u16string units;
    std::vector<quint16> breaks; // offsets of the CRs, ascending

    [[nodiscard]] qsizetype length() const { return wide ? qsizetype(units.size()) : bytes.size(); }
};

namespace {

// 0x80..0x9F of the compact code; the rest is Latin-1.
constexpr std::array<char16_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> makeCompactTable()
{
    std::array<char16_t, 256> table = {};
    for (int byte = 0; byte < 256; ++byte)
        table[size_t(byte)] = byte >= 0x80 && byte <= 0x9F ? kHighRow[size_t(byte - 0x80)] : char16_t(byte);
    return table;
}

constexpr std::array<char16_t, 256> kCompactTable = makeCompactTable();

// The text in the compact code, or false when a character of it has none.
bool toCompact(QStringView text, QByteArray &out)
{
    out.resize(text.size());
    char *data = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = TextStore::unicodeToCompact(text[i].unicode());
        if (byte < 0)
            return false;
        data[i] = char(byte);
    }
    return true;
}

void widen(TextChunk &chunk)
{
    chunk.units.resize(size_t(chunk.bytes.size()));
    for (qsizetype i = 0; i < chunk.bytes.size(); ++i)
        chunk.units[size_t(i)] = kCompactTable[uchar(chunk.bytes[i])];
    chunk.bytes = QByteArray();
    chunk.wide = true;
}

// Replaces [offset, offset + removed) of the chunk with `text`; returns the change in its breaks.
qsizetype editChunk(TextChunk &chunk, qsizetype offset, qsizetype removed, QStringView text)
{
    auto &breaks = chunk.breaks;
    const auto first = std::lower_bound(breaks.begin(), breaks.end(), quint16(offset));
    const auto last = std::lower_bound(first, breaks.end(), offset + removed,
                                       [](quint16 at, qsizetype value) { return at < value; });
    const qsizetype delta = text.size() - removed;
    for (auto it = last; it != breaks.end(); ++it)
        *it = quint16(*it + delta);
    std::vector<quint16> added;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r'))
            added.push_back(quint16(offset + i));
    }
    const qsizetype change = qsizetype(added.size()) - (last - first);
    const auto at = breaks.erase(first, last);
    breaks.insert(at, added.begin(), added.end());

    QByteArray compact;
    if (!chunk.wide && toCompact(text, compact)) {
        chunk.bytes.replace(offset, removed, compact);
        return change;
    }
    if (!chunk.wide)
        widen(chunk);
    chunk.units.replace(size_t(offset), size_t(removed), reinterpret_cast<const char16_t *>(text.utf16()),
                        size_t(text.size()));
    return change;
}

} // namespace

char16_t TextStore::compactToUnicode(uchar byte)
{
    return kCompactTable[byte];
}

int TextStore::unicodeToCompact(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    // The high row's other characters lie in U+0152..U+02DC and U+2013..U+2122.
    if (unit > 0x9F && (unit < 0x152 || (unit > 0x2DC && unit < 0x2013) || unit > 0x2122))
        return -1;
    for (size_t i = 0; i < kHighRow.size(); ++i) {
        if (kHighRow[i] == unit)
            return int(0x80 + i);
    }
    return -1;
}

// --- Builder

TextStore::Builder::Builder() = default;

void TextStore::Builder::closeChunk()
{
    if (m_open && m_open->length() > 0)
        m_chunks.push_back(std::move(m_open));
    m_open.reset();
}

void TextStore::Builder::reserveFor(qsizetype length, bool wide)
{
    if (m_open && m_open->length() < kChunkTarget)
        return;
    closeChunk();
    m_open = std::make_shared<TextChunk>();
    m_open->wide = wide;
    // Room for the chunk and the last unit that may not be cut from it; small texts get what they need.
    const qsizetype room = qMin(kChunkTarget, length) + 1;
    if (wide)
        m_open->units.reserve(size_t(room));
    else
        m_open->bytes.reserve(room);
}

void TextStore::Builder::appendCompact(const char *bytes, qsizetype length)
{
    qsizetype i = 0;
    while (i < length) {
        reserveFor(length - i, false);
        TextChunk &chunk = *m_open;
        qsizetype stop = qMin(length, i + kChunkTarget - chunk.length());
        if (stop < length && bytes[stop - 1] == '\r') // a break stays in one chunk
            ++stop;
        const qsizetype base = chunk.length();
        LineBreaks::forEachBreakByte(bytes + i, stop - i, [&chunk, base, at = bytes + i](qsizetype k) {
            if (at[k] == '\r')
                chunk.breaks.push_back(quint16(base + k));
            return true;
        });
        if (chunk.wide) {
            for (qsizetype j = i; j < stop; ++j)
                chunk.units.push_back(kCompactTable[uchar(bytes[j])]);
        } else {
            chunk.bytes.append(bytes + i, stop - i);
        }
        m_size += stop - i;
        i = stop;
    }
}

void TextStore::Builder::appendUtf16(const char16_t *units, qsizetype length)
{
    qsizetype i = 0;
    while (i < length) {
        reserveFor(length - i, false);
        TextChunk &chunk = *m_open;
        qsizetype stop = qMin(length, i + kChunkTarget - chunk.length());
        // Neither a break nor a surrogate pair is cut between two chunks.
        if (stop < length && (units[stop - 1] == u'\r' || QChar::isHighSurrogate(units[stop - 1])))
            ++stop;
        if (chunk.wide) {
            for (qsizetype k = i; k < stop; ++k) {
                if (units[k] == u'\r')
                    chunk.breaks.push_back(quint16(chunk.units.size() + size_t(k - i)));
            }
            chunk.units.append(units + i, units + stop);
            m_size += stop - i;
            i = stop;
            continue;
        }
        const qsizetype from = i;
        for (; i < stop; ++i) {
            const int byte = unicodeToCompact(units[i]);
            if (byte < 0)
                break;
            if (byte == '\r')
                chunk.breaks.push_back(quint16(chunk.bytes.size()));
            chunk.bytes.append(char(byte));
        }
        m_size += i - from;
        if (i == stop)
            continue;
        // A character the compact code lacks. A chunk with much compact text before it ends there,
        // so that one such character does not double a whole chunk's memory.
        if (chunk.length() > kChunkTarget / 8) {
            closeChunk();
            m_open = std::make_shared<TextChunk>();
            m_open->wide = true;
            m_open->units.reserve(size_t(qMin(kChunkTarget, length - i) + 1));
        } else {
            widen(chunk);
        }
    }
}

TextStore TextStore::Builder::take()
{
    closeChunk();
    TextStore store;
    store.m_chunks = std::move(m_chunks);
    store.m_size = m_size;
    store.reindex();
    m_chunks.clear();
    m_size = 0;
    return store;
}

// --- Sums

void TextStore::Sums::build(const std::vector<qsizetype> &values)
{
    const size_t n = values.size();
    m_tree.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        m_tree[i] += values[i - 1];
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
}

void TextStore::Sums::add(qsizetype index, qsizetype delta)
{
    for (size_t i = size_t(index) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

qsizetype TextStore::Sums::prefix(qsizetype count) const
{
    qsizetype sum = 0;
    for (size_t i = size_t(count); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return sum;
}

qsizetype TextStore::Sums::countUpTo(qsizetype value) const
{
    const size_t n = m_tree.size() - 1;
    size_t step = 1;
    while (step * 2 <= n)
        step *= 2;
    size_t index = 0;
    qsizetype sum = 0;
    for (; step > 0; step /= 2) {
        if (index + step <= n && sum + m_tree[index + step] <= value) {
            index += step;
            sum += m_tree[index];
        }
    }
    return qsizetype(index);
}

// --- TextStore

TextStore::TextStore()
{
    reindex();
}

TextStore::~TextStore() = default;
TextStore::TextStore(const TextStore &other) = default;
TextStore &TextStore::operator=(const TextStore &other) = default;
TextStore::TextStore(TextStore &&other) noexcept = default;
TextStore &TextStore::operator=(TextStore &&other) noexcept = default;

TextStore TextStore::fromText(QStringView text)
{
    Builder builder;
    builder.append(text);
    return builder.take();
}

TextStore TextStore::fromCompact(const QByteArray &bytes)
{
    Builder builder;
    builder.appendCompact(bytes.constData(), bytes.size());
    return builder.take();
}

const char *TextStore::bytesOf(const TextChunk &chunk)
{
    return chunk.wide ? nullptr : chunk.bytes.constData();
}

const char16_t *TextStore::unitsOf(const TextChunk &chunk)
{
    return chunk.units.data();
}

qsizetype TextStore::lengthOf(const TextChunk &chunk)
{
    return chunk.length();
}

void TextStore::reindex()
{
    std::vector<qsizetype> lengths;
    std::vector<qsizetype> breaks;
    lengths.reserve(m_chunks.size());
    breaks.reserve(m_chunks.size());
    m_size = 0;
    m_breakCount = 0;
    for (const auto &chunk : m_chunks) {
        lengths.push_back(chunk->length());
        breaks.push_back(qsizetype(chunk->breaks.size()));
        m_size += lengths.back();
        m_breakCount += breaks.back();
    }
    m_lengths.build(lengths);
    m_breaks.build(breaks);
}

TextChunk &TextStore::writable(qsizetype chunk)
{
    auto &held = m_chunks[size_t(chunk)];
    // Shared with a snapshot: that copy keeps the old chunk, this store gets a new one.
    if (held.use_count() > 1)
        held = std::make_shared<TextChunk>(*held);
    return *held;
}

TextStore::Place TextStore::place(qsizetype pos) const
{
    Q_ASSERT(pos >= 0 && pos <= m_size);
    if (m_chunks.empty())
        return {0, 0, 0};
    if (pos >= m_size) {
        const qsizetype last = qsizetype(m_chunks.size()) - 1;
        const qsizetype length = m_chunks.back()->length();
        return {last, length, m_size - length};
    }
    const qsizetype chunk = m_lengths.countUpTo(pos);
    const qsizetype start = m_lengths.prefix(chunk);
    return {chunk, pos - start, start};
}

QChar TextStore::charAt(qsizetype pos) const
{
    Q_ASSERT(pos >= 0 && pos < m_size);
    const Place at = place(pos);
    const TextChunk &chunk = *m_chunks[size_t(at.chunk)];
    return chunk.wide ? QChar(chunk.units[size_t(at.offset)]) : QChar(kCompactTable[uchar(chunk.bytes[at.offset])]);
}

QString TextStore::text(qsizetype start, qsizetype end) const
{
    Q_ASSERT(start >= 0 && start <= end && end <= m_size);
    QString result(end - start, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    forEachRun(start, end, [&out](const TextRun &run) {
        if (run.bytes) {
            for (qsizetype i = 0; i < run.length; ++i)
                *out++ = kCompactTable[uchar(run.bytes[i])];
        } else {
            std::memcpy(out, run.utf16, size_t(run.length) * sizeof(char16_t));
            out += run.length;
        }
        return true;
    });
    return result;
}

bool TextStore::sameText(const TextStore &other) const
{
    if (other.size() != size())
        return false;
    std::vector<TextRun> theirs;
    other.forEachRun(0, other.size(), [&theirs](const TextRun &run) {
        theirs.push_back(run);
        return true;
    });
    size_t index = 0;
    qsizetype used = 0; // of theirs[index]
    bool same = true;
    forEachRun(0, size(), [&](const TextRun &run) {
        qsizetype done = 0;
        while (same && done < run.length) {
            const TextRun &their = theirs[index];
            const qsizetype count = qMin(run.length - done, their.length - used);
            if (run.bytes && their.bytes) {
                same = std::memcmp(run.bytes + done, their.bytes + used, size_t(count)) == 0;
            } else {
                for (qsizetype i = 0; same && i < count; ++i) {
                    const char16_t mine = run.bytes ? kCompactTable[uchar(run.bytes[done + i])] : run.utf16[done + i];
                    const char16_t its = their.bytes ? kCompactTable[uchar(their.bytes[used + i])]
                                                     : their.utf16[used + i];
                    same = mine == its;
                }
            }
            done += count;
            used += count;
            if (used == their.length) {
                ++index;
                used = 0;
            }
        }
        return same;
    });
    return same;
}

bool TextStore::isCompact() const
{
    return std::none_of(m_chunks.begin(), m_chunks.end(), [](const auto &chunk) { return chunk->wide; });
}

qsizetype TextStore::lineCount() const
{
    return m_breakCount + 1;
}

qsizetype TextStore::breakAt(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < m_breakCount);
    const qsizetype chunk = m_breaks.countUpTo(index);
    const qsizetype within = index - m_breaks.prefix(chunk);
    return m_lengths.prefix(chunk) + m_chunks[size_t(chunk)]->breaks[size_t(within)];
}

qsizetype TextStore::lineOf(qsizetype pos) const
{
    Q_ASSERT(pos >= 0 && pos <= m_size);
    // The breaks that end before `pos`: a position at a CR, or between it and its LF, is still on the
    // line the CR ends.
    const qsizetype limit = pos - 1;
    if (limit <= 0)
        return 0;
    const Place at = place(limit);
    const auto &breaks = m_chunks[size_t(at.chunk)]->breaks;
    const auto inChunk = std::lower_bound(breaks.begin(), breaks.end(), quint16(at.offset)) - breaks.begin();
    return m_breaks.prefix(at.chunk) + inChunk;
}

void TextStore::replace(qsizetype start, qsizetype end, QStringView text)
{
    Q_ASSERT(start >= 0 && start <= end && end <= m_size);
    // A break is never cut in two, nor left as a CR without its LF.
    Q_ASSERT(start == 0 || start == m_size || charAt(start) != QLatin1Char('\n') || charAt(start - 1) != QLatin1Char('\r'));
    Q_ASSERT(end == 0 || end == m_size || charAt(end) != QLatin1Char('\n') || charAt(end - 1) != QLatin1Char('\r'));
    if (start == end && text.isEmpty())
        return;
    removeRange(start, end);
    insertText(start, text);
}

void TextStore::removeRange(qsizetype start, qsizetype end)
{
    if (start == end)
        return;
    const Place first = place(start);
    const Place last = place(end);
    if (first.chunk == last.chunk || (last.offset == 0 && last.chunk == first.chunk + 1)) {
        const qsizetype breaks = editChunk(writable(first.chunk), first.offset, end - start, {});
        m_lengths.add(first.chunk, start - end);
        m_breaks.add(first.chunk, breaks);
        m_size -= end - start;
        m_breakCount += breaks;
        if (m_chunks[size_t(first.chunk)]->length() == 0) {
            m_chunks.erase(m_chunks.begin() + first.chunk);
            reindex();
        }
        return;
    }
    TextChunk &head = writable(first.chunk);
    editChunk(head, first.offset, head.length() - first.offset, {});
    TextChunk &tail = writable(last.chunk);
    editChunk(tail, 0, last.offset, {});
    m_chunks.erase(m_chunks.begin() + first.chunk + 1, m_chunks.begin() + last.chunk);
    m_chunks.erase(std::remove_if(m_chunks.begin(), m_chunks.end(),
                                  [](const auto &chunk) { return chunk->length() == 0; }),
                   m_chunks.end());
    reindex();
}

void TextStore::insertText(qsizetype pos, QStringView text)
{
    if (text.isEmpty())
        return;
    if (m_chunks.empty()) {
        *this = fromText(text);
        return;
    }
    // At a chunk's edge the text goes to the end of the chunk before, where typing goes on.
    Place at = place(pos > 0 ? pos - 1 : 0);
    if (pos > 0)
        ++at.offset;
    const TextChunk &chunk = *m_chunks[size_t(at.chunk)];
    if (chunk.length() + text.size() <= kChunkLimit) {
        const qsizetype breaks = editChunk(writable(at.chunk), at.offset, 0, text);
        m_lengths.add(at.chunk, text.size());
        m_breaks.add(at.chunk, breaks);
        m_size += text.size();
        m_breakCount += breaks;
        return;
    }
    // Too long for one chunk: the chunk and the text are cut into new chunks.
    Builder builder;
    const auto appendPart = [&builder, &chunk](qsizetype from, qsizetype to) {
        if (chunk.wide)
            builder.appendUtf16(chunk.units.data() + from, to - from);
        else
            builder.appendCompact(chunk.bytes.constData() + from, to - from);
    };
    appendPart(0, at.offset);
    builder.append(text);
    appendPart(at.offset, chunk.length());
    TextStore pieces = builder.take();
    m_chunks.erase(m_chunks.begin() + at.chunk);
    m_chunks.insert(m_chunks.begin() + at.chunk, pieces.m_chunks.begin(), pieces.m_chunks.end());
    reindex();
}
