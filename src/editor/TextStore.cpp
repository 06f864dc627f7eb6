#include "editor/TextStore.h"

#include "core/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace {

// Room kept for typing after a load or a growth: enough to make growth rare, little beside the text.
qsizetype gapFor(qsizetype textSize, qsizetype needed)
{
    const qsizetype spare = std::clamp<qsizetype>(textSize / 16, 4096, qsizetype(16) * 1024 * 1024);
    return needed + spare;
}

} // namespace

TextStore::TextStore() = default;

void TextStore::load(QByteArray bytes)
{
    m_text = std::move(bytes);
    const qsizetype length = m_text.size();
    const char *data = m_text.constData();
    // Sized once: growing by doubling would hold up to twice the index at the peak.
    std::vector<qsizetype>().swap(m_breaks);
    m_breaks.reserve(size_t(std::count(data, data + length, '\r')) + 64);
    for (const char *p = static_cast<const char *>(std::memchr(data, '\r', size_t(length))); p;
         p = static_cast<const char *>(std::memchr(p + 2, '\r', size_t(length - (p + 2 - data)))))
    {
        m_breaks.push_back(p - data);
        if (p + 2 >= data + length)
            break;
    }
    m_breakGapStart = m_breakGapEnd = qsizetype(m_breaks.size());
    // The gap goes at the end, where a resize usually grows the block in place.
    m_gapStart = length;
    m_text.resize(length + gapFor(length, 0));
    m_gapEnd = m_text.size();
}

QByteArray TextStore::bytes(qsizetype start, qsizetype end) const
{
    QByteArray result;
    result.reserve(end - start);
    forEachPiece(start, end, [&result](QByteArrayView piece) { result.append(piece); });
    return result;
}

char16_t TextStore::compactToUnicode(uchar byte)
{
    return Windows1252::toUnicode(byte);
}

QString TextStore::text(qsizetype start, qsizetype end) const
{
    QString result(end - start, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    forEachRun(start, end, [&out](const TextRun &run) {
        for (qsizetype i = 0; i < run.length; ++i)
            *out++ = compactToUnicode(uchar(run.bytes[i]));
        return true;
    });
    return result;
}

bool TextStore::equals(QByteArrayView other) const
{
    if (other.size() != size())
        return false;
    bool same = true;
    qsizetype offset = 0;
    forEachPiece(0, size(), [&](QByteArrayView piece) {
        same = same && piece == other.sliced(offset, piece.size());
        offset += piece.size();
    });
    return same;
}

void TextStore::moveGap(qsizetype pos)
{
    char *data = m_text.data();
    if (pos < m_gapStart) {
        const qsizetype count = m_gapStart - pos;
        std::memmove(data + m_gapEnd - count, data + pos, size_t(count));
        m_gapStart -= count;
        m_gapEnd -= count;
    } else if (pos > m_gapStart) {
        const qsizetype count = pos - m_gapStart;
        std::memmove(data + m_gapStart, data + m_gapEnd, size_t(count));
        m_gapStart += count;
        m_gapEnd += count;
    }
}

void TextStore::reserveGap(qsizetype length)
{
    if (gapLength() >= length)
        return;
    const qsizetype tail = m_text.size() - m_gapEnd;
    const qsizetype newGap = gapFor(size(), length);
    m_text.resize(m_gapStart + newGap + tail);
    char *data = m_text.data();
    std::memmove(data + m_gapStart + newGap, data + m_gapEnd, size_t(tail));
    m_gapEnd = m_gapStart + newGap;
}

qsizetype TextStore::firstBreakFrom(qsizetype pos) const
{
    qsizetype low = 0;
    qsizetype high = breakCount();
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (breakAt(mid) < pos)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

qsizetype TextStore::lineOf(qsizetype pos) const
{
    // A line starts two past each break before it; the position at a CR stays on the CR's line.
    return firstBreakFrom(pos - 1);
}

void TextStore::moveBreakGap(qsizetype index)
{
    const qsizetype textSize = size();
    while (m_breakGapStart > index) {
        --m_breakGapStart;
        --m_breakGapEnd;
        m_breaks[size_t(m_breakGapEnd)] = textSize - m_breaks[size_t(m_breakGapStart)];
    }
    while (m_breakGapStart < index) {
        m_breaks[size_t(m_breakGapStart)] = textSize - m_breaks[size_t(m_breakGapEnd)];
        ++m_breakGapStart;
        ++m_breakGapEnd;
    }
}

void TextStore::insertBreak(qsizetype pos)
{
    if (m_breakGapStart == m_breakGapEnd) {
        const size_t oldSize = m_breaks.size();
        const size_t grow = std::max<size_t>(64, oldSize / 8);
        const size_t tail = oldSize - size_t(m_breakGapEnd);
        m_breaks.resize(oldSize + grow);
        std::move_backward(m_breaks.begin() + m_breakGapEnd, m_breaks.begin() + qsizetype(oldSize),
                           m_breaks.end());
        m_breakGapEnd = qsizetype(m_breaks.size() - tail);
    }
    m_breaks[size_t(m_breakGapStart++)] = pos;
}

void TextStore::replace(qsizetype start, qsizetype end, QByteArrayView bytes)
{
    // The break gap goes where the edit is: breaks inside [start, end) are dropped, and the ones
    // after keep their distance from the end of the text, which the edit does not change.
    moveBreakGap(firstBreakFrom(start));
    while (m_breakGapEnd < qsizetype(m_breaks.size()) && breakAt(m_breakGapStart) < end)
        ++m_breakGapEnd;

    moveGap(end);
    m_gapStart = start; // the removed bytes join the gap
    reserveGap(bytes.size());
    if (!bytes.isEmpty()) // an empty view may hold no pointer at all, which memcpy must not get
        std::memcpy(m_text.data() + m_gapStart, bytes.data(), size_t(bytes.size()));
    m_gapStart += bytes.size();

    const char *data = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (data[i] == '\r')
            insertBreak(start + i);
    }
}
