// Keys, mouse, input methods and drag and drop of the editing area.

#include "editor/TextArea.h"

#include "editor/Indentation.h"

#include <QApplication>
#include <QDrag>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QTimerEvent>

namespace editor {

namespace {

// Turns Qt's events into caret moves, selections, edits and scrolling. A key first meets event(),
// which claims it from window shortcuts and offers it to the indent keys, then keyPressEvent(),
// which tries editing, movement and zoom before taking it as text. A mouse press sets flags that
// the later moves, the auto-scroll timer and the release read. A drag begun here can end in
// dropEvent() while startDrag() still waits, and m_droppedHere tells it so. The character classes
// below decide where words begin and end for both keys and mouse.
enum CharClass { Blank, Word, Mark, Break };

// Keys such as Escape and Backspace carry a control character as their text, and this keeps it out
// of the document. One such character is enough to refuse the whole string. An empty string gives
// false, so callers test for emptiness themselves.
bool isControlText(const QString &text)
{
    for (const QChar ch : text) {
        if (ch.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// Ctrl+Y and Ctrl+Shift+Z redo whatever the platform's own key for it is.
bool isRedoKey(const QKeyEvent *event)
{
    // The two extra keys compare the modifiers exactly, so Ctrl+Shift+Y, for one, does not redo
    // unless the platform binds it.
    return event->matches(QKeySequence::Redo)
           || (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)
           || (event->key() == Qt::Key_Z && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
}

} // namespace

// The position must be inside the text; callers check it against the size first. Breaks and blanks
// are settled from the stored value alone, and only other characters go through text().
int TextArea::charClass(qsizetype pos) const
{
    const QChar byte = m_store.charAt(pos);
    if (byte == '\r' || byte == '\n')
        return Break;
    if (byte == ' ' || byte == '\t')
        return Blank;
    const QChar ch = text(pos, pos + 1).at(0);
    // Marks count as word characters so that a combining accent does not split the word it stands
    // in.
    return ch.isLetterOrNumber() || ch == QLatin1Char('_') || ch.isMark() ? Word : Mark;
}

// A line break is a pair, \r\n, and the caret must not stop between its halves. In "a\r\nb" the
// step from 1 goes to 3, and previousChar(3) comes back to 1. At the end of the text the position
// is returned unchanged.
qsizetype TextArea::nextChar(qsizetype pos) const
{
    if (pos >= m_store.size())
        return pos;
    return m_store.charAt(pos) == '\r' ? pos + 2 : pos + 1;
}

qsizetype TextArea::previousChar(qsizetype pos) const
{
    if (pos <= 0)
        return 0;
    // The pos >= 2 test makes sure there is room for both halves of the break before stepping over
    // two.
    return pos >= 2 && m_store.charAt(pos - 1) == '\n' ? pos - 2 : pos - 1;
}

// The start of the next word, as Qt's text fields move: over this run, then over blanks.
qsizetype TextArea::nextWord(qsizetype pos) const
{
    const qsizetype size = m_store.size();
    if (pos >= size)
        return size;
    const int cls = charClass(pos);
    // A break is crossed whole, and then the blanks that open the next line: in "ab\r\n  cd"
    // position 2 goes to 4 and on to 6. From 0 the run of letters ends at 2, so a word move stops
    // at the end of the line before crossing it.
    if (cls == Break) {
        pos += 2;
    } else if (cls != Blank) {
        while (pos < size && charClass(pos) == cls)
            ++pos;
    }
    while (pos < size && charClass(pos) == Blank)
        ++pos;
    return pos;
}

qsizetype TextArea::previousWord(qsizetype pos) const
{
    // Blanks go first, so the caret lands on the start of a word and not just behind one. In "foo
    // bar" position 5 goes back to 3 and then to 0.
    while (pos > 0 && charClass(pos - 1) == Blank)
        --pos;
    if (pos <= 0)
        return 0;
    const int cls = charClass(pos - 1);
    // A break met after the blanks is a stop of its own: the caret goes to the end of the line
    // above and no further.
    if (cls == Break)
        return previousChar(pos);
    while (pos > 0 && charClass(pos - 1) == cls)
        --pos;
    return pos;
}

// Gives the run of characters of one class around the position, as a start and an end one past the
// last. In "ab cd" position 2 is the blank, but a word ends there, so the position steps back to 1
// and the result is 0 to 2. Runs of blanks or of punctuation are selected the same way.
std::pair<qsizetype, qsizetype> TextArea::wordAt(qsizetype pos) const
{
    const qsizetype size = m_store.size();
    if (size == 0)
        return {0, 0};
    // At the end of a word (or of the text) the word before is meant.
    if (pos >= size || (pos > 0 && charClass(pos) != Word && charClass(pos - 1) == Word))
        --pos;
    const int cls = charClass(pos);
    if (cls == Break)
        return {pos, pos};
    qsizetype start = pos;
    qsizetype end = pos;
    while (start > 0 && charClass(start - 1) == cls)
        --start;
    while (end < size && charClass(end) == cls)
        ++end;
    return {start, end};
}

// The position `rows` visual rows away from the caret, at the remembered x.
qsizetype TextArea::verticalTarget(int rows)
{
    Row row = m_layouts.rowOf(m_caret);
    const RowLine current = m_layouts.textLine(row);
    // A negative x means none is remembered, so it is taken from the caret now. Later vertical
    // moves reuse it, which lets the caret pass a short row and return to its old column.
    if (m_desiredX < 0)
        m_desiredX = current->cursorToX(int(m_caret - m_layouts.sliceStart(row.line, row.slice)));
    bool moved = false;
    // Stops early at the first or last row, so a page move near the end of the text lands on the
    // last row it can reach.
    for (; rows > 0 && m_layouts.nextRow(row); --rows)
        moved = true;
    for (; rows < 0 && m_layouts.previousRow(row); ++rows)
        moved = true;
    // Nothing moved, so rows still has its sign: Down on the last row goes to the end of the text,
    // Up on the first row to its start.
    if (!moved)
        return rows > 0 ? m_store.size() : 0;
    // The text line counts its cursor positions from the start of the slice, not of the row, so
    // the slice's start is what must be added.
    const qsizetype start = m_layouts.sliceStart(row.line, row.slice);
    qsizetype pos = start + m_layouts.textLine(row)->xToCursor(m_desiredX);
    // The end of a wrapped row is the start of the next one; stay on this row.
    const qsizetype end = m_layouts.rowEnd(row);
    const bool lastOfLine = m_layouts.isLastRowOfLine(row);
    if (!lastOfLine && pos >= end && end > m_layouts.rowStart(row))
        pos = end - 1;
    return pos;
}

bool TextArea::handleMovement(QKeyEvent *event)
{
    // One caret move with the key that makes it and the key that makes it while extending the
    // selection; `what` takes a value of the enum below.
    struct Move
    {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        int what;
    };
    enum { CharRight, CharLeft, WordRight, WordLeft, RowDown, RowUp, PageDown, PageUp, RowHome, RowEnd, DocStart, DocEnd };
    static const Move moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, CharRight},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, CharLeft},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, WordRight},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, WordLeft},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, RowDown},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, RowUp},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, PageDown},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, PageUp},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, RowHome},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, RowEnd},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, DocStart},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, DocEnd},
    };
    // The first entry that matches ends the search. A key that matches neither column of any entry
    // is left to the caller by returning false.
    for (const Move &move : moves) {
        const bool extend = event->matches(move.select);
        if (!extend && !event->matches(move.move))
            continue;
        const qsizetype from = m_caret;
        qsizetype to = from;
        bool keepX = false;
        switch (move.what) {
        case CharRight:
            // With a selection and no extending, Right only drops the selection and goes to its
            // end. With 3 to 7 selected the caret lands on 7, not 8; Left lands on 3.
            to = hasSelection() && !extend ? selectionEnd() : nextChar(from);
            break;
        case CharLeft:
            to = hasSelection() && !extend ? selectionStart() : previousChar(from);
            break;
        case WordRight: to = nextWord(from); break;
        case WordLeft: to = previousWord(from); break;
        case RowDown: to = verticalTarget(1); keepX = true; break;
        case RowUp: to = verticalTarget(-1); keepX = true; break;
        case PageDown:
        case PageUp: {
            // A page is one row less than the view holds, so one row stays in sight as a link: 30
            // visible rows move by 29. The qMax keeps a very low view moving by at least one row.
            const int rows = qMax(1, visibleRows() - 1) * (move.what == PageDown ? 1 : -1);
            to = verticalTarget(rows);
            keepX = true;
            scrollRows(rows);
            break;
        }
        case RowHome: to = m_layouts.rowStart(m_layouts.rowOf(from)); break;
        case RowEnd: {
            const Row row = m_layouts.rowOf(from);
            to = m_layouts.rowEnd(row);
            const bool lastOfLine = m_layouts.isLastRowOfLine(row);
            if (!lastOfLine && to > m_layouts.rowStart(row))
                --to; // before the blank or character where the row wraps
            break;
        }
        case DocStart: to = 0; break;
        case DocEnd: to = m_store.size(); break;
        }
        // Any move that is not vertical forgets the remembered x, so the next Up or Down starts
        // from the new column.
        if (!keepX)
            m_desiredX = -1;
        // Typing after a caret move must not join the typing before it in one undo step.
        m_history.closeStep();
        moveCaret(to, extend);
        if (!keepX)
            m_desiredX = -1;
        return true;
    }
    return false;
}

