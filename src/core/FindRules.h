#pragma once
// The rules of Find and Replace over a document read in runs of its own memory, never copied:
// case and accent folding, whole words, and a line break that matches only itself.
//
// `Document` is read as by HtmlStates: `size()`, `charAt(pos)` (a QChar) and
// `forEachRun(start, end, sink)`, each run with `position`, `length` and either `windows1252`
// (Windows-1252) or `utf16` set; the sink returns false to stop.

#include "codec/Windows1252.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct FindOptions
{
    bool matchCase = false;
    bool wholeWord = false;
};

// Letters, digits and "_": what a whole word may not touch on either side.
[[nodiscard]] bool isWordCharacter(QChar c);

// The text looked for, folded once: each document character is compared by its key.
class FindPattern
{
public:
    FindPattern() = default;
    // Any line break in `text` (CR LF, CR or LF) stands for the document's CR LF.
    FindPattern(const QString &text, FindOptions options);

    [[nodiscard]] bool isEmpty() const { return m_keys.empty(); }
    // Folding keeps one character for one, so every match is this long.
    [[nodiscard]] qsizetype length() const { return qsizetype(m_keys.size()); }
    [[nodiscard]] FindOptions options() const { return m_options; }

    // What a character is compared by: itself when case matters, otherwise its base letter
    // (without accent) in lower case.
    [[nodiscard]] char16_t keyOf(char16_t c) const;
    [[nodiscard]] char16_t keyOfByte(uchar byte) const { return m_byteKeys[byte]; }

    // Whether a match at [start, start + length()) of `document` counts.
    template <typename Document> [[nodiscard]] bool matchesAt(const Document &document, qsizetype start) const
    {
        for (qsizetype i = 0; i < length(); ++i) {
            if (keyOf(document.charAt(start + i).unicode()) != m_keys[size_t(i)])
                return false;
        }
        return wordBoundsHold(document, start);
    }

    template <typename Document> [[nodiscard]] bool wordBoundsHold(const Document &document, qsizetype start) const
    {
        if (!m_options.wholeWord)
            return true;
        // A side that starts or ends with a word character must not run on into another one.
        if (m_wordAtStart && start > 0 && isWordCharacter(document.charAt(start - 1)))
            return false;
        const qsizetype end = start + length();
        return !(m_wordAtEnd && end < document.size() && isWordCharacter(document.charAt(end)));
    }

    // The first match of a run that lies wholly inside it, from `offset` on; -1 when none.
    // Characters are compared by key; the search skips ahead as far as the last two characters
    // under the pattern allow (one for a pattern shorter than three).
    template <typename Unit, typename KeyOf>
    [[nodiscard]] qsizetype searchRun(const Unit *text, qsizetype length, qsizetype offset, KeyOf keyOf) const
    {
        const qsizetype m = this->length();
        const char16_t lastKey = m_keys.back();
        const auto matchesBefore = [&](qsizetype i, qsizetype j) {
            while (j >= 0 && keyOf(text[i + j]) == m_keys[size_t(j)])
                --j;
            return j < 0;
        };
        if (m < 3) {
            for (qsizetype i = offset; i + m <= length;) {
                const char16_t key = keyOf(text[i + m - 1]);
                if (key == lastKey && matchesBefore(i, m - 2))
                    return i;
                i += m_skip[size_t(key & 0xFF)];
            }
            return -1;
        }
        for (qsizetype i = offset; i + m <= length;) {
            const char16_t last = keyOf(text[i + m - 1]);
            const std::uint32_t skip = m_pairSkip[size_t(((keyOf(text[i + m - 2]) & 0xFF) << 8) | (last & 0xFF))];
            if (skip != 0) {
                i += skip;
                continue;
            }
            if (last == lastKey && matchesBefore(i, m - 2))
                return i;
            ++i;
        }
        return -1;
    }

private:
    FindOptions m_options;
    std::vector<char16_t> m_keys;
    std::array<char16_t, 256> m_byteKeys{};
    // How far the search may move on when the character under the pattern's end has a key with
    // these low eight bits.
    std::array<qsizetype, 256> m_skip{};
    // The same for the last two characters' keys, eight low bits each (patterns of three or more).
    std::vector<std::uint32_t> m_pairSkip;
    bool m_wordAtStart = false;
    bool m_wordAtEnd = false;
};

// The first match that starts at or after `from` and ends at or before `to`; -1 when none.
// A match may span runs.
template <typename Document>
qsizetype findForward(const Document &document, const FindPattern &pattern, qsizetype from, qsizetype to)
{
    const qsizetype m = pattern.length();
    if (m == 0 || to - from < m)
        return -1;
    qsizetype found = -1;
    qsizetype checkedUpTo = from; // starts before this were looked at already
    document.forEachRun(from, to, [&](const auto &run) {
        // Matches that start in an earlier run and end in this one.
        for (qsizetype start = qMax(checkedUpTo, run.position - m + 1); start < run.position; ++start) {
            if (start + m <= to && pattern.matchesAt(document, start)) {
                found = start;
                return false;
            }
        }
        for (qsizetype offset = 0;;) {
            const qsizetype hit = run.windows1252
                ? pattern.searchRun(reinterpret_cast<const uchar *>(run.windows1252), run.length, offset,
                                    [&pattern](uchar b) { return pattern.keyOfByte(b); })
                : pattern.searchRun(run.utf16, run.length, offset,
                                    [&pattern](char16_t c) { return pattern.keyOf(c); });
            if (hit < 0)
                break;
            if (pattern.wordBoundsHold(document, run.position + hit)) {
                found = run.position + hit;
                return false;
            }
            offset = hit + 1;
        }
        // Starts whose match would run past this run are left to the boundary check of the next.
        checkedUpTo = qMax(checkedUpTo, run.position + run.length - m + 1);
        return true;
    });
    return found;
}

// The last match that starts at or after `from` and ends at or before `to`; -1 when none.
template <typename Document>
qsizetype findBackward(const Document &document, const FindPattern &pattern, qsizetype from, qsizetype to)
{
    // Searched forwards a window at a time, from the end; windows overlap by a match less one.
    constexpr qsizetype kWindow = qsizetype(1) << 20;
    const qsizetype m = pattern.length();
    for (qsizetype high = to; m > 0 && high - from >= m;) {
        const qsizetype low = qMax(from, high - kWindow);
        qsizetype last = -1;
        for (qsizetype hit = findForward(document, pattern, low, high); hit >= 0;
             hit = findForward(document, pattern, hit + 1, high))
            last = hit;
        if (last >= 0 || low == from)
            return last;
        high = low + m - 1;
    }
    return -1;
}

// The first match at or after `from`, going on from the start when there is none; -1 when the
// document holds none at all.
template <typename Document>
qsizetype findNextWrapping(const Document &document, const FindPattern &pattern, qsizetype from)
{
    const qsizetype size = document.size();
    const qsizetype hit = findForward(document, pattern, from, size);
    return hit >= 0 ? hit : findForward(document, pattern, 0, qMin(size, from + pattern.length() - 1));
}

// The last match that starts before `before`, going on from the end when there is none.
template <typename Document>
qsizetype findPreviousWrapping(const Document &document, const FindPattern &pattern, qsizetype before)
{
    const qsizetype size = document.size();
    const qsizetype hit = findBackward(document, pattern, 0, qMin(size, before + pattern.length() - 1));
    return hit >= 0 ? hit : findBackward(document, pattern, qMax<qsizetype>(0, before), size);
}
