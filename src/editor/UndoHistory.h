#pragma once
// The steps of undo and redo. A step is one or more replacements of the text; typing adds to the
// open step while it goes on at the same place, and a command is always a step of its own.

#include <QByteArray>
#include <vector>

struct TextEdit
{
    qsizetype position = 0;
    QByteArray removed;
    QByteArray inserted;
};

struct UndoStep
{
    enum class Kind { Single, Typing, Erasing, Command };
    Kind kind = Kind::Single;
    std::vector<TextEdit> edits;
    // Selection before the step and after it, as anchor and caret.
    qsizetype anchorBefore = 0;
    qsizetype caretBefore = 0;
    qsizetype anchorAfter = 0;
    qsizetype caretAfter = 0;
};

class UndoHistory
{
public:
    // Records an edit that has just been made. A Typing or Erasing edit joins the open step of the
    // same kind when it continues it; a Command edit joins the open command step.
    void record(UndoStep::Kind kind, TextEdit edit, qsizetype anchorBefore, qsizetype caretBefore,
                qsizetype anchorAfter, qsizetype caretAfter);
    // Starts a step that every edit joins until closeStep.
    void openCommand();
    // Ends the open step, if any: the next edit starts a step of its own.
    void closeStep();

    [[nodiscard]] bool canUndo() const { return !m_done.empty(); }
    [[nodiscard]] bool canRedo() const { return !m_undone.empty(); }
    // Takes the step to undo (and keeps it for redo); the caller reverts its edits.
    UndoStep takeUndo();
    UndoStep takeRedo();
    void clear();

private:
    [[nodiscard]] bool continues(UndoStep::Kind kind, const TextEdit &edit) const;

    std::vector<UndoStep> m_done;
    std::vector<UndoStep> m_undone;
    bool m_open = false;
};