// Returns true when the key is used up, even if it changed nothing, and false to let
// keyPressEvent() go on to movement, zoom and text.
bool TextArea::handleEditingKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (isRedoKey(event)) {
        redo();
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        paste();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        // With a selection no word is looked for: the caret itself is passed, so the erasing
        // reaches no further than the selection.
        eraseTo(hasSelection() ? m_caret : previousWord(m_caret));
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        eraseTo(hasSelection() ? m_caret : nextWord(m_caret));
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier)) {
        eraseTo(previousChar(m_caret));
    } else if (event->matches(QKeySequence::Delete)) {
        eraseTo(nextChar(m_caret));
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Ctrl+Enter is refused here and is not text either, so keyPressEvent() ends by ignoring
        // it and a parent widget can use it.
        if (event->modifiers() & Qt::ControlModifier)
            return false;
        // The indentation is read at the start of the selection, since that is where the new line
        // will begin once the selected text is replaced.
        typeText(QStringLiteral("\r\n") + (m_autoIndent ? indentationAt(m_store, selectionStart()) : QString()));
    } else if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Never inserted: Tab only moves the focus, and does nothing with nowhere to go.
    } else {
        return false;
    }
    return true;
}

// Names the shortcuts that event() claims before a window action with the same key can take them.
// Redo is missing from the table because isRedoKey() covers it, extra keys included.
bool TextArea::isEditingShortcut(QKeyEvent *event) const
{
    static const QKeySequence::StandardKey keys[] = {
        QKeySequence::Undo, QKeySequence::Cut, QKeySequence::Copy,
        QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord, QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument, QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument,
    };
    for (const QKeySequence::StandardKey key : keys) {
        if (event->matches(key))
            return true;
    }
    return isRedoKey(event);
}

