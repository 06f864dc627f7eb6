#include "editor/TextArea.h"

#include "core/LineBreaks.h"
#include "editor/TextAreaAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>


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
    syncScrollBar();
}

TextArea::~TextArea() = default;

QString TextArea::text(qsizetype start, qsizetype end) const
{
    return m_store.text(start, end);
}

void TextArea::setGate(Gate gate)
{
    m_gate = std::move(gate);
}

QString TextArea::admitted(QStringView text) const
{
    return m_gate ? m_gate(text) : LineBreaks::toCrLf(text);
}

void TextArea::load(TextStore store)
{
    const qsizetype oldLength = m_store.size();
    const bool wasModified = isModified();
    m_store = std::move(store);
    m_history.clear();
    m_anchor = m_caret = 0;
    m_desiredX = -1;
    forgetAllLayouts();
    m_topPos = 0;
    syncScrollBar();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, QString(oldLength ? QStringLiteral(" ") : QString()),
                                           accessibleText(0, m_store.size()));
        QAccessible::updateAccessibility(&changed);
    }
    emit contentsChange(0, oldLength, m_store.size());
    emit textChanged();
    emit selectionChanged();
    notifyModified(wasModified);
}

void TextArea::setSavePoint()
{
    const bool wasModified = isModified();
    m_history.setSavePoint();
    notifyModified(wasModified);
}

void TextArea::forgetSavePoint()
{
    const bool wasModified = isModified();
    m_history.forgetSavePoint();
    notifyModified(wasModified);
}

void TextArea::notifyModified(bool wasModified)
{
    if (isModified() != wasModified)
        emit modificationChanged(isModified());
}

void TextArea::replaceRange(qsizetype start, qsizetype end, const QString &text)
{
    edit(snapped(start), snapped(end), admitted(text), UndoStep::Kind::Single);
}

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
    if (m_groupDepth == 0)
        m_history.closeStep();
    notifyCaret(oldAnchor, oldCaret);
}

void TextArea::notifyCaret(qsizetype oldAnchor, qsizetype oldCaret)
{
    if (oldAnchor == m_anchor && oldCaret == m_caret)
        return;
    restartCaretBlink();
    viewport()->update();
    if (QAccessible::isActive()) {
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
    emit selectionChanged();
}

void TextArea::applyEdit(qsizetype start, qsizetype end, const QString &added)
{
    const bool tellAccessibility = QAccessible::isActive();
    const qsizetype offset = tellAccessibility ? accessibleOffset(start) : 0;
    const QString removed = tellAccessibility ? accessibleText(start, end) : QString();

    // Only the slices from the edit on are laid out again; a new or lost break moves every line after.
    const qsizetype line = m_store.lineOf(start);
    const bool linesMove = m_store.lineOf(end) != line || added.contains(QLatin1Char('\r'));
    // The slice before ends at a blank looked for just before its nominal end; only an edit there
    // can move that end.
    qsizetype firstSlice = sliceOf(line, start);
    if (firstSlice > 0 && start - m_store.lineStart(line) <= firstSlice * kSliceLength)
        --firstSlice;
    forgetLayouts(line, firstSlice);
    if (linesMove)
        forgetLayouts(line + 1, 0);

    m_store.replace(start, end, added);
    const qsizetype delta = added.size() - (end - start);
    if (m_topPos > start)
        m_topPos = m_topPos >= end ? m_topPos + delta : start;
    if (linesMove)
        forgetLayouts(line, 0);
    emit contentsChange(start, end - start, added.size());

    if (tellAccessibility) {
        const QString inserted = accessibleText(start, start + added.size());
        if (!removed.isEmpty() && !inserted.isEmpty()) {
            QAccessibleTextUpdateEvent changed(this, int(offset), removed, inserted);
            QAccessible::updateAccessibility(&changed);
        } else if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent gone(this, int(offset), removed);
            QAccessible::updateAccessibility(&gone);
        } else if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent insertion(this, int(offset), inserted);
            QAccessible::updateAccessibility(&insertion);
        }
    }
}

void TextArea::edit(qsizetype start, qsizetype end, const QString &added, UndoStep::Kind kind)
{
    if (start == end && added.isEmpty()) {
        setSelection(start, start); // nothing to change, but the caret goes where the edit was
        return;
    }
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    const bool wasModified = isModified();
    TextEdit record{start, m_store.text(start, end), added};
    applyEdit(start, end, added);
    m_anchor = m_caret = start + added.size();
    m_desiredX = -1;
    m_history.record(m_groupDepth > 0 ? UndoStep::Kind::Command : kind, std::move(record), oldAnchor,
                     oldCaret, m_anchor, m_caret);
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
    emit textChanged();
    notifyCaret(oldAnchor, oldCaret);
    notifyModified(wasModified);
}

void TextArea::beginEditGroup()
{
    if (m_groupDepth++ == 0) {
        m_history.closeStep();
        m_history.openCommand();
    }
}

void TextArea::endEditGroup()
{
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        m_history.closeStep();
}

void TextArea::undo()
{
    m_history.closeStep();
    if (!m_history.canUndo())
        return;
    const bool wasModified = isModified();
    const UndoStep step = m_history.takeUndo();
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        applyEdit(edit->position, edit->position + edit->inserted.size(), edit->removed);
    restoreSelection(step.anchorBefore, step.caretBefore);
    notifyModified(wasModified);
}

void TextArea::redo()
{
    m_history.closeStep();
    if (!m_history.canRedo())
        return;
    const bool wasModified = isModified();
    const UndoStep step = m_history.takeRedo();
    for (const TextEdit &edit : step.edits)
        applyEdit(edit.position, edit.position + edit.removed.size(), edit.inserted);
    restoreSelection(step.anchorAfter, step.caretAfter);
    notifyModified(wasModified);
}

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
    // The document's own characters, breaks as CR LF: a paste gives back the same text.
    auto *data = new QMimeData;
    data->setText(text(selectionStart(), selectionEnd()));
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
    ensureCaretVisible();
}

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
    qsizetype low = 0;
    qsizetype high = m_store.lineCount() - 1;
    while (low < high) {
        const qsizetype mid = low + (high - low + 1) / 2;
        if (m_store.lineStart(mid) - mid <= offset)
            low = mid;
        else
            high = mid - 1;
    }
    return qBound<qsizetype>(m_store.lineStart(low), offset + low, m_store.lineEnd(low));
}

QString TextArea::accessibleText(qsizetype start, qsizetype end) const
{
    QString result = text(start, end);
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return result;
}
