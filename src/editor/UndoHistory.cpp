#include "editor/UndoHistory.h"

namespace editor {

bool UndoHistory::continues(UndoStep::Kind kind, const TextEdit &edit) const
{
    if (!m_open || m_done.empty())
        return false;
    const UndoStep &step = m_done.back();
    if (step.kind == UndoStep::Kind::Command)
        return true;
    if (step.kind != kind)
        return false;
    const TextEdit &last = step.edits.back();
    if (kind == UndoStep::Kind::Typing)
        return edit.removed.isEmpty() && edit.position == last.position + last.inserted.size();
    if (kind == UndoStep::Kind::Erasing) // Backspace goes left, Delete stays put
        return edit.inserted.isEmpty()
               && (edit.position + edit.removed.size() == last.position || edit.position == last.position);
    return false;
}

void UndoHistory::record(UndoStep::Kind kind, TextEdit edit, qsizetype anchorBefore, qsizetype caretBefore,
                         qsizetype anchorAfter, qsizetype caretAfter)
{
    if (m_savePoint > depth())
        m_savePoint = -1; // the save point was among the steps undone, which this edit drops
    m_undone.clear();
    if (continues(kind, edit)) {
        if (m_savePoint == depth() && !m_done.back().edits.empty())
            m_savePoint = -1; // the step the file equals changes, and no undo comes back to it
        UndoStep &step = m_done.back();
        if (step.edits.empty()) {
            step.anchorBefore = anchorBefore;
            step.caretBefore = caretBefore;
        }
        step.edits.push_back(std::move(edit));
        step.anchorAfter = anchorAfter;
        step.caretAfter = caretAfter;
        return;
    }
    UndoStep step;
    step.kind = kind;
    step.edits.push_back(std::move(edit));
    step.anchorBefore = anchorBefore;
    step.caretBefore = caretBefore;
    step.anchorAfter = anchorAfter;
    step.caretAfter = caretAfter;
    m_done.push_back(std::move(step));
    // Typing stays open for more; any other single edit is a step by itself.
    m_open = kind == UndoStep::Kind::Typing || kind == UndoStep::Kind::Erasing;
}

void UndoHistory::openCommand()
{
    UndoStep step;
    step.kind = UndoStep::Kind::Command;
    m_done.push_back(std::move(step));
    m_open = true;
}

void UndoHistory::closeStep()
{
    // A command that changed nothing leaves no step behind.
    if (m_open && !m_done.empty() && m_done.back().edits.empty())
        m_done.pop_back();
    m_open = false;
}

UndoStep UndoHistory::takeUndo()
{
    closeStep();
    UndoStep step = std::move(m_done.back());
    m_done.pop_back();
    m_undone.push_back(step);
    return step;
}

UndoStep UndoHistory::takeRedo()
{
    closeStep();
    UndoStep step = std::move(m_undone.back());
    m_undone.pop_back();
    m_done.push_back(step);
    return step;
}

void UndoHistory::clear()
{
    m_done.clear();
    m_undone.clear();
    m_open = false;
    m_savePoint = 0;
}

qsizetype UndoHistory::depth() const
{
    const bool emptyCommand = m_open && !m_done.empty() && m_done.back().edits.empty();
    return qsizetype(m_done.size()) - (emptyCommand ? 1 : 0);
}

void UndoHistory::setSavePoint()
{
    closeStep();
    m_savePoint = depth();
}

} // namespace editor
