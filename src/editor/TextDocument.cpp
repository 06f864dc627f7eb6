/*
 * Applies edits to the store, records them for undo and tells listeners before and after. A text
 * change sends contentsAboutToChange, alters m_store, then sends contentsChange with the same
 * start and lengths. A replacement of the whole text swaps stores, while a list of changes goes
 * through applyInOrder(), which sends one pair of signals for the lot. Methods that may alter the
 * modified state read isModified() first and hand it to notifyModified() last.
 */
#include "editor/TextDocument.h"

#include "codec/LineBreaks.h"

#include <algorithm>

namespace editor {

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
    // A group still open on the old text ends here; its later endEditGroup() finds depth 0 and
    // does nothing.
    m_groupDepth = 0;
    emit contentsChange(0, oldLength, m_store.size());
    notifyModified(wasModified);
}

// The step must hold this edit alone, since undo() and redo() know a whole replacement by a step
// of one edit with otherWhole; hence closeStep() on both sides. The swap comes before record(), so
// the history receives a record that already holds the old text.
void TextDocument::replaceWhole(TextStore store, qsizetype anchorBefore, qsizetype caretBefore,
                                qsizetype anchorAfter, qsizetype caretAfter, std::shared_ptr<EditCompanion> companion)
{
    const bool wasModified = isModified();
    m_history.closeStep();
    TextEdit record{0, QString(), QString(), std::make_shared<TextStore>(std::move(store)), std::move(companion)};
    swapWhole(record);
    m_history.record(UndoStep::Kind::Command, std::move(record), anchorBefore, caretBefore, anchorAfter, caretAfter);
    m_history.closeStep();
    notifyModified(wasModified);
}

// Exchanges the stores, so the edit holds whichever text is not shown, and the same call serves to
// do, undo and redo. m_replacingWhole is true while both signals are sent.
void TextDocument::swapWhole(TextEdit &edit)
{
    const qsizetype oldLength = m_store.size();
    m_replacingWhole = true;
    emit contentsAboutToChange(0, oldLength, edit.otherWhole->size());
    std::swap(m_store, *edit.otherWhole);
    emit contentsChange(0, oldLength, m_store.size());
    m_replacingWhole = false;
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
    // The removed text must be read before apply() overwrites it.
    TextEdit record{start, m_store.text(start, end), text};
    apply(start, end, text);
    m_history.record(m_groupDepth > 0 ? UndoStep::Kind::Command : kind, std::move(record), anchorBefore,
                     caretBefore, anchorAfter, caretAfter);
    notifyModified(wasModified);
}

// Records an edit without text, only a companion for undo() and redo() to call. Outside a group it
// gets a step of its own; inside one it joins the open step, which closeStep() here would cut
// short.
void TextDocument::recordCompanion(std::shared_ptr<EditCompanion> companion, qsizetype anchor, qsizetype caret)
{
    const bool wasModified = isModified();
    if (m_groupDepth == 0)
        m_history.closeStep();
    m_history.record(UndoStep::Kind::Command, TextEdit{0, {}, {}, nullptr, std::move(companion)}, anchor, caret,
                     anchor, caret);
    if (m_groupDepth == 0)
        m_history.closeStep();
    notifyModified(wasModified);
}

void TextDocument::replaceEach(const std::vector<qsizetype> &starts, qsizetype length, const QString &text,
                               qsizetype anchorBefore, qsizetype caretBefore, qsizetype anchorAfter,
                               qsizetype caretAfter)
{
    std::vector<TextReplacement> replacements;
    replacements.reserve(starts.size());
    for (const qsizetype start : starts)
        replacements.push_back({start, length, text});
    replaceEach(replacements, anchorBefore, caretBefore, anchorAfter, caretAfter);
}

// The replacements must be ascending, must not overlap, and must give positions in the text before
// any of them. All are recorded before the store changes, and the removed text read is still
// right, because each lies below those applied ahead of it.
void TextDocument::replaceEach(const std::vector<TextReplacement> &replacements, qsizetype anchorBefore,
                               qsizetype caretBefore, qsizetype anchorAfter, qsizetype caretAfter)
{
    if (replacements.empty())
        return;
    const bool wasModified = isModified();
    beginEditGroup();
    // From the last to the first, each position still holds when its turn comes.
    std::vector<Change> changes;
    changes.reserve(replacements.size());
    for (auto each = replacements.rbegin(); each != replacements.rend(); ++each) {
        m_history.record(UndoStep::Kind::Command,
                         TextEdit{each->start, m_store.text(each->start, each->start + each->length), each->text},
                         anchorBefore, caretBefore, anchorAfter, caretAfter);
        changes.push_back({each->start, each->length, each->text});
    }
    applyInOrder(changes);
    endEditGroup();
    notifyModified(wasModified);
}

// Each position counts the changes before it in the list. Take 2 characters at 10 replaced by 3,
// then 1 removed at 4: from and end go to 10 and 13, then to 4 and 12, delta ends at 0, and
// listeners hear of 8 characters at 4 becoming 8.
void TextDocument::applyInOrder(const std::vector<Change> &changes)
{
    if (changes.empty())
        return;
    // Listeners hear once, of the stretch that holds every change: [from, to) of the text before,
    // which becomes [from, end) (a view lays out what it shows once, not once per change).
    qsizetype from = changes.front().position;
    qsizetype end = from;
    qsizetype delta = 0;
    for (const Change &change : changes) {
        from = qMin(from, change.position);
        end = qMax(end, change.position + change.removed);
        const qsizetype grown = change.text.size() - change.removed;
        end += grown;
        delta += grown;
    }
    emit contentsAboutToChange(from, end - delta - from, end - from);
    applyQuietly(changes);
    emit contentsChange(from, end - delta - from, end - from);
}

