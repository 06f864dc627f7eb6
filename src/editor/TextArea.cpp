/*
 * Applies typing, pasting, erasing, undo and redo to a document and carries the caret, selection,
 * layouts and scroll position along. Typed, pasted and erased text comes down to editSelecting(),
 * which hands the change to the document. The document's signals call documentAboutToChange()
 * while the store still holds the old text and documentChanged() once it holds the new, with
 * m_change taking what was measured from one to the other. The new anchor and caret are set only
 * after that. Positions count stored characters, where a break is CR LF; the clipboard, the
 * primary selection and assistive programs get breaks of one character.
 */
#include "editor/TextArea.h"

#include "editor/SortedPositions.h"
#include "editor/TextAreaAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

namespace editor {

TextArea::TextArea(QWidget *parent) : QAbstractScrollArea(parent)
{
    installTextAreaAccessibility();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
    // The view's own handlers first, so that listeners of the area see it up to date.
    connect(&m_document, &TextDocument::contentsAboutToChange, this, &TextArea::documentAboutToChange);
    connect(&m_document, &TextDocument::contentsChange, this, &TextArea::documentChanged);
    connect(&m_document, &TextDocument::contentsChange, this, &TextArea::moveUnderlines);
    connect(&m_document, &TextDocument::contentsChange, this, &TextArea::contentsChange);
    connect(&m_document, &TextDocument::modificationChanged, this, &TextArea::modificationChanged);
    m_baseFont = font();
    // The layouts start with rows one pixel wide and high, so they need the real font and size
    // before rows are asked of them.
    m_layouts.setGeometry(font(), wrapWidth(), rowHeight());
    syncScrollBar();
}

// The claim on the primary selection reads its text out of this area on demand, so the text has to
// be copied while the store still exists.
TextArea::~TextArea()
{
    keepPrimarySelection(); // other programs may still ask for it
}

// Gives the characters as stored, CR LF breaks included; plainText() is the one that shortens
// them.
QString TextArea::text(qsizetype start, qsizetype end) const
{
    return m_store.text(start, end);
}

void TextArea::load(TextStore store)
{
    keepPrimarySelection();
    const qsizetype oldLength = m_store.size();
    // While this is set, documentAboutToChange() tells assistive programs nothing; the single
    // update sent further down covers the load.
    m_loading = true;
    m_document.load(std::move(store));
    m_loading = false;
    m_anchor = m_caret = 0;
    m_desiredX = -1;
    // Layouts and slice starts are kept by line number, so old ones would be taken for those of
    // the new text.
    m_layouts.forgetAll();
    m_underlines.clear();
    m_topPos = 0;
    syncScrollBar();
    viewport()->update();
    // The load is told as one change of everything: 10 characters replaced by 25 give (0, 10, 25).
    emit contentsChange(0, oldLength, m_store.size());
    if (QAccessible::isActive()) {
        // The old text has left the store by now, so a single space stands for it, or nothing when
        // it was empty.
        QAccessibleTextUpdateEvent changed(this, 0, QString(oldLength ? QStringLiteral(" ") : QString()),
                                           accessibleText(0, m_store.size()));
        QAccessible::updateAccessibility(&changed);
    }
    emit textChanged();
    emit selectionChanged();
}

void TextArea::replaceWhole(TextStore store, qsizetype caret, std::shared_ptr<EditCompanion> companion)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const qsizetype oldLength = m_store.size();
    // The caret is meant for the new text, so it is bounded and moved out of a CR LF pair against
    // `store`; snapped() would measure the old one. This must come before `store` is moved from.
    caret = qBound<qsizetype>(0, caret, store.size());
    if (caret > 0 && caret < store.size() && store.charAt(caret - 1) == QLatin1Char('\r')
        && store.charAt(caret) == QLatin1Char('\n'))
        ++caret;
    m_document.replaceWhole(std::move(store), oldAnchor, oldCaret, caret, caret, std::move(companion));
    m_anchor = m_caret = caret;
    m_desiredX = -1;
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, QString(oldLength ? QStringLiteral(" ") : QString()),
                                           accessibleText(0, m_store.size()));
        QAccessible::updateAccessibility(&changed);
    }
    emit textChanged();
    notifyCaret(oldAnchor, oldCaret);
}

