#include "mainwindow/Memo.h"

#include "mainwindow/MemoMenu.h"
#include "codec/Windows1252.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPalette>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

TMemo::TMemo(QWidget *parent) : editor::TextArea(parent)
{
    setObjectName(QStringLiteral("Memo1"));
    setAccessibleName(QStringLiteral("Documento"));

    QFont font = this->font();
    font.setPixelSize(11);
    setBaseFont(font);
    setEncoding(m_encoding);
}

void TMemo::setEncoding(TextEncoding::Encoding encoding)
{
    const bool changed = encoding != m_encoding;
    m_encoding = encoding;
    setGate([encoding](QStringView text) { return TextEncoding::admit(encoding, text); });
    if (changed)
        emit encodingChanged(encoding);
}

void TMemo::setLineBreaks(LineBreaks::Style lineBreaks)
{
    if (lineBreaks == m_lineBreaks)
        return;
    m_lineBreaks = lineBreaks;
    emit lineBreaksChanged(lineBreaks);
}

namespace {

// The encoding and line-break style before and after a step, swapped by undo and redo.
class FormatChange final : public editor::EditCompanion
{
public:
    struct Format
    {
        TextEncoding::Encoding encoding;
        LineBreaks::Style lineBreaks;
    };
    FormatChange(TMemo &memo, Format before, Format after) : m_memo(memo), m_before(before), m_after(after) {}
    void undo() override { take(m_before); }
    void redo() override { take(m_after); }

private:
    void take(Format format)
    {
        m_memo.setEncoding(format.encoding);
        m_memo.setLineBreaks(format.lineBreaks);
    }

    TMemo &m_memo;
    const Format m_before;
    const Format m_after;
};

} // namespace

std::shared_ptr<editor::EditCompanion> TMemo::formatChange(TextEncoding::Encoding encoding, LineBreaks::Style lineBreaks)
{
    if (encoding == m_encoding && lineBreaks == m_lineBreaks)
        return nullptr;
    auto change = std::make_shared<FormatChange>(*this, FormatChange::Format{m_encoding, m_lineBreaks},
                                                 FormatChange::Format{encoding, lineBreaks});
    setEncoding(encoding);
    setLineBreaks(lineBreaks);
    return change;
}

void TMemo::changeLineBreaks(LineBreaks::Style lineBreaks)
{
    std::shared_ptr<editor::EditCompanion> change = formatChange(m_encoding, lineBreaks);
    if (!change)
        return;
    document().recordCompanion(std::move(change), caretPosition(), caretPosition());
    emit textChanged(); // the recovery copy follows the document as a typed change does
}

void TMemo::setMenuExtension(std::function<void(QMenu &)> extend)
{
    m_menuExtension = std::move(extend);
}

void TMemo::setMenuLead(std::function<void(QMenu &, qsizetype)> lead)
{
    m_menuLead = std::move(lead);
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    if (m_menuLead) {
        const bool clicked = event->reason() == QContextMenuEvent::Mouse;
        m_menuLead(menu, clicked ? positionAt(viewport()->mapFromGlobal(event->globalPos())) : caret());
    }
    addEditingMenu(menu, *this);
    if (m_menuExtension)
        m_menuExtension(menu);
    menu.exec(event->globalPos());
}

QString TMemo::SelectedText() const
{
    return text(selectionStart(), selectionEnd());
}

void TMemo::ReplaceSelection(const QString &text)
{
    if (text.isEmpty() && !hasSelection())
        return;
    const MemoCommand command(this);
    replaceRange(selectionStart(), selectionEnd(), text);
}

QString TMemo::WholeText() const
{
    return text(0, length());
}

void TMemo::AppendLine(const QString &text)
{
    const QString line = admitted(text);
    const bool lastLineEmpty = length() == 0 || store().charAt(length() - 1) == QLatin1Char('\n');
    // An empty last line (empty document, or one ending in a break) is filled and ended;
    // otherwise the last line is ended and the text becomes a new last line without a break.
    const MemoCommand command(this);
    replaceRange(length(), length(), lastLineEmpty ? line + kCrLf : kCrLf + line);
}

void TMemo::SetLine(int index, const QString &text)
{
    if (index < 0 || index >= store().lineCount())
        return;
    const MemoCommand command(this);
    replaceRange(store().lineStart(index), store().lineEnd(index), text);
}

void TMemo::ClearLines()
{
    // Deleting as an edit, unlike loading an empty text, keeps the undo history.
    const MemoCommand command(this);
    replaceRange(0, length(), QString());
    setSelection(0, 0);
}

bool TMemo::isEmpty() const
{
    return length() == 0;
}

int TMemo::caretPosition() const
{
    return int(caret());
}

void TMemo::select(int anchor, int position)
{
    setSelection(anchor, position);
    ensureCaretVisible();
}

// Each operation is a command of its own too, so that undo never merges it with the typing around it.
void TMemo::beginCommand()
{
    beginEditGroup();
}

void TMemo::endCommand()
{
    endEditGroup();
}
