/*
 * Walks a text's matches of a plain pattern or a regular expression, handing each to a callback
 * that can end the walk, and works out what replaces a regular expression's match.
 */
#include "document/TextMatcher.h"

#include "core/RegexReplacement.h"
#include "core/RegexSearch.h"

void PlainTextMatcher::forEachMatch(const editor::TextStore &text,
                                    const std::function<bool(const TextMatch &)> &visit) const
{
    const qsizetype m = m_pattern.length();
    const qsizetype size = text.size();
    // Searching on from hit + m keeps matches apart: "aa" in "aaaa" is found at 0 and 2, not at 1.
    for (qsizetype hit = findForward(text, m_pattern, 0, size); hit >= 0;
         hit = findForward(text, m_pattern, hit + m, size)) {
        if (!visit({hit, m}))
            return;
    }
}

void RegexTextMatcher::forEachMatch(const editor::TextStore &text,
                                    const std::function<bool(const TextMatch &)> &visit) const
{
    if (!m_pattern.isValid())
        return;
    RegexSearch search(m_pattern, text.size(), regexRunsOf(text));
    search.startAt(0);
    while (search.next(text.size())) {
        if (!visit({search.matchStart(), search.matchEnd() - search.matchStart()}))
            return;
    }
}

QString RegexTextMatcher::replacementFor(const editor::TextStore &text, const TextMatch &match,
                                         const QString &replaceText) const
{
    const RegexReplacement replacement(replaceText, m_pattern);
    // Without group references the expansion is the same for every match, so the pattern need not
    // be run again.
    if (!replacement.refersToGroups())
        return replacement.expanded(RegexSearch(m_pattern, 0, regexRunsOf(text)));
    // The groups of this match: the pattern run again, anchored where the match lies.
    RegexSearch search(m_pattern, text.size(), regexRunsOf(text));
    // If the pattern does not match exactly this range, the replacement goes in as written, its
    // references unexpanded.
    if (!search.matchesExactly(match.start, match.start + match.length))
        return replaceText;
    return replacement.expanded(search);
}

QString RegexTextMatcher::replacementError(const QString &replaceText) const
{
    return RegexReplacement(replaceText, m_pattern).errorText();
}
