#pragma once
// Prefix sums over a list of non-negative counts that change one at a time (a Fenwick tree, or
// binary indexed tree): a prefix's sum, a change of one count, and the longest prefix whose sum
// stays within a bound, each in O(log n). The store keeps one over its chunks' lengths and one over
// their break counts, so that a position or a line is found without walking the chunks.

#include <QtGlobal>

#include <vector>

namespace editor {

class FenwickTree
{
public:
    // Starts again over `values`, in O(n).
    void build(const std::vector<qsizetype> &values)
    {
        const size_t n = values.size();
        m_tree.assign(n + 1, 0);
        for (size_t i = 1; i <= n; ++i) {
            m_tree[i] += values[i - 1];
            const size_t parent = i + lowestBit(i);
            if (parent <= n)
                m_tree[parent] += m_tree[i];
        }
    }

    // How many counts the tree holds.
    [[nodiscard]] qsizetype size() const { return m_tree.empty() ? 0 : qsizetype(m_tree.size()) - 1; }

    // Adds `delta` to the count at `index`.
    void add(qsizetype index, qsizetype delta)
    {
        for (size_t i = size_t(index) + 1; i < m_tree.size(); i += lowestBit(i))
            m_tree[i] += delta;
    }

    // The sum of the first `count` counts.
    [[nodiscard]] qsizetype prefix(qsizetype count) const
    {
        qsizetype sum = 0;
        for (size_t i = size_t(count); i > 0; i -= lowestBit(i))
            sum += m_tree[i];
        return sum;
    }

    // The largest `count` whose prefix(count) is at most `value`: with the chunks' lengths, the
    // index of the chunk that holds position `value`.
    [[nodiscard]] qsizetype countUpTo(qsizetype value) const
    {
        const size_t n = m_tree.empty() ? 0 : m_tree.size() - 1;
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

private:
    [[nodiscard]] static size_t lowestBit(size_t i) { return i & (~i + 1); }

    // m_tree[i] holds the sum of the lowestBit(i) counts that end at count i (1-based).
    std::vector<qsizetype> m_tree;
};

} // namespace editor
