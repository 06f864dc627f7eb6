#pragma once
// A regular expression run over a document read in runs of its own memory (FindRules.h's
// `Document`), never over a copy of the page.
//
// PCRE2 matches one contiguous subject of one code-unit width, and a partial match cannot go on in
// another buffer: it has to be run again over text that holds it whole. The store's runs mix
// Windows-1252 bytes and UTF-16, and its breaks are CR LF pairs that must count as one character
// for `.`, `\n`, `\R`, `[^x]` and `$`. So the text is matched in a window of bounded size: the
// runs' characters as UTF-16 with each CR LF given as its LF alone, a little of the text before
// for lookbehind, `\b` and `^`. A match that reaches the window's end comes back partial
// (PCRE2_PARTIAL_HARD) and is run again in a window that starts where it started; a window that
// a match outgrows doubles. One window serves every match inside it.

#include "core/RegexPattern.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct RegexRun
{
    qsizetype position;
    qsizetype length;
    const char *windows1252;
    const char16_t *utf16;
};
// Visits [start, end) of a document as runs; the sink returns false to stop.
using RegexRunReader = std::function<void(qsizetype start, qsizetype end, const std::function<bool(const RegexRun &)> &sink)>;

template <typename Document> [[nodiscard]] RegexRunReader regexRunsOf(const Document &document)
{
    return [&document](qsizetype start, qsizetype end, const std::function<bool(const RegexRun &)> &sink) {
        document.forEachRun(start, end, [&sink](const auto &run) {
            return sink(RegexRun{run.position, run.length, run.windows1252, run.utf16});
        });
    };
}

class RegexSearch
{
public:
    // `pattern` must be valid and outlive the search; the document must not change while it is used.
    RegexSearch(const RegexPattern &pattern, qsizetype documentSize, RegexRunReader runs);
    ~RegexSearch();
    RegexSearch(const RegexSearch &) = delete;
    RegexSearch &operator=(const RegexSearch &) = delete;

    // Looks for the first match that starts at or after `from` and before `limit`. With
    // `notEmptyAtFrom`, an empty match at `from` does not count (the one found last), so that a
    // pattern that matches nothing moves on by one character.
    bool find(qsizetype from, qsizetype limit, bool notEmptyAtFrom = false);
    // Each match in turn from `from` on, none overlapping, as Replace All takes them: next() finds
    // the one after the last (an empty match moves on by a character) that starts before `limit`;
    // without one, the next call goes on from `limit`.
    void startAt(qsizetype from);
    bool next(qsizetype limit);
    // The same, anchored: whether a match starts at `start` and ends at `end`.
    bool matchesExactly(qsizetype start, qsizetype end);

    // The match found last, in the document's positions.
    [[nodiscard]] qsizetype matchStart() const { return m_matchStart; }
    [[nodiscard]] qsizetype matchEnd() const { return m_matchEnd; }
    // A group's text in the match found last, breaks CR LF; empty for a group that took no part.
    [[nodiscard]] QString group(int number) const;
    // Why the last find stopped without an answer when PCRE2 gave up (a limit on backtracking
    // reached); empty otherwise.
    [[nodiscard]] QString failure() const { return m_failure; }

private:
    struct Engine;
    // Makes the window hold text from before `from` on; returns the unit where `from` falls.
    qsizetype windowAt(qsizetype from, qsizetype size);
    void fill(qsizetype start, qsizetype size);
    [[nodiscard]] qsizetype documentPos(qsizetype unit) const;
    [[nodiscard]] qsizetype unitOf(qsizetype pos) const;
    [[nodiscard]] bool windowReachesEnd() const { return m_windowEnd >= m_documentSize; }
    int run(qsizetype offset, uint32_t options);

    const RegexPattern &m_pattern;
    const qsizetype m_documentSize;
    const RegexRunReader m_runs;
    std::unique_ptr<Engine> m_engine;
    std::vector<char16_t> m_window;
    qsizetype m_windowStart = 0;
    qsizetype m_windowEnd = -1; // the document's position after its last unit
    std::vector<qsizetype> m_crs; // the document's positions of the CRs left out, ascending
    qsizetype m_matchStart = -1;
    qsizetype m_matchEnd = -1;
    std::vector<qsizetype> m_groups; // unit offsets in the window, two a group
    QString m_failure;
    qsizetype m_cursor = 0;
    bool m_afterEmpty = false;
};

struct RegexBounds
{
    qsizetype start = -1;
    qsizetype end = -1;
    QString failure; // as RegexSearch::failure()
};

// The first match that starts in [from, limit), as RegexSearch::find gives it, looked for in
// `sections` parts of the range at once, each on a thread of its own: the first part with a match
// holds the answer, since a match's start does not depend on where the search began before it.
[[nodiscard]] RegexBounds findInSections(const RegexPattern &pattern, qsizetype documentSize, const RegexRunReader &runs,
                                         qsizetype from, qsizetype limit, bool notEmptyAtFrom, int sections);

