/*
 * Presents a TextArea to screen readers through Qt's accessible text interfaces. Outside callers
 * count a line break as one character, while the area counts its CR LF as two, so offsets coming
 * in pass through position() and positions going out through the area's accessibleOffset(). No
 * text or selection is kept here: queries read the area as it stands, and edits end in
 * replaceText(), which goes through the area's own editing and undo. The factory installed at
 * startup makes one of these objects when Qt asks for the interface of a TextArea.
 */
#include "editor/TextAreaAccessible.h"

#include "editor/AtSpiInsertText.h"
#include "editor/TextArea.h"

namespace editor {

namespace {

QAccessibleInterface *textAreaFactory(const QString &, QObject *object)
{
    if (auto *area = qobject_cast<TextArea *>(object))
        return new TextAreaAccessible(area);
    // Null tells Qt that this factory does not know the object, so it can ask others.
    return nullptr;
}

// The accessibility bus comes up after the first editing area, when a screen reader starts.
struct BusWatch : QAccessible::ActivationObserver
{
    void accessibilityActiveChanged(bool active) override
    {
        // This can run at several activations, on top of the call made at installation, so
        // takeAtSpiInsertText() has to bear being repeated.
        if (active)
            takeAtSpiInsertText();
    }
};

} // namespace

void installTextAreaAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(textAreaFactory);
        // Qt keeps only the pointer to the observer, so it must outlive this function.
        static BusWatch watch;
        QAccessible::installActivationObserver(&watch);
        // The observer hears only of later changes, so a bus that is already up needs this direct
        // call.
        takeAtSpiInsertText();
        installed = true;
    }
}

TextAreaAccessible::TextAreaAccessible(TextArea *area) : QAccessibleWidget(area, QAccessible::EditableText)
{
}

TextArea *TextAreaAccessible::area() const
{
    // The cast is unchecked; it holds because the constructor accepts nothing but a TextArea.
    return static_cast<TextArea *>(widget());
}

// The result travels as void*, so each cast must first pick the right base: with several bases, a
// plain `this` could point at the wrong part of the object.
void *TextAreaAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextAreaAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString TextAreaAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return text(0, characterCount());
    return QAccessibleWidget::text(t);
}

void TextAreaAccessible::setText(QAccessible::Text t, const QString &text)
{
    // A new value is an ordinary edit that can be undone, unlike TextArea::load().
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

// Clamps first, so any offset gives a position in the text. For "ab", a break and "cd", the count
// is 5 and the length 6: offset 3 (the c) becomes position 4, and offset 99 becomes 5, then
// position 6.
qsizetype TextAreaAccessible::position(int offset) const
{
    return area()->positionOfAccessibleOffset(qBound(0, offset, characterCount()));
}

void TextAreaAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // There is at most one selection, index 0; for any other index, or with nothing selected, both
    // offsets stay 0.
    if (selectionIndex != 0 || !area()->hasSelection())
        return;
    *startOffset = int(area()->accessibleOffset(area()->selectionStart()));
    *endOffset = int(area()->accessibleOffset(area()->selectionEnd()));
}

int TextAreaAccessible::selectionCount() const
{
    return area()->hasSelection() ? 1 : 0;
}

// The area holds a single selection, so adding one replaces the one before.
void TextAreaAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextAreaAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection onto the caret; the text itself stays.
    if (selectionIndex == 0)
        area()->setSelection(area()->caret(), area()->caret());
}

void TextAreaAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // The caret goes to the second offset, whichever way round they are.
    area()->setSelection(position(startOffset), position(endOffset));
}

int TextAreaAccessible::cursorPosition() const
{
    return int(area()->accessibleOffset(area()->caret()));
}

void TextAreaAccessible::setCursorPosition(int position)
{
    // The parameter hides the method of the same name, hence `this->`.
    const qsizetype pos = this->position(position);
    area()->setSelection(pos, pos);
}

QString TextAreaAccessible::text(int startOffset, int endOffset) const
{
    // A negative or too large end means the end of the text, but a negative start gives nothing:
    // with "ab", a break and "cd", (3, -1) gives "cd".
    if (endOffset < 0 || endOffset > characterCount())
        endOffset = characterCount();
    if (startOffset < 0 || startOffset >= endOffset)
        return QString();
    return area()->plainText(position(startOffset), position(endOffset));
}

int TextAreaAccessible::characterCount() const
{
    // A document of n lines has n - 1 breaks, each two units long but counted once, so one is
    // taken off for each.
    return int(area()->length() - (area()->store().lineCount() - 1));
}