// The ends may be any positions, as snapped() bounds them and keeps a break from being cut in two.
// The caret ends up after the new text.
void TextArea::replaceRange(qsizetype start, qsizetype end, const QString &text)
{
    edit(snapped(start), snapped(end), admitted(text), UndoStep::Kind::Single);
}

// Bounds a position to the text and never leaves it between CR and LF: in "a\r\nb", 2 becomes 3,
// and 9 becomes 4.
qsizetype TextArea::snapped(qsizetype pos) const
{
    pos = qBound<qsizetype>(0, pos, m_store.size());
    // Inside a CR LF pair: the position after the break.
    if (pos > 0 && pos < m_store.size() && m_store.charAt(pos - 1) == QLatin1Char('\r')
        && m_store.charAt(pos) == QLatin1Char('\n'))
        ++pos;
    return pos;
}

void TextArea::setSelection(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    m_anchor = snapped(anchor);
    m_caret = snapped(caret);
    m_desiredX = -1;
    // A caret placed anew ends the current step of typing, so that what is typed next is undone
    // apart from it. Within an edit group the step stays open.
    if (!m_document.inEditGroup())
        m_history.closeStep();
    notifyCaret(oldAnchor, oldCaret);
}

// Called after m_anchor and m_caret are set, with their former values; when neither differs,
// nothing is told or repainted.
void TextArea::notifyCaret(qsizetype oldAnchor, qsizetype oldCaret)
{
    if (oldAnchor == m_anchor && oldCaret == m_caret)
        return;
    restartCaretBlink();
    viewport()->update();
    if (QAccessible::isActive()) {
        // A selection that has just been emptied is told as a selection event too, or assistive
        // programs would go on believing in the old one.
        if (hasSelection() || oldAnchor != oldCaret) {
            QAccessibleTextSelectionEvent selection(this, accessibleOffset(selectionStart()),
                                                    accessibleOffset(selectionEnd()));
            selection.setCursorPosition(int(accessibleOffset(m_caret)));
            QAccessible::updateAccessibility(&selection);
        } else {
            QAccessibleTextCursorEvent cursor(this, int(accessibleOffset(m_caret)));
            QAccessible::updateAccessibility(&cursor);
        }
    }
    // An emptied selection makes no new claim and leaves the earlier one standing, so its text can
    // still be pasted after a click elsewhere.
    if (hasSelection())
        claimPrimarySelection();
    emit selectionChanged();
}

void TextArea::claimPrimarySelection()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    // Only the range is stored here, not its text. The clipboard takes ownership of the object.
    m_primary = new PrimarySelection(this, selectionStart(), selectionEnd());
    clipboard->setMimeData(m_primary, QClipboard::Selection);
}

void TextArea::keepPrimarySelection()
{
    if (!m_primary)
        return;
    // The claim knows its text by position, and would give out the wrong characters once the text
    // changes. When it is too long to copy, it is withdrawn from the clipboard instead.
    if (!m_primary->keepText())
        QApplication::clipboard()->clear(QClipboard::Selection);
    m_primary = nullptr;
}

void TextArea::pastePrimarySelection(qsizetype pos)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    m_history.closeStep();
    // Emptying the selection first makes the paste insert at `pos` rather than replace what is
    // selected, and leaves this area's own claim in place to be read below.
    setSelection(pos, pos);
    insertFromMimeData(clipboard->mimeData(QClipboard::Selection));
}

