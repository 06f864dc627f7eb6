// Indentation keys of the editing area: Enter that keeps the line's indentation, Tab and Shift+Tab
// that indent the caret's line or every line of the selection by the text's own unit.

#include "editor/TextArea.h"

#include "editor/Indentation.h"

#include <QKeyEvent>

#include <vector>

namespace editor {

namespace {

// Shift+Tab takes off a leading tab, or as many spaces as a unit of spaces has; against a tab unit,
// a run of spaces up to this long counts as one tab.
constexpr qsizetype kSpacesOfATab = kLongestSpaceStep;

// How many characters one unit off takes from the start of `line`.
qsizetype unitAtStart(QStringView line, QStringView unit)
{
    if (line.startsWith(unit))
        return unit.size();
    if (line.startsWith(u'\t'))
        return 1;
    const qsizetype most = unit == u"\t" ? kSpacesOfATab : unit.size();
    qsizetype spaces = 0;
    while (spaces < most && spaces < line.size() && line[spaces] == u' ')
        ++spaces;
    return spaces;
}

} // namespace

bool TextArea::handleIndentKey(QKeyEvent *event)
{
    if (!m_tabIndents || (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab))
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool back = event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
    if (mods & Qt::ControlModifier) {
        // What Tab and Shift+Tab do without indentation.
        focusNextPrevChild(!back);
        return true;
    }
    const bool severalLines = m_store.lineOf(selectionStart()) != m_store.lineOf(selectionEnd());
    if (back) {
        unindentLines();
    } else if (severalLines) {
        indentLines();
    } else {
        typeText(indentationUnit(m_store, u"\t"));
    }
    return true;
}

void TextArea::indentLines()
{
    changeIndentation(true);
}

void TextArea::unindentLines()
{
    changeIndentation(false);
}

void TextArea::changeIndentation(bool deeper)
{
    const qsizetype first = m_store.lineOf(selectionStart());
    qsizetype last = m_store.lineOf(selectionEnd());
    // A selection that ends at the start of a line leaves that line alone.
    if (last > first && selectionEnd() == m_store.lineStart(last))
        --last;
    const qsizetype start = m_store.lineStart(first);
    const qsizetype end = m_store.lineEnd(last);
    const QString unit = indentationUnit(m_store, u"\t");
    const QString before = m_store.text(start, end);

    // Each line's change: what goes in (deeper) or how much comes off its start.
    std::vector<qsizetype> changed; // characters each line gains or loses at its start
    changed.reserve(size_t(last - first + 1));
    QString after;
    after.reserve(before.size() + (deeper ? (last - first + 1) * unit.size() : 0));
    qsizetype from = 0;
    bool any = false;
    while (true) {
        const qsizetype breakAt = before.indexOf(u'\r', from);
        const QStringView line = QStringView(before).sliced(from, (breakAt < 0 ? before.size() : breakAt) - from);
        // Empty lines stay empty: no blanks at the end of a line.
        const qsizetype count = deeper ? (line.isEmpty() ? 0 : unit.size()) : unitAtStart(line, unit);
        changed.push_back(count);
        any = any || count > 0;
        if (deeper && count > 0)
            after += unit;
        after += deeper ? line : line.sliced(count);
        if (breakAt < 0)
            break;
        after += u"\r\n";
        from = breakAt + 2;
    }
    if (!any)
        return;

    // A position keeps its place in its line's text; one at a line's start stays there.
    const auto mapped = [&](qsizetype pos) {
        const qsizetype line = m_store.lineOf(pos);
        if (line < first)
            return pos;
        qsizetype shift = 0;
        for (qsizetype index = first; index <= last && index < line; ++index)
            shift += changed[size_t(index - first)];
        if (line <= last) {
            const qsizetype column = pos - m_store.lineStart(line);
            const qsizetype own = changed[size_t(line - first)];
            shift += deeper ? (column > 0 ? own : 0) : qMin(column, own);
        }
        return deeper ? pos + shift : pos - shift;
    };
    const qsizetype anchorAfter = mapped(m_anchor);
    const qsizetype caretAfter = mapped(m_caret);
    m_history.closeStep();
    editSelecting(start, end, after, UndoStep::Kind::Single, anchorAfter, caretAfter);
    ensureCaretVisible();
}

} // namespace editor
