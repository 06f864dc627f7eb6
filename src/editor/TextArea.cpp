#include "editor/TextArea.h"

#include "core/Windows1252.h"
#include "editor/TextAreaAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>

namespace {

// Any CR LF, lone CR or lone LF becomes the document's CR LF.
QByteArray withCrLf(const QByteArray &bytes)
{
    if (!bytes.contains('\r') && !bytes.contains('\n'))
        return bytes;
    QByteArray result;
    result.reserve(bytes.size() + bytes.count('\n') + 1);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char byte = bytes.at(i);
        if (byte == '\r' || byte == '\n') {
            result.append("\r\n", 2);
            if (byte == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
        } else {
            result.append(byte);
        }
    }
    return result;
}

} // namespace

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
    m_store.load(QByteArray());
    syncScrollBar();
}

TextArea::~TextArea()
{
    keepPrimarySelection(); // other programs may still ask for it
}

QString TextArea::text(qsizetype start, qsizetype end) const
{
    QString result(end - start, Qt::Uninitialized);
    QChar *out = result.data();
    m_store.forEachPiece(start, end, [&out](QByteArrayView piece) {
        for (const char byte : piece)
            *out++ = QChar(Windows1252::toUnicode(static_cast<unsigned char>(byte)));
    });
    return result;
}

QByteArray TextArea::admitted(const QString &text)
{
    return withCrLf(Windows1252::encode(Windows1252::gate(text)));
}

void TextArea::loadBytes(QByteArray bytes)
{
    keepPrimarySelection();
    const qsizetype oldLength = m_store.size();
    m_store.load(std::move(bytes));
    m_history.clear();
    m_anchor = m_caret = 0;
    m_desiredX = -1;
    forgetAllLayouts();
    m_topPos = 0;
    syncScrollBar();
    viewport()->update();
    emit contentsChange(0, oldLength, m_store.size());
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, QString(oldLength ? QStringLiteral(" ") : QString()),
                                           accessibleText(0, m_store.size()));
        QAccessible::updateAccessibility(&changed);
    }
    emit textChanged();
    emit selectionChanged();
}

void TextArea::replaceRange(qsizetype start, qsizetype end, const QString &text)
{
    edit(snapped(start), snapped(end), admitted(text), UndoStep::Kind::Single);
}

qsizetype TextArea::snapped(qsizetype pos) const
{
    pos = qBound<qsizetype>(0, pos, m_store.size());
    // Inside a CR LF pair: the position after the break.
    if (pos > 0 && pos < m_store.size() && m_store.at(pos - 1) == '\r' && m_store.at(pos) == '\n')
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
    if (hasSelection())
        claimPrimarySelection();
    emit selectionChanged();
}

void TextArea::claimPrimarySelection()
{
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    m_primary = new PrimarySelection(this, selectionStart(), selectionEnd());
    clipboard->setMimeData(m_primary, QClipboard::Selection);
}

void TextArea::keepPrimarySelection()
{
    if (!m_primary)
        return;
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
    setSelection(pos, pos);
    insertFromMimeData(clipboard->mimeData(QClipboard::Selection));
}

void TextArea::applyEdit(qsizetype start, qsizetype end, const QByteArray &bytes)
{
    keepPrimarySelection();
    const bool tellAccessibility = QAccessible::isActive();
    const qsizetype offset = tellAccessibility ? accessibleOffset(start) : 0;
    const QString removed = tellAccessibility ? accessibleText(start, end) : QString();

    // Only the slices from the edit on are laid out again, and the one before when its end (the
    // start of a row) can move; a new or lost break moves every line after.
    const qsizetype line = m_store.lineOf(start);
    const qsizetype lastLine = m_store.lineOf(end);
    const qsizetype breaksAdded = bytes.count('\r');
    const bool linesMove = lastLine != line || breaksAdded > 0;
    forgetLayouts(line, forgetSliceStarts(line, start));
    if (linesMove) {
        forgetLayouts(line + 1, 0);
        moveSliceStarts(line, lastLine, breaksAdded - (lastLine - line));
    }

    m_store.replace(start, end, bytes);
    const qsizetype delta = bytes.size() - (end - start);
    if (m_topPos > start)
        m_topPos = m_topPos >= end ? m_topPos + delta : start;
    if (linesMove)
        forgetLayouts(line, 0);
    emit contentsChange(start, end - start, bytes.size());

    if (tellAccessibility) {
        const QString inserted = accessibleText(start, start + bytes.size());
        if (!removed.isEmpty() && !inserted.isEmpty()) {
            QAccessibleTextUpdateEvent changed(this, int(offset), removed, inserted);
            QAccessible::updateAccessibility(&changed);
        } else if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent gone(this, int(offset), removed);
            QAccessible::updateAccessibility(&gone);
        } else if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent added(this, int(offset), inserted);
            QAccessible::updateAccessibility(&added);
        }
    }
}

void TextArea::edit(qsizetype start, qsizetype end, const QByteArray &bytes, UndoStep::Kind kind)
{
    if (start == end && bytes.isEmpty()) {
        setSelection(start, start); // nothing to change, but the caret goes where the edit was
        return;
    }
    const qsizetype oldAnchor = m_anchor;
    const qsizetype oldCaret = m_caret;
    TextEdit record{start, m_store.bytes(start, end), bytes};
    applyEdit(start, end, bytes);
    m_anchor = m_caret = start + bytes.size();
    m_desiredX = -1;
    m_history.record(m_groupDepth > 0 ? UndoStep::Kind::Command : kind, std::move(record), oldAnchor,
                     oldCaret, m_anchor, m_caret);
    keepTopInRange();
    syncScrollBar();
    viewport()->update();
    emit textChanged();
    notifyCaret(oldAnchor, oldCaret);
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
    const UndoStep step = m_history.takeUndo();
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit)
        applyEdit(edit->position, edit->position + edit->inserted.size(), edit->removed);
    restoreSelection(step.anchorBefore, step.caretBefore);
}

void TextArea::redo()
{
    m_history.closeStep();
    if (!m_history.canRedo())
        return;
    const UndoStep step = m_history.takeRedo();
    for (const TextEdit &edit : step.edits)
        applyEdit(edit.position, edit.position + edit.removed.size(), edit.inserted);
    restoreSelection(step.anchorAfter, step.caretAfter);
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
        edit(selectionStart(), selectionEnd(), QByteArray(), UndoStep::Kind::Single);
}

void TextArea::typeText(const QString &typed)
{
    const QByteArray bytes = admitted(typed);
    if (bytes.contains('\r'))
        m_history.closeStep(); // a new line starts a new step of typing
    edit(selectionStart(), selectionEnd(), bytes, UndoStep::Kind::Typing);
    ensureCaretVisible();
}

void TextArea::eraseTo(qsizetype pos)
{
    if (hasSelection()) {
        m_history.closeStep();
        deleteSelection();
    } else if (pos != m_caret) {
        edit(qMin(pos, m_caret), qMax(pos, m_caret), QByteArray(), UndoStep::Kind::Erasing);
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
    return plainText(start, end);
}

QString TextArea::plainText(qsizetype start, qsizetype end) const
{
    QString result = text(start, end);
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return result;
}
