#pragma once
// The editing area: the one store of the document, changed by commands only through six operations.

#include "core/TextEncoding.h"
#include "codec/BreakStyle.h"
#include "editor/TextArea.h"
#include "widgets/MemoOperations.h"

#include <QString>

#include <functional>

class QMenu;

class TMemo : public editor::TextArea, public MemoOperations
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent = nullptr);

    // The six operations. Text crosses them with CR LF line breaks, exactly as the document holds it.
    [[nodiscard]] QString SelectedText() const override;
    void ReplaceSelection(const QString &text) override;
    [[nodiscard]] QString WholeText() const override;
    void AppendLine(const QString &text) override;
    void SetLine(int index, const QString &text) override;
    void ClearLines() override;

    [[nodiscard]] bool isEmpty() const;

    // The encoding the document is written in; it decides what the gate lets in. Setting it changes
    // no character already in the document.
    [[nodiscard]] TextEncoding::Encoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding::Encoding encoding);
    // The breaks the document's file has (its text has CR LF whatever they are).
    [[nodiscard]] LineBreaks::Style lineBreaks() const { return m_lineBreaks; }
    void setLineBreaks(LineBreaks::Style lineBreaks);
    // Converts the document to `lineBreaks`: its text (CR LF inside) stays, the change is one undo step.
    void changeLineBreaks(LineBreaks::Style lineBreaks);
    // Sets `encoding` and `lineBreaks` and gives the change for an undo step to carry; none when the
    // document has them already.
    [[nodiscard]] std::shared_ptr<editor::EditCompanion> formatChange(TextEncoding::Encoding encoding,
                                                                      LineBreaks::Style lineBreaks);

    // The caret in characters of the document as WholeText gives it (a break counts two), as the
    // area's selectionStart() and selectionEnd() count.
    [[nodiscard]] int caretPosition() const;
    // Selects from `anchor` to `position` (same units); equal values place the caret.
    void select(int anchor, int position);

    // Everything between beginCommand and the matching endCommand is one step for undo and redo.
    void beginCommand() override;
    void endCommand() override;

    // Adds the window's own items below the editing ones each time the context menu opens.
    void setMenuExtension(std::function<void(QMenu &)> extend);
    // Adds items above the editing ones, about the text at the document position the menu is
    // opened on (the one clicked, or the caret's for the keyboard's menu key).
    void setMenuLead(std::function<void(QMenu &, qsizetype)> lead);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
signals:
    void encodingChanged(TextEncoding::Encoding encoding);
    void lineBreaksChanged(LineBreaks::Style lineBreaks);

private:
    TextEncoding::Encoding m_encoding = TextEncoding::Encoding::Windows1252;
    LineBreaks::Style m_lineBreaks = LineBreaks::Style::CrLf;
    std::function<void(QMenu &)> m_menuExtension;
    std::function<void(QMenu &, qsizetype)> m_menuLead;
};
