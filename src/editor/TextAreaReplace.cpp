// Many replacements at once (Replace All): the store changes once per range, the view and the
// listeners hear of it once, and undo takes it back in one step.

#include "editor/TextArea.h"

#include "editor/SortedPositions.h"

namespace editor {

namespace {

// Where a position goes when each range before it changes length by `delta`; a position inside
// a range goes to its start.
qsizetype mapped(qsizetype pos, const std::vector<qsizetype> &starts, qsizetype length, qsizetype delta)
{
    const qsizetype last = lastAtOrBefore(starts, pos);
    if (last >= 0 && pos < starts[size_t(last)] + length)
        return starts[size_t(last)] + last * delta;
    return pos + (last + 1) * delta;
}

} // namespace

void TextArea::replaceEach(const std::vector<qsizetype> &starts, qsizetype length, const QString &text)
{
    if (starts.empty())
        return;
    const QString replacement = admitted(text);
    const qsizetype delta = replacement.size() - length;
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const qsizetype newAnchor = mapped(m_anchor, starts, length, delta);
    const qsizetype newCaret = mapped(m_caret, starts, length, delta);
    const qsizetype newTop = mapped(m_topPos, starts, length, delta);

    m_history.closeStep();
    m_document.replaceEach(starts, length, replacement, oldAnchor, oldCaret, newAnchor, newCaret);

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