bool TextArea::event(QEvent *event)
{
    // Qt asks this before it runs a shortcut. Accepting it means the key arrives as an ordinary
    // key press instead, so a menu action cannot swallow a typed character or an editing key.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift and the keypad say nothing about whether a key is text, so they are left out
        // before the comparison.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        const bool typing = !key->text().isEmpty() && !isControlText(key->text())
                            && (mods == Qt::NoModifier || mods == (Qt::ControlModifier | Qt::AltModifier));
        if (typing || isEditingShortcut(key) || isZoomKey(key)) {
            event->accept();
            return true;
        }
    }
    // Before the widget's own handling, which moves the focus on Tab.
    if (event->type() == QEvent::KeyPress && handleIndentKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QAbstractScrollArea::event(event);
}

void TextArea::keyPressEvent(QKeyEvent *event)
{
    // The order matters: keys with a meaning of their own are tried before the event's text is
    // looked at.
    if (handleEditingKey(event) || handleMovement(event) || handleZoomKey(event)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Ctrl+Alt is AltGr on some keyboards; Ctrl alone is a shortcut, not text.
    const bool textKey = mods == Qt::NoModifier || mods == (Qt::ControlModifier | Qt::AltModifier)
                         || mods == Qt::GroupSwitchModifier;
    if (textKey && !typed.isEmpty() && !isControlText(typed)) {
        typeText(typed);
        event->accept();
        return;
    }
    // An ignored key goes on to the parent widget.
    event->ignore();
}

void TextArea::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    // A commit ends the composition, so the old preedit text is cleared before the document
    // changes.
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        m_preedit.clear();
        m_preeditCursor = 0;
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            // Text the input method takes back and writes again is a step of its own.
            const qsizetype start = snapped(m_caret + event->replacementStart());
            const qsizetype end = snapped(start + event->replacementLength());
            m_history.closeStep();
            edit(start, end, admitted(commit), UndoStep::Kind::Typing);
        } else {
            typeText(commit); // a character composed by a dead key joins the typing like any key
        }
    }
    const QString preedit = event->preeditString();
    // Without a cursor attribute the caret stands at the end of the composed text.
    int preeditCursor = preedit.size();
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            preeditCursor = attribute.start;
    }
    // Composed text is not in the store but takes room in the layout of the caret's line, so a
    // change to it means that the line must be laid out again.
    if (preedit != m_preedit || preeditCursor != m_preeditCursor) {
        m_preedit = preedit;
        m_preeditCursor = preedit.isEmpty() ? 0 : preeditCursor;
        const Row row = m_layouts.rowOf(m_caret);
        m_layouts.forgetLayouts(row.line, 0);
        m_layouts.forgetLayouts(row.line + 1, 0);
    }
    ensureCaretVisible();
    viewport()->update();
    event->accept();
}

