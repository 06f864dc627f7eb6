// Many replacements at once (Replace All): the store changes once per range, the view and the
// listeners hear of it once, and undo takes it back in one step.

#include "editor/TextArea.h"

#include <QAccessible>
#include <algorithm>

namespace {

// Where a position goes when each range before it changes length by `delta`; a position inside
// a range goes to its start.
qsizetype mapped(qsizetype pos, const std::vector<qsizetype> &starts, qsizetype length, qsizetype delta)
{
    const auto after = std::upper_bound(starts.begin(), starts.end(), pos);
    const qsizetype before = after - starts.begin();
    if (before > 0 && pos < starts[size_t(before - 1)] + length)
        return starts[size_t(before - 1)] + (before - 1) * delta;
    return pos + before * delta;
}

} // namespace

void TextArea::replaceEach(const std::vector<qsizetype> &starts, qsizetype length, const QString &text)
{
    if (starts.empty())
        return;
    const QByteArray bytes = admitted(text);
    const qsizetype delta = bytes.size() - length;
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const qsizetype newAnchor = mapped(m_anchor, starts, length, delta);
    const qsizetype newCaret = mapped(m_caret, starts, length, delta);
    const qsizetype first = starts.front();
    const qsizetype end = starts.back() + length;

    beginEditGroup();
    // From the last to the first, each position still holds when its turn comes.
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
        TextEdit record{*start, m_store.bytes(*start, *start + length), bytes};
        m_store.replace(*start, *start + length, bytes);
        m_history.record(UndoStep::Kind::Command, std::move(record), oldAnchor, oldCaret, newAnchor, newCaret);
    }
    endEditGroup();

    m_anchor = newAnchor;
    m_caret = newCaret;
    m_desiredX = -1;
    m_topPos = mapped(m_topPos, starts, length, delta);
    forgetAllLayouts();
    emit contentsChange(first, end - first, end - first + qsizetype(starts.size()) * delta);
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&changed);
    }
    emit textChanged();
    notifyCaret(oldAnchor, oldCaret);
}