// Everything here is measured in the old text, since the removed characters and the line of `end`
// can't be found once the store has changed.
void TextArea::documentAboutToChange(qsizetype start, qsizetype removed, qsizetype)
{
    keepPrimarySelection();
    const qsizetype end = start + removed;
    // A whole text replaced is told as one update, not as its removal and its insertion.
    m_change.tellAccessibility = QAccessible::isActive() && !m_loading && !m_document.replacingWhole();
    m_change.accessibleOffset = m_change.tellAccessibility ? accessibleOffset(start) : 0;
    m_change.accessibleRemoved = m_change.tellAccessibility ? accessibleText(start, end) : QString();

    // Only the slices from the edit on are laid out again, and the one before when its end (the
    // start of a row) can move; a new or lost break moves every line after.
    const qsizetype line = m_store.lineOf(start);
    m_change.line = line;
    m_change.lastLine = m_store.lineOf(end);
    // The inner call returns the first slice to lay out again. With slices starting at 0, 1030 and
    // 2060, an edit at offset 3000 keeps the starts up to 3000 - 1024 = 1976, so layouts are
    // dropped from slice 1 on.
    m_layouts.forgetLayouts(line, m_layouts.forgetSliceStarts(line, start));
    if (m_change.lastLine != line)
        m_layouts.forgetLayouts(line + 1, 0);
}

void TextArea::documentChanged(qsizetype start, qsizetype removed, qsizetype added)
{
    const qsizetype end = start + removed;
    const qsizetype delta = added - removed;
    m_highlights.clear();
    // Keeps the same text at the top of the view. When 3 characters replace those from 10 to 20, a
    // top at 50 moves to 43, while one at 15, inside the removed text, falls back to 10.
    if (m_topPos > start)
        m_topPos = m_topPos >= end ? m_topPos + delta : start;
    const qsizetype line = m_change.line;
    const qsizetype breaksAdded = m_store.lineOf(start + added) - line;
    if (m_change.lastLine != line || breaksAdded > 0) {
        m_layouts.forgetLayouts(line, 0);
        m_layouts.moveSliceStarts(line, m_change.lastLine, breaksAdded - (m_change.lastLine - line));
    }

    fitMarginWidth(); // the count of lines may have gained or lost a digit

    if (m_change.tellAccessibility) {
        const QString &gone = m_change.accessibleRemoved;
        const int offset = int(m_change.accessibleOffset);
        const QString inserted = accessibleText(start, start + added);
        // A replacement is told as one update; a plain removal or insertion has its own kind of
        // event, and a change with neither is not told.
        if (!gone.isEmpty() && !inserted.isEmpty()) {
            QAccessibleTextUpdateEvent changed(this, offset, gone, inserted);
            QAccessible::updateAccessibility(&changed);
        } else if (!gone.isEmpty()) {
            QAccessibleTextRemoveEvent removal(this, offset, gone);
            QAccessible::updateAccessibility(&removal);
        } else if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent insertion(this, offset, inserted);
            QAccessible::updateAccessibility(&insertion);
        }
    }
}

void TextArea::edit(qsizetype start, qsizetype end, const QString &added, UndoStep::Kind kind)
{
    const qsizetype after = start + added.size();
    editSelecting(start, end, added, kind, after, after);
}

// `anchorAfter` and `caretAfter` are positions in the text as it will be after the edit, and are
// not snapped here.
void TextArea::editSelecting(qsizetype start, qsizetype end, const QString &added, UndoStep::Kind kind,
                             qsizetype anchorAfter, qsizetype caretAfter)
{
    if (start == end && added.isEmpty()) {
        setSelection(anchorAfter, caretAfter); // nothing to change, but the selection goes where it was meant
        return;
    }
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    // Both selections go along so that undo() and redo() can put them back. The members are set
    // only afterwards, as the new positions may lie past the end of the old text.
    m_document.edit(start, end, added, kind, oldAnchor, oldCaret, anchorAfter, caretAfter);
    m_anchor = anchorAfter;
    m_caret = caretAfter;
    m_desiredX = -1;
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
    emit textChanged();
    notifyCaret(oldAnchor, oldCaret);
}

void TextArea::beginEditGroup()
{
    m_document.beginEditGroup();
}

void TextArea::endEditGroup()
{
    m_document.endEditGroup();
}

void TextArea::undo()
{
    if (const std::optional<UndoStep> step = m_document.undo())
        restoreSelection(step->anchorBefore, step->caretBefore);
}

void TextArea::redo()
{
    if (const std::optional<UndoStep> step = m_document.redo())
        restoreSelection(step->anchorAfter, step->caretAfter);
}

