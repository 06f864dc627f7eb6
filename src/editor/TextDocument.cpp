#include "editor/TextDocument.h"

#include "core/LineBreaks.h"

TextDocument::TextDocument(QObject *parent) : QObject(parent) {}

QString TextDocument::admitted(QStringView text) const
{
    return m_gate ? m_gate(text) : LineBreaks::toCrLf(text);
}

void TextDocument::load(TextStore store)
{
    const qsizetype oldLength = m_store.size();
    const bool wasModified = isModified();
    emit contentsAboutToChange(0, oldLength, store.size());
    m_store = std::move(store);
    m_history.clear();
    m_groupDepth = 0;
    emit contentsChange(0, oldLength, m_store.size());
    notifyModified(wasModified);
}

void TextDocument::apply(qsizetype start, qsizetype end, const QString &text)
{
    emit contentsAboutToChange(start, end - start, text.size());
    m_store.replace(start, end, text);
    emit contentsChange(start, end - start, text.size());
}

void TextDocument::edit(qsizetype start, qsizetype end, const QString &text, UndoStep::Kind kind,
                        qsizetype anchorBefore, qsizetype caretBefore, qsizetype anchorAfter, qsizetype caretAfter)
{
    const bool wasModified = isModified();
    TextEdit record{start, m_store.text(start, end), text};
    apply(start, end, text);
    m_history.record(m_groupDepth > 0 ? UndoStep::Kind::Command : kind, std::move(record), anchorBefore,
                     caretBefore, anchorAfter, caretAfter);
    notifyModified(wasModified);
}

void TextDocument::beginEditGroup()
{
    if (m_groupDepth++ == 0) {
        m_history.closeStep();
        m_history.openCommand();
    }
}

void TextDocument::endEditGroup()
{
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        m_history.closeStep();
}

std::optional<UndoStep> TextDocument::undo()
{
    m_history.closeStep();
    if (!m_history.canUndo())
        return std::nullopt;
    const bool wasModified = isModified();
    UndoStep step = m_history.takeUndo();
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        apply(edit->position, edit->position + edit->inserted.size(), edit->removed);
    notifyModified(wasModified);
    return step;
}

std::optional<UndoStep> TextDocument::redo()
{
    m_history.closeStep();
    if (!m_history.canRedo())
        return std::nullopt;
    const bool wasModified = isModified();
    UndoStep step = m_history.takeRedo();
    for (const TextEdit &edit : step.edits)
        apply(edit.position, edit.position + edit.removed.size(), edit.inserted);
    notifyModified(wasModified);
    return step;
}

void TextDocument::setSavePoint()
{
    const bool wasModified = isModified();
    m_history.setSavePoint();
    notifyModified(wasModified);
}

void TextDocument::forgetSavePoint()
{
    const bool wasModified = isModified();
    m_history.forgetSavePoint();
    notifyModified(wasModified);
}

void TextDocument::notifyModified(bool wasModified)
{
    if (isModified() != wasModified)
        emit modificationChanged(isModified());
}