QVariant TextArea::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods see the caret's line, or a window of it around the caret when it is long.
    const qsizetype line = m_store.lineOf(m_caret);
    // At most 1024 positions on each side of the caret are shown. On a line from 5000 to 8500 with
    // the caret at 8000 the window is 6976 to 8500 and the cursor position is 1024. The
    // surrounding text, cursor and anchor must all count from this same start.
    const qsizetype from = qMax(m_store.lineStart(line), m_caret - 1024);
    const qsizetype to = qMin(m_store.lineEnd(line), m_caret + 1024);
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        const QRect rect = cursorRectAt(m_caret);
        // The query wants widget coordinates, while the rectangle is in those of the viewport,
        // which may be shifted by the line-number margin.
        return rect.translated(viewport()->pos());
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return int(m_caret - from);
    case Qt::ImAnchorPosition:
        // An anchor outside the window is reported at its nearer edge, so the offset always lies
        // within the surrounding text.
        return int(qBound(from, m_anchor, to) - from);
    case Qt::ImSurroundingText:
        return text(from, to);
    case Qt::ImTextBeforeCursor:
        return text(from, m_caret);
    case Qt::ImTextAfterCursor:
        return text(m_caret, to);
    case Qt::ImCurrentSelection:
        return text(qBound(from, selectionStart(), to), qBound(from, selectionEnd(), to));
    case Qt::ImAbsolutePosition:
        // Unlike the answers above, this one counts from the start of the document.
        return m_caret;
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImMaximumTextLength:
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void TextArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton)
        pastePrimarySelection(positionAt(event->position().toPoint()));
    if (event->button() != Qt::LeftButton)
        return;
    m_history.closeStep();
    const QPoint point = event->position().toPoint();
    const qsizetype pos = positionAt(point);
    m_lastMouse = point;
    // Qt has no triple-click event, so a third press counts as one when it comes soon after the
    // double click and close to it.
    const bool triple = m_lastDoubleClick.isValid()
                        && m_lastDoubleClick.elapsed() < QApplication::doubleClickInterval()
                        && (point - m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance();
    if (triple) {
        const qsizetype line = m_store.lineOf(pos);
        setSelection(m_store.lineStart(line), m_store.lineEnd(line));
        // A fourth press must start afresh instead of selecting the line again.
        m_lastDoubleClick.invalidate();
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        setSelection(m_anchor, pos);
        m_selecting = true;
    } else if (hasSelection() && pos >= selectionStart() && pos < selectionEnd()) {
        m_dragCandidate = true;
        m_pressPoint = point;
    } else {
        setSelection(pos, pos);
        m_selecting = true;
    }
    m_selectingWords = false;
}

void TextArea::extendMouseSelection(const QPoint &point)
{
    const qsizetype pos = positionAt(point);
    // The double-clicked word stays selected whichever way the mouse goes. With that word at 10 to
    // 15, reaching a word at 3 to 6 selects from 15 back to 3, and reaching one at 20 to 24
    // selects from 10 to 24.
    if (m_selectingWords) {
        const auto word = wordAt(pos);
        if (pos < m_wordAnchor.first)
            setSelection(m_wordAnchor.second, word.first);
        else
            setSelection(m_wordAnchor.first, qMax(word.second, m_wordAnchor.second));
    } else {
        setSelection(m_anchor, pos);
    }
    ensureCaretVisible();
}

void TextArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // Kept for timerEvent(), which goes on extending the selection while the mouse rests outside
    // the view and sends no moves.
    m_lastMouse = point;
    if (m_dragCandidate) {
        if ((point - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragCandidate = false;
            startDrag();
        }
        return;
    }
    if (!m_selecting || !(event->buttons() & Qt::LeftButton))
        return;
    extendMouseSelection(point);
    // Past the top or bottom edge the view keeps scrolling while the button is held.
    if (point.y() < 0 || point.y() >= viewport()->height())
        m_autoScroll.start(50, this);
    else
        m_autoScroll.stop();
}

void TextArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Still a candidate means that no drag began: it was a plain click on the selection, which now
    // drops it and places the caret.
    if (m_dragCandidate) {
        const qsizetype pos = positionAt(event->position().toPoint());
        setSelection(pos, pos);
    }
    m_dragCandidate = false;
    m_selecting = false;
    m_autoScroll.stop();
}

void TextArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    m_wordAnchor = wordAt(positionAt(point));
    setSelection(m_wordAnchor.first, m_wordAnchor.second);
    m_selecting = true;
    m_selectingWords = true;
    m_dragCandidate = false;
    // Starts the time within which mousePressEvent() takes the next press as a triple click.
    m_lastDoubleClick.start();
    m_doubleClickPoint = point;
}

void TextArea::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretShown = !m_caretShown;
        // Only the caret is drawn again, twice a second, not the whole screen.
        const QRect caret = cursorRectAt(m_caret);
        if (!caret.isEmpty())
            viewport()->update(caret.adjusted(-2, 0, 2, 0));
    } else if (event->timerId() == m_autoScroll.timerId()) {
        scrollRows(m_lastMouse.y() < 0 ? -1 : 1);
        // The point is brought back inside the view so that the selection reaches the row now at
        // its edge: in a view 400 high, a mouse at 460 counts as 399.
        const QPoint inside(m_lastMouse.x(), qBound(0, m_lastMouse.y(), viewport()->height() - 1));
        const qsizetype pos = positionAt(inside);
        setSelection(m_anchor, pos);
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void TextArea::wheelEvent(QWheelEvent *event)
{
    if (handleZoomWheel(event)) {
        event->accept();
        return;
    }
    const int steps = event->angleDelta().y() / 40; // three rows per notch of 120
    // A positive delta means the wheel turned away from the user, which scrolls up, hence the
    // minus sign.
    if (steps != 0)
        scrollRows(-steps);
    event->accept();
}

void TextArea::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartCaretBlink();
}

void TextArea::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Typing after the focus returns begins a new undo step.
    m_history.closeStep();
    m_blink.stop();
    viewport()->update();
}

void TextArea::startDrag()
{
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeDataOfSelection());
    // The range is noted before the drag runs, because a drop in this same area changes the
    // selection before exec() returns.
    const qsizetype start = selectionStart();
    const qsizetype end = selectionEnd();
    // Must be cleared before exec(), during which dropText() may set it.
    m_droppedHere = false;
    const Qt::DropAction action = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    // A move to another program takes the text away from here; a move here was done by dropEvent.
    if (action == Qt::MoveAction && !m_droppedHere) {
        m_history.closeStep();
        edit(start, end, QString(), UndoStep::Kind::Single);
    }
}

void TextArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void TextArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    m_dropCaret = positionAt(event->position().toPoint());
    event->acceptProposedAction();
    viewport()->update();
}

void TextArea::dragLeaveEvent(QDragLeaveEvent *)
{
    // -1 means that no drop position is shown.
    m_dropCaret = -1;
    viewport()->update();
}

void TextArea::dropEvent(QDropEvent *event)
{
    m_dropCaret = -1;
    viewport()->update();
    if (!event->mimeData()->hasText())
        return;
    // The source is this widget only when the drag began here; one from another program has no
    // source.
    const bool ownSelection = event->source() == this;
    const bool move = ownSelection && event->dropAction() == Qt::MoveAction;
    if (!dropText(positionAt(event->position().toPoint()), event->mimeData()->text(), ownSelection, move)) {
        event->ignore(); // onto itself: nothing moves
        return;
    }
    event->acceptProposedAction();
    setFocus();
}

// Returns false, with nothing changed, when the area's own selection is dropped within itself or
// at either edge. Otherwise the text goes in at the position and ends up selected; for a move the
// old text is taken out first.
bool TextArea::dropText(qsizetype pos, const QString &text, bool ownSelection, bool move)
{
    const qsizetype start = selectionStart();
    const qsizetype end = selectionEnd();
    if (ownSelection && pos >= start && pos <= end)
        return false;
    m_history.closeStep();
    // The removal and the insertion are grouped so that they count as one change.
    beginEditGroup();
    if (move) {
        // Removing the selection first shifts what follows it: with 5 to 9 selected and a drop at
        // 20, four characters go and the position becomes 16. A drop at 2 stays at 2.
        edit(start, end, QString(), UndoStep::Kind::Single);
        if (pos > end)
            pos -= end - start;
        m_droppedHere = true;
    }
    const qsizetype insertAt = snapped(pos);
    edit(insertAt, insertAt, admitted(text), UndoStep::Kind::Single);
    // The caret marks the end of the inserted text. The length of the dropped text would not do,
    // as admitted() may have changed it.
    setSelection(insertAt, m_caret);
    endEditGroup();
    return true;
}

} // namespace editor
