#include "document/TextMatcher.h"

void PlainTextMatcher::forEachMatch(const editor::TextStore &text,
                                    const std::function<bool(const TextMatch &)> &visit) const
{
    const qsizetype m = m_pattern.length();
    const qsizetype size = text.size();
    for (qsizetype hit = findForward(text, m_pattern, 0, size); hit >= 0;
         hit = findForward(text, m_pattern, hit + m, size)) {
        if (!visit({hit, m}))
            return;
    }
}
