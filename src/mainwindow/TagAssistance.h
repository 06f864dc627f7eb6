#pragma once
// The editing area's help with tags: the tag at the caret and its partner drawn on a highlight, and,
// when turned on, "</" completed with the name of the element it closes and its ">".

#include "core/HtmlStates.h"
#include "core/TagSearch.h"
#include "editor/TextStore.h"

#include <QObject>
#include <QTimer>

namespace editor {
class TextArea;
} // namespace editor

class TagAssistance : public QObject
{
    Q_OBJECT

public:
    // Helps `area` from now on, as its child; the highlight is always on, the closing off.
    explicit TagAssistance(editor::TextArea &area);

    void setClosesTags(bool closes);
    [[nodiscard]] bool closesTags() const { return m_closesTags; }

    // What "</" typed at `caret` (just after the "/") is completed with: empty for nothing.
    [[nodiscard]] QString completionAt(qsizetype caret);

    // Draws the highlight for the caret as it stands now (done once per pass of the event loop
    // after any move or change).
    void showMatch();

private:
    void contentsChange(qsizetype position, qsizetype removed, qsizetype added);

    editor::TextArea &m_area;
    HtmlStates<editor::TextStore> m_states;
    TagSearch<editor::TextStore> m_search;
    QTimer m_pending;
    bool m_closesTags = false;
    // The caret and the count of changes the highlight was last found for: a move inside the same
    // name finds nothing new.
    qsizetype m_matchedCaret = -1;
    quint64 m_changes = 0;
    quint64 m_matchedChanges = 0;
};