// The positions come from an undo step and belong to the text now in the store, so they are taken
// as they are.
void TextArea::restoreSelection(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    m_anchor = anchor;
    m_caret = caret;
    keepTopInRange();
    syncScrollBar();
    ensureCaretVisible();
    emit textChanged();
    notifyCaret(oldAnchor, oldCaret);
}

QMimeData *TextArea::mimeDataOfSelection() const
{
    // Breaks as this desktop writes them (LF); a paste makes them CR LF again, so the bytes come back.
    auto *data = new QMimeData;
    data->setText(plainText(selectionStart(), selectionEnd()));
    return data;
}

void TextArea::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setMimeData(mimeDataOfSelection());
}

void TextArea::cut()
{
    if (!hasSelection())
        return;
    // The copy comes first, as it reads the selected text that the next call removes.
    copy();
    deleteSelection();
}

void TextArea::paste()
{
    insertFromMimeData(QApplication::clipboard()->mimeData());
}

void TextArea::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // Closing the step keeps a paste from being undone together with the typing before it.
    m_history.closeStep();
    edit(selectionStart(), selectionEnd(), admitted(source->text()), UndoStep::Kind::Single);
    ensureCaretVisible();
}

void TextArea::selectAll()
{
    setSelection(0, m_store.size());
}

void TextArea::deleteSelection()
{
    if (hasSelection())
        edit(selectionStart(), selectionEnd(), QString(), UndoStep::Kind::Single);
}

void TextArea::typeText(const QString &typed)
{
    const QString added = admitted(typed);
    if (added.contains(QLatin1Char('\r')))
        m_history.closeStep(); // a new line starts a new step of typing
    edit(selectionStart(), selectionEnd(), added, UndoStep::Kind::Typing);
    // The completion is asked for with the caret already after the typed text, and not while text
    // is being composed. The caret ends after what it adds.
    if (m_typingCompletion && m_preedit.isEmpty()) {
        // Typed at the caret the typing left, it joins the same step of typing.
        const QString more = m_typingCompletion(m_caret);
        if (!more.isEmpty())
            edit(m_caret, m_caret, admitted(more), UndoStep::Kind::Typing);
    }
    ensureCaretVisible();
}

// A selection is erased in place of the stretch up to `pos`, which may lie on either side of the
// caret. With no selection and `pos` at the caret, the text stays as it is.
void TextArea::eraseTo(qsizetype pos)
{
    if (hasSelection()) {
        m_history.closeStep();
        deleteSelection();
    } else if (pos != m_caret) {
        edit(qMin(pos, m_caret), qMax(pos, m_caret), QString(), UndoStep::Kind::Erasing);
    }
    ensureCaretVisible();
}

void TextArea::moveCaret(qsizetype pos, bool extend)
{
    // setSelection() resets m_desiredX to -1, so it is saved and put back for moves that rely on
    // it.
    const qreal desiredX = m_desiredX;
    setSelection(extend ? m_anchor : pos, pos);
    m_desiredX = desiredX;
    ensureCaretVisible();
}

qsizetype TextArea::accessibleOffset(qsizetype pos) const
{
    pos = snapped(pos);
    return pos - m_store.lineOf(pos);
}

qsizetype TextArea::positionOfAccessibleOffset(qsizetype offset) const
{
    // The last line whose first offset (its start less one for each break before it) is at most `offset`.
    const qsizetype line = lastAtOrBefore(0, m_store.lineCount() - 1, offset,
                                          [this](qsizetype i) { return m_store.lineStart(i) - i; });
    return qBound<qsizetype>(m_store.lineStart(line), offset + line, m_store.lineEnd(line));
}

// Must count breaks as accessibleOffset() does, one character each, or offsets told to assistive
// programs would not fit the text they get.
QString TextArea::accessibleText(qsizetype start, qsizetype end) const
{
    return plainText(start, end);
}

QString TextArea::plainText(qsizetype start, qsizetype end) const
{
    QString result = text(start, end);
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return result;
}

} // namespace editor