void TextAreaAccessible::lineBounds(int offset, int *start, int *end) const
{
    const TextStore &store = area()->store();
    const qsizetype line = store.lineOf(position(offset));
    *start = int(area()->accessibleOffset(store.lineStart(line)));
    *end = int(area()->accessibleOffset(store.lineEnd(line)));
}

// Lines and characters are answered from the store; other boundaries look at the line only,
// so that no query builds the text of the whole document.
QString TextAreaAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    const int count = characterCount();
    // An offset equal to the count is valid: it is where the caret stands after the last
    // character.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = count;
        return text(0, count);
    }
    if (boundaryType == QAccessible::CharBoundary) {
        *startOffset = qMin(offset, count);
        *endOffset = qMin(offset + 1, count);
        // At the very end both offsets equal the count and the text is empty.
        return text(*startOffset, *endOffset);
    }
    int lineStart = 0;
    int lineEnd = 0;
    lineBounds(offset, &lineStart, &lineEnd);
    if (boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary) {
        // A line is given with its break, as Qt's text widgets do.
        *startOffset = lineStart;
        *endOffset = qMin(lineEnd + 1, count);
        return text(*startOffset, *endOffset);
    }
    // Words and sentences: the base implementation over this line's text alone.
    struct LineText : QAccessibleTextInterface
    {
        // The base implementation works from text() and characterCount(); the other overrides
        // exist only because the interface demands them.
        QString content;
        void selection(int, int *s, int *e) const override { *s = *e = 0; }
        int selectionCount() const override { return 0; }
        void addSelection(int, int) override {}
        void removeSelection(int) override {}
        void setSelection(int, int, int) override {}
        int cursorPosition() const override { return 0; }
        void setCursorPosition(int) override {}
        QString text(int s, int e) const override { return content.mid(s, e - s); }
        int characterCount() const override { return int(content.size()); }
        QRect characterRect(int) const override { return {}; }
        int offsetAtPoint(const QPoint &) const override { return -1; }
        void scrollToSubstring(int, int) override {}
        QString attributes(int, int *, int *) const override { return {}; }
    } line;
    // The break is included so that an offset standing on it still falls inside the content; the
    // last line has none, hence the limit.
    const int lineEndWithBreak = qMin(lineEnd + 1, count);
    line.content = text(lineStart, lineEndWithBreak);
    // The qualified call runs Qt's own boundary search on offsets relative to the line. For a line
    // starting at 3, offset 4 is passed as 1, and a word found at 0 to 2 is reported as 3 to 5.
    const QString result = line.QAccessibleTextInterface::textAtOffset(offset - lineStart, boundaryType,
                                                                       startOffset, endOffset);
    // A negative start means nothing was found and must not be shifted into a plausible offset.
    if (*startOffset >= 0) {
        *startOffset += lineStart;
        *endOffset += lineStart;
    }
    return result;
}

QString TextAreaAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    // Covers both a failed search (-1) and a unit that begins the text. Otherwise the character
    // just before the unit is looked up in the whole document, so the answer may lie on the
    // previous line.
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString TextAreaAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    // The end offset is exclusive, so it is already the first character of the next unit, unless
    // the search failed or the text ends there.
    if (end < 0 || end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

QRect TextAreaAccessible::characterRect(int offset) const
{
    const qsizetype pos = position(offset);
    QRect rect = area()->cursorRectAt(pos);
    if (rect.isNull())
        return {};
    // A character is as wide as the gap to the next caret place: carets at x 10 and 18 give 10 to
    // 17, as QRect's right edge is inclusive. When the next place is on another row or off screen,
    // the caret's own width stays.
    const QRect after = area()->cursorRectAt(pos + 1);
    if (!after.isNull() && after.top() == rect.top() && after.left() > rect.left())
        rect.setRight(after.left() - 1);
    return QRect(area()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int TextAreaAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = area()->viewport()->mapFromGlobal(point);
    // positionAt() gives the nearest position for any point, so points outside must be turned away
    // first.
    if (!area()->viewport()->rect().contains(local))
        return -1;
    return int(area()->accessibleOffset(area()->positionAt(local)));
}

void TextAreaAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The start is shown last, so it wins when the range is too large to fit on screen.
    area()->ensureVisible(position(endIndex));
    area()->ensureVisible(position(startIndex));
}

QString TextAreaAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void TextAreaAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TextAreaAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void TextAreaAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Offsets may come in either order. Equal ones make a pure insertion, and empty text makes a
    // deletion; the new text still passes the document's gate.
    const qsizetype start = position(qMin(startOffset, endOffset));
    const qsizetype end = position(qMax(startOffset, endOffset));
    area()->beginEditGroup();
    area()->replaceRange(start, end, text);
    area()->endEditGroup();
}

} // namespace editor
