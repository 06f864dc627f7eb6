#pragma once
// The six operations, the only way a command changes the document's text: the editing area
// implements them, and each dialog that writes into the document is handed them when it is made.

#include <QString>

class MemoOperations
{
public:
    // Text crosses them with CR LF line breaks, exactly as the document holds it.
    [[nodiscard]] virtual QString SelectedText() const = 0;
    virtual void ReplaceSelection(const QString &text) = 0;
    [[nodiscard]] virtual QString WholeText() const = 0;
    virtual void AppendLine(const QString &text) = 0;
    virtual void SetLine(int index, const QString &text) = 0;
    virtual void ClearLines() = 0;

    // Everything between beginCommand and the matching endCommand is one step for undo and redo.
    virtual void beginCommand() = 0;
    virtual void endCommand() = 0;

protected:
    ~MemoOperations() = default;
};

// Makes one command's changes a single undo step for as long as it lives.
class MemoCommand
{
public:
    explicit MemoCommand(MemoOperations *memo) : m_memo(memo) { m_memo->beginCommand(); }
    ~MemoCommand() { m_memo->endCommand(); }
    MemoCommand(const MemoCommand &) = delete;
    MemoCommand &operator=(const MemoCommand &) = delete;

private:
    MemoOperations *const m_memo;
};
