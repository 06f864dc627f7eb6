#pragma once
// A binary search over ascending positions: the last of them at or before a place.

#include <QtGlobal>

#include <vector>

namespace editor {

// Of the indices `first` to `last`, whose keys `keyAt(i)` never fall as i grows, the last whose key
// is at most `pos`; `first` when no later one's is. The key of `first` is never asked for: it is
// taken to be at or before anything (the start of a line's first row, or -1 for "none").
template <typename KeyAt>
[[nodiscard]] qsizetype lastAtOrBefore(qsizetype first, qsizetype last, qsizetype pos, KeyAt keyAt)
{
    while (first < last) {
        const qsizetype mid = first + (last - first + 1) / 2;
        if (keyAt(mid) <= pos)
            first = mid;
        else
            last = mid - 1;
    }
    return first;
}

// The index of the last of `sorted` at or before `pos`; -1 when every one is after it.
[[nodiscard]] inline qsizetype lastAtOrBefore(const std::vector<qsizetype> &sorted, qsizetype pos)
{
    return lastAtOrBefore(-1, qsizetype(sorted.size()) - 1, pos, [&sorted](qsizetype i) { return sorted[size_t(i)]; });
}

} // namespace editor
