#include "app/Memo.h"

#include "core/Windows1252.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Inside the widget a line break is a block boundary, written as one '\n' on the way in.
QString toBlocks(const QString &text)
{
    QString result = text;
    result.replace(kCrLf, QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QString fromRaw(const QString &raw)
{
    // One pass into a buffer sized once: a break in the widget becomes the document's CR LF.
    const qsizetype breaks = raw.count(QChar::ParagraphSeparator);
    if (breaks == 0)
        return raw;
    QString text(raw.size() + breaks, Qt::Uninitialized);
    QChar *out = text.data();
    for (const QChar ch : raw) {
        if (ch == QChar::ParagraphSeparator) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
        } else {
            *out++ = ch;
        }
    }
    return text;
}

// Qt lays out a run with no place to break at a word boundary in time that grows with the square
// of its length (seconds for a 100 KB run, minutes for 1 MB: minified pages, embedded data).
// Past this length the area wraps anywhere instead, which stays linear.
constexpr qsizetype kLongestWordWrappedRun = 8192;

bool hasLongUnbrokenRun(const QString &text)
{
    qsizetype run = 0;
    for (const QChar ch : text) {
        run = ch.isSpace() ? 0 : run + 1;
        if (run > kLongestWordWrappedRun)
            return true;
    }
    return false;
}

} // namespace

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Memo1"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere); // a word longer than a row is broken
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);

    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);

    // The selection stays while another window has the focus, but is not drawn there.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Inactive, QPalette::Base));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Inactive, QPalette::Text));
    setPalette(pal);
}

QString TMemo::SelectedText() const
{
    return fromRaw(editCursor().selectedText());
}

void TMemo::ReplaceSelection(const QString &text)
{
    QTextCursor cursor = editCursor();
    if (text.isEmpty() && !cursor.hasSelection())
        return;
    keepLayoutLinear(text);
    beginCommand();
    cursor.insertText(toBlocks(Windows1252::gate(text)));
    endCommand(cursor);
}

QString TMemo::WholeText() const
{
    // toRawText keeps no-break spaces, which toPlainText would turn into blanks.
    return fromRaw(document()->toRawText());
}

void TMemo::AppendLine(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    const QString line = toBlocks(Windows1252::gate(text));
    keepLayoutLinear(line);
    beginCommand();
    // An empty last line (empty document, or one ending in a break) is filled and ended;
    // otherwise the last line is ended and the text becomes a new last line without a break.
    cursor.insertText(document()->lastBlock().length() == 1 ? line + QLatin1Char('\n')
                                                             : QLatin1Char('\n') + line);
    endCommand(cursor);
}

void TMemo::SetLine(int index, const QString &text)
{
    const QTextBlock block = document()->findBlockByNumber(index);
    if (index < 0 || !block.isValid())
        return;
    QTextCursor cursor(document());
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    keepLayoutLinear(text);
    beginCommand();
    cursor.insertText(toBlocks(Windows1252::gate(text)));
    endCommand(cursor);
}

void TMemo::ClearLines()
{
    // Deleting through a cursor, unlike clear(), keeps the undo history.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    beginCommand();
    cursor.removeSelectedText();
    endCommand(cursor);
}

bool TMemo::isEmpty() const
{
    return document()->isEmpty();
}

void TMemo::loadText(const QString &text)
{
    setWordWrapMode(hasLongUnbrokenRun(text) ? QTextOption::WrapAnywhere
                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(toBlocks(text));
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

int TMemo::caretPosition() const
{
    return fromDocumentPosition(editCursor().position());
}

int TMemo::selectionStart() const
{
    return fromDocumentPosition(editCursor().selectionStart());
}

int TMemo::selectionEnd() const
{
    return fromDocumentPosition(editCursor().selectionEnd());
}

void TMemo::select(int anchor, int position)
{
    QTextCursor cursor(document());
    cursor.setPosition(toDocumentPosition(anchor));
    cursor.setPosition(toDocumentPosition(position), QTextCursor::KeepAnchor);
    if (m_commandDepth > 0)
        m_editCursor = cursor;
    else
        setTextCursor(cursor);
}

// Each operation is a command of its own too, so that undo never merges it with the typing around it.
void TMemo::beginCommand()
{
    if (m_commandDepth++ == 0) {
        m_editCursor = textCursor();
        m_editCursor.beginEditBlock();
    }
}

void TMemo::endCommand()
{
    if (--m_commandDepth > 0)
        return;
    m_editCursor.endEditBlock();
    // The caret is given to the widget only now: while the edit block is open the layout lags behind
    // the text, and placing the caret asks that layout for a rectangle it does not have yet.
    const QTextCursor caret = m_editCursor;
    m_editCursor = QTextCursor();
    setTextCursor(caret);
    m_typingStartsStep = true;
}

void TMemo::endCommand(const QTextCursor &caret)
{
    if (m_commandDepth > 0)
        m_editCursor = caret;
    endCommand();
}

QTextCursor TMemo::editCursor() const
{
    return m_commandDepth > 0 && !m_editCursor.isNull() ? m_editCursor : textCursor();
}

// A document position counts a break as one character; the document's own text counts it as two.
int TMemo::fromDocumentPosition(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return position + block.blockNumber();
}

int TMemo::toDocumentPosition(int position) const
{
    // Blocks are found by character position; each earlier break adds one to the outside count.
    QTextBlock block = document()->firstBlock();
    int outsideStart = 0;
    while (block.isValid()) {
        const int outsideEnd = outsideStart + block.length() - 1; // end of the block's text
        if (position <= outsideEnd || !block.next().isValid())
            return block.position() + qMin(position - outsideStart, block.length() - 1);
        if (position < outsideEnd + 2) // inside the CR LF pair: put it after the break
            return block.next().position();
        outsideStart = outsideEnd + 2;
        block = block.next();
    }
    return 0;
}

void TMemo::keepLayoutLinear(const QString &incoming)
{
    if (wordWrapMode() != QTextOption::WrapAnywhere && hasLongUnbrokenRun(incoming))
        setWordWrapMode(QTextOption::WrapAnywhere);
}

void TMemo::insertGated(const QString &text)
{
    keepLayoutLinear(text);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(toBlocks(Windows1252::gate(text)));
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    m_typingStartsStep = true;
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Tab moves the focus where there is somewhere to go; with nowhere to go it does nothing.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier) {
        redo();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Whatever the key's text (an emoji arrives as a surrogate pair), it goes through the gate.
    if (!typed.isEmpty() && Windows1252::gate(typed) != typed) {
        insertGated(typed);
        event->accept();
        return;
    }
    if (m_typingStartsStep && !typed.isEmpty() && typed.at(0).isPrint()) {
        // Typing right after a command is a step of its own: QTextDocument would merge it into the
        // command's step.
        m_typingStartsStep = false;
        QTextCursor cursor = textCursor();
        cursor.beginEditBlock();
        QPlainTextEdit::keyPressEvent(event);
        cursor.endEditBlock();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    const QString gated = Windows1252::gate(committed);
    if (gated == committed) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replacement(event->preeditString(), event->attributes());
    replacement.setCommitString(gated, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&replacement);
    event->accept();
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertGated(source->text());
}

QMimeData *TMemo::createMimeDataFromSelection() const
{
    // The document's own characters: QTextDocumentFragment would turn a no-break space into a blank.
    auto *data = new QMimeData;
    data->setText(SelectedText());
    return data;
}
