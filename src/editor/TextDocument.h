#pragma once
// The document an editing area shows, apart from any widget: its text store, the undo history with
// its save point, the gate that text comes in through, and a signal for every change. A second view
// or a find over the text needs only this.

#include "editor/TextStore.h"
#include "editor/UndoHistory.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace editor {

// One range of a Replace All and what takes its place.
struct TextReplacement
{
    qsizetype start;
    qsizetype length;
    QString text;
};

class TextDocument : public QObject
{
    Q_OBJECT

public:
    explicit TextDocument(QObject *parent = nullptr);

    [[nodiscard]] const TextStore &store() const { return m_store; }
    [[nodiscard]] qsizetype length() const { return m_store.size(); }
    [[nodiscard]] QString text(qsizetype start, qsizetype end) const { return m_store.text(start, end); }

    // What the document makes of text that comes in: every break CR LF, and each character it cannot
    // hold in a form it can. The document's owner sets it; without one only the breaks change.
    using Gate = std::function<QString(QStringView)>;
    void setGate(Gate gate) { m_gate = std::move(gate); }
    [[nodiscard]] QString admitted(QStringView text) const;

    // Replaces the whole text without undo; the text loaded is the save point.
    void load(TextStore store);
    // Replaces the whole text with `store` as one undo step of its own (not inside an edit group), with the selection before
    // and after; the old text is kept as it is, never copied.
    void replaceWhole(TextStore store, qsizetype anchorBefore, qsizetype caretBefore, qsizetype anchorAfter,
                      qsizetype caretAfter, std::shared_ptr<EditCompanion> companion = {});
    // Replaces [start, end) with `text` (already through the gate) and records it for undo, with the
    // selection before and after; inside an edit group it joins the group's step.
    void edit(qsizetype start, qsizetype end, const QString &text, UndoStep::Kind kind, qsizetype anchorBefore,
              qsizetype caretBefore, qsizetype anchorAfter, qsizetype caretAfter);
    // Replaces [start, start + length) at each of `starts` (ascending, apart) with `text` (already
    // through the gate) as one undo step; listeners hear of it once, for the whole range.
    void replaceEach(const std::vector<qsizetype> &starts, qsizetype length, const QString &text,
                     qsizetype anchorBefore, qsizetype caretBefore, qsizetype anchorAfter, qsizetype caretAfter);
    // The same with a range and a text of its own for each (ascending, apart).
    void replaceEach(const std::vector<TextReplacement> &replacements, qsizetype anchorBefore, qsizetype caretBefore,
                     qsizetype anchorAfter, qsizetype caretAfter);
    // A change beside the text, made just now, as an undo step of its own that changes no
    // character; the text then no longer equals its file.
    void recordCompanion(std::shared_ptr<EditCompanion> companion, qsizetype anchor, qsizetype caret);
    // Every edit between these is one undo step; they nest.
    void beginEditGroup();
    void endEditGroup();
    [[nodiscard]] bool inEditGroup() const { return m_groupDepth > 0; }

    [[nodiscard]] bool canUndo() const { return m_history.canUndo(); }
    [[nodiscard]] bool canRedo() const { return m_history.canRedo(); }
    // Reverts or repeats a step and gives it back (for the selection it recorded); nothing when
    // there is none.
    std::optional<UndoStep> undo();
    std::optional<UndoStep> redo();
    // The history itself, for closing the open typing step.
    [[nodiscard]] UndoHistory &history() { return m_history; }

    // True while the whole text is being replaced (replaceWhole, or the undo or redo of one).
    [[nodiscard]] bool replacingWhole() const { return m_replacingWhole; }

    [[nodiscard]] bool isModified() const { return !m_history.atSavePoint(); }
    void setSavePoint();
    void forgetSavePoint();

signals:
    // Before and after the store changes: [position, position + removed) becomes `added` units.
    void contentsAboutToChange(qsizetype position, qsizetype removed, qsizetype added);
    void contentsChange(qsizetype position, qsizetype removed, qsizetype added);
    void modificationChanged(bool modified);

private:
    // One change of a sequence: [position, position + removed) becomes `text`, where the position is
    // taken after the changes before it in the sequence.
    struct Change
    {
        qsizetype position;
        qsizetype removed;
        QStringView text;
    };
    void apply(qsizetype start, qsizetype end, const QString &text);
    // Applies `changes` in order. Runs of them that go up or down the text close together are made
    // in a copy of their stretch, which replaces it at once: a Replace All and its undo cost the
    // length of the text, not one store edit per match.
    void applyInOrder(const std::vector<Change> &changes);
    void applyQuietly(const std::vector<Change> &changes);
    void notifyModified(bool wasModified);
    // Undoes or redoes a step that replaced the whole text.
    void swapWhole(TextEdit &edit);

    TextStore m_store;
    UndoHistory m_history;
    Gate m_gate;
    int m_groupDepth = 0;
    bool m_replacingWhole = false;
};

} // namespace editor
