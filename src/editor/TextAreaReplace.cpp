// Many replacements at once (Replace All): the store changes once per range, the view and the
// listeners hear of it once, and undo takes it back in one step.

#include "editor/TextArea.h"

#include "editor/SortedPositions.h"

namespace editor {

namespace {

// Where a position goes when the ranges before it change length; a position inside a range goes
// to its start. `shifts[i]` is how much the ranges before the i-th moved it.
qsizetype mapped(qsizetype pos, const std::vector<TextReplacement> &replacements, const std::vector<qsizetype> &shifts)
{
    const qsizetype last = lastAtOrBefore(-1, qsizetype(replacements.size()) - 1, pos,
                                          [&](qsizetype i) { return replacements[size_t(i)].start; });
    if (last < 0)
        return pos;
    const TextReplacement &range = replacements[size_t(last)];
    if (pos < range.start + range.length)
        return range.start + shifts[size_t(last)];
    return pos + shifts[size_t(last)] + range.text.size() - range.length;
}

} // namespace

void TextArea::replaceEach(const std::vector<qsizetype> &starts, qsizetype length, const QString &text)
{
    const QString replacement = admitted(text);
    std::vector<TextReplacement> replacements;
    replacements.reserve(starts.size());
    for (const qsizetype start : starts)
        replacements.push_back({start, length, replacement});
    replaceAdmitted(replacements);
}

void TextArea::replaceEach(std::vector<TextReplacement> replacements)
{
    for (TextReplacement &each : replacements)
        each.text = admitted(each.text);
    replaceAdmitted(replacements);
}

void TextArea::replaceAdmitted(const std::vector<TextReplacement> &replacements)
{
    if (replacements.empty())
        return;
    std::vector<qsizetype> shifts;
    shifts.reserve(replacements.size());
    qsizetype shift = 0;
    for (const TextReplacement &each : replacements) {
        shifts.push_back(shift);
        shift += each.text.size() - each.length;
    }
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const qsizetype newAnchor = mapped(m_anchor, replacements, shifts);
    const qsizetype newCaret = mapped(m_caret, replacements, shifts);
    const qsizetype newTop = mapped(m_topPos, replacements, shifts);

    m_history.closeStep();
    m_document.replaceEach(replacements, oldAnchor, oldCaret, newAnchor, newCaret);

    m_anchor = newAnchor;
    m_caret = newCaret;
    m_desiredX = -1;
    m_topPos = newTop;
    m_layouts.forgetAll();
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
    emit textChanged();
    notifyCaret(oldAnchor, oldCaret);
}

} // namespace editor