// Gives the text that one replace() per change would, but joins neighbouring changes that run
// steadily up or down into a single replace() of at most kStretch old characters. A change that
// overlaps the one before it starts a new stretch, and a change left alone goes straight to the
// store, whatever its length.
void TextDocument::applyQuietly(const std::vector<Change> &changes)
{
    constexpr qsizetype kStretch = 32 * 1024;
    std::vector<Change> splices; // of one stretch, going up, in its coordinates before any of them
    size_t next = 0;
    while (next < changes.size()) {
        const Change &head = changes[next];
        splices.assign(1, head);
        qsizetype from = head.position;
        qsizetype to = head.position + head.removed;
        size_t j = next + 1;
        if (j < changes.size() && changes[j].position >= head.position + head.text.size()) {
            // Going up: each position counts the changes before it, which are all below it.
            qsizetype shift = head.text.size() - head.removed;
            for (; j < changes.size(); ++j) {
                const Change &change = changes[j];
                const Change &previous = changes[j - 1];
                // Taking shift off gives the position before the stretch was touched. Of two
                // deletions of one character, both at 5, the second sees a shift of -1 and starts
                // at 6, so together they remove [5, 7).
                const qsizetype start = change.position - shift;
                if (change.position < previous.position + previous.text.size() || start + change.removed - from > kStretch)
                    break;
                splices.push_back({start, change.removed, change.text});
                to = start + change.removed;
                shift += change.text.size() - change.removed;
            }
        } else if (j < changes.size() && changes[j].position + changes[j].removed <= head.position) {
            // Going down: the changes above leave every position below as it was.
            for (; j < changes.size(); ++j) {
                const Change &change = changes[j];
                if (change.position + change.removed > changes[j - 1].position || to - change.position > kStretch)
                    break;
                splices.push_back(change);
                from = change.position;
            }
            std::reverse(splices.begin(), splices.end());
        }
        next = j;
        if (splices.size() == 1) {
            m_store.replace(head.position, head.position + head.removed, head.text);
            continue;
        }
        const QString old = m_store.text(from, to);
        QString result;
        result.reserve(old.size() + qsizetype(splices.size()) * (splices.front().text.size() + 1));
        qsizetype cursor = from;
        // cursor marks how far the old text has been used. The splices must ascend without
        // overlapping, or the length of the text copied between them would be negative.
        for (const Change &splice : splices) {
            result += QStringView(old).mid(cursor - from, splice.position - cursor);
            result += splice.text;
            cursor = splice.position + splice.removed;
        }
        result += QStringView(old).mid(cursor - from);
        m_store.replace(from, to, result);
    }
}

// Only the outermost begin and end open and close a step, so replaceEach() called within a group
// adds to that group's step.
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

// Each edit is turned round, its inserted text giving way to the removed, from last to first,
// because a position counts the edits made before it. Companions wait until all the text is back,
// then run last to first too. Nothing to undo gives nullopt and no signal.
std::optional<UndoStep> TextDocument::undo()
{
    m_history.closeStep();
    if (!m_history.canUndo())
        return std::nullopt;
    const bool wasModified = isModified();
    UndoStep step = m_history.takeUndo();
    if (step.edits.size() == 1 && step.edits.front().otherWhole) {
        swapWhole(step.edits.front()); // the step kept for redo shares the store swapped
        if (step.edits.front().companion)
            step.edits.front().companion->undo();
        notifyModified(wasModified);
        return step;
    }
    std::vector<Change> changes;
    changes.reserve(step.edits.size());
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
        if (!edit->companion)
            changes.push_back({edit->position, edit->inserted.size(), edit->removed});
    }
    applyInOrder(changes);
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
        if (edit->companion)
            edit->companion->undo();
    }
    notifyModified(wasModified);
    return step;
}

// Edits run first to last here, as they were made, and companions follow in the same order once
// the text is in place.
std::optional<UndoStep> TextDocument::redo()
{
    m_history.closeStep();
    if (!m_history.canRedo())
        return std::nullopt;
    const bool wasModified = isModified();
    UndoStep step = m_history.takeRedo();
    if (step.edits.size() == 1 && step.edits.front().otherWhole) {
        swapWhole(step.edits.front());
        if (step.edits.front().companion)
            step.edits.front().companion->redo();
        notifyModified(wasModified);
        return step;
    }
    std::vector<Change> changes;
    changes.reserve(step.edits.size());
    for (const TextEdit &edit : step.edits) {
        if (!edit.companion)
            changes.push_back({edit.position, edit.removed.size(), edit.inserted});
    }
    applyInOrder(changes);
    for (const TextEdit &edit : step.edits) {
        if (edit.companion)
            edit.companion->redo();
    }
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

// wasModified must be read before the history or store is touched; the signal goes out only when
// the state differs from it.
void TextDocument::notifyModified(bool wasModified)
{
    if (isModified() != wasModified)
        emit modificationChanged(isModified());
}

} // namespace editor
