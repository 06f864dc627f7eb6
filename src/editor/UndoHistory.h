#pragma once
// The steps of undo and redo. A step is one or more replacements of the text; typing adds to the
// open step while it goes on at the same place, and a command is always a step of its own. The
// history also keeps the save point: the step the document stood at when it last equalled its file.

#include <QString>
#include <memory>
#include <vector>

namespace editor {

class TextStore;

// A change beside the text that an undo step carries: a setting of whatever owns the document,
// which the text does not show, taken back at undo and made again at redo. The editor only calls it.
class EditCompanion
{
public:
    virtual ~EditCompanion() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

struct TextEdit
{
    qsizetype position = 0;
    QString removed;
    QString inserted;
    // Set for a replacement of the whole text (a file read again): the other text, swapped with the
    // document's at each undo and redo, so that neither is ever held as a string.
    std::shared_ptr<TextStore> otherWhole = {};
    // Set for a step that changes no character but a setting beside the text (see EditCompanion).
    std::shared_ptr<EditCompanion> companion = {};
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
    // Empties the history; the text as it stands is the save point.
    void clear();

    // The text as it stands now equals its file: closes the open step, so that undo comes back here.
    void setSavePoint();
    // The text equals no file (a recovered copy, say) until the next save point.
    void forgetSavePoint() { m_savePoint = -1; }
    [[nodiscard]] bool atSavePoint() const { return m_savePoint == depth(); }

private:
    [[nodiscard]] bool continues(UndoStep::Kind kind, const TextEdit &edit) const;
    // Steps done, not counting a command step opened that holds no edit yet.
    [[nodiscard]] qsizetype depth() const;

    std::vector<UndoStep> m_done;
    std::vector<UndoStep> m_undone;
    bool m_open = false;
    // The depth the save point is at; -1 once no undo or redo can reach it.
    qsizetype m_savePoint = 0;
};

} // namespace editor
