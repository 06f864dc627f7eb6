#pragma once
// Lexer states kept at points of a document, so that the roles of any range are found by lexing
// only from the nearest known point; an edit forgets the points it can have changed.
//
// `Document` is read in runs of its own memory: `size()`, `charAt(pos)` (a QChar) and
// `forEachRun(start, end, sink)`, the sink taking a run with `position`, `length` and either
// `bytes` (Windows-1252) or `utf16` set, and returning false to stop.

#include "core/HtmlLexer.h"

#include <QChar>
#include <iterator>
#include <map>

template <typename Document> class HtmlStates
{
public:
    // Points are kept at least this often along a lexed stretch, so no lookup lexes further.
    static constexpr qsizetype kSpacing = 64 * 1024;
    // An edit moves at most this many points past it; with more, they are dropped.
    static constexpr size_t kMovedAtMost = 512;

    explicit HtmlStates(const Document &document) : m_document(document) {}

    void clear() { m_points.clear(); }

    // The characters at and after `end` that the lexer may look at.
    [[nodiscard]] HtmlLexer::Following followingAt(qsizetype end) const
    {
        HtmlLexer::Following after;
        const qsizetype size = m_document.size();
        while (after.length < HtmlLexer::kLookahead && end + after.length < size) {
            after.characters[after.length] = m_document.charAt(end + after.length).unicode();
            ++after.length;
        }
        return after;
    }

    // Lexes [start, end) from `state` without keeping anything; roles go to `roles` when given.
    HtmlLexState lex(HtmlLexState state, qsizetype start, qsizetype end, HtmlRole *roles) const
    {
        m_document.forEachRun(start, end, [&](const auto &run) {
            const HtmlLexer::Following after = followingAt(run.position + run.length);
            HtmlRole *out = roles ? roles + (run.position - start) : nullptr;
            state = run.windows1252 ? HtmlLexer::lex(state, run.windows1252, run.length, after, out)
                              : HtmlLexer::lex(state, run.utf16, run.length, after, out);
            return true;
        });
        return state;
    }

    // Where lexing to `pos` would start: the nearest known point at or before it.
    [[nodiscard]] qsizetype knownBefore(qsizetype pos) const
    {
        const auto point = pointAtOrBefore(pos);
        return point == m_points.end() ? 0 : point->first;
    }
    // The farthest point known: everything before it can be coloured at once.
    [[nodiscard]] qsizetype knownUpTo() const { return m_points.empty() ? 0 : m_points.rbegin()->first; }

    // The state before the character at `pos`, keeping points along the way.
    HtmlLexState stateAt(qsizetype pos)
    {
        const auto point = pointAtOrBefore(pos);
        qsizetype from = 0;
        HtmlLexState state;
        if (point != m_points.end()) {
            from = point->first;
            state = point->second;
        }
        while (from < pos) {
            const qsizetype to = qMin(pos, from + kSpacing);
            state = lex(state, from, to, nullptr);
            from = to;
            m_points[from] = state;
        }
        return state;
    }

    // The roles of [start, end), one per character; the state at `end` is kept.
    void roles(qsizetype start, qsizetype end, HtmlRole *out)
    {
        const HtmlLexState state = lex(stateAt(start), start, end, out);
        m_points[end] = state;
    }

    // Lexes on from the farthest known point by about `budget` characters; false at the end.
    bool advance(qsizetype budget)
    {
        const qsizetype size = m_document.size();
        const qsizetype from = knownUpTo();
        if (from >= size)
            return false;
        stateAt(qMin(size, from + budget));
        return knownUpTo() < size;
    }

    // Call after [pos, pos + removed) became `added` characters. Returns where roles may have
    // changed: from the first return value up to the second (the document's end when unsure).
    std::pair<qsizetype, qsizetype> contentsChanged(qsizetype pos, qsizetype removed, qsizetype added)
    {
        // A state depends on the characters before it and a few after: those within reach of the
        // edit go, the ones before stay as they are.
        const qsizetype firstStale = pos - HtmlLexer::kLookahead + 1;
        const qsizetype delta = added - removed;
        // Past the edit the text is the same: where the lexer comes back to the same state as
        // before, every point from there on is still right, only moved.
        auto resume = m_points.lower_bound(pos + removed);
        std::map<qsizetype, HtmlLexState> kept;
        // Moving many points on every edit of a long run of edits (Replace All, its undo) would
        // cost more than lexing again what is seen.
        for (auto point = resume; point != m_points.end() && kept.size() < kMovedAtMost; ++point)
            kept.emplace_hint(kept.end(), point->first + delta, point->second);
        if (kept.size() == kMovedAtMost)
            kept.clear();
        m_points.erase(m_points.lower_bound(qMax<qsizetype>(1, firstStale)), m_points.end());

        const qsizetype changedFrom = qMax<qsizetype>(0, firstStale - 1);
        const qsizetype size = m_document.size();
        if (kept.empty())
            return {changedFrom, size};
        const auto [again, before] = *kept.begin();
        if (again - pos > kSpacing || stateAt(again) != before)
            return {changedFrom, size};
        kept.erase(kept.begin());
        m_points.merge(kept);
        return {changedFrom, again};
    }

    // How many points are kept (the cost of the cache).
    [[nodiscard]] size_t pointCount() const { return m_points.size(); }

private:
    // The last point at or before `pos`; end() when there is none.
    [[nodiscard]] auto pointAtOrBefore(qsizetype pos) const
    {
        const auto after = m_points.upper_bound(pos);
        return after == m_points.begin() ? m_points.end() : std::prev(after);
    }

    const Document &m_document;
    // The state before the character at each key; 0 is the start state and is never kept.
    std::map<qsizetype, HtmlLexState> m_points;
};
