/*
 * Keeps an encoding, a line break style and a caret beside a text document, and passes text, save
 * point and edits through to it. Changes of format that can be undone go through formatChange,
 * which applies the new format at once and returns an object for the document's undo step. Undo
 * and redo then set the format on the area through that object, while plain setters leave nothing
 * to undo.
 */
#pragma once
// A document session's text without a widget: a bare text document with an encoding's gate and a
// caret, as the editing area keeps them.

#include "document/DocumentArea.h"
#include "editor/TextDocument.h"

class BareDocumentArea : public DocumentArea
{
public:
    // Installs the gate for the default encoding, which would otherwise be missing until the first
    // setEncoding.
    BareDocumentArea() { setEncoding(m_encoding); }

    editor::TextDocument document;

    [[nodiscard]] QString text() const { return document.store().text(); }
    [[nodiscard]] const editor::TextStore &store() const override { return document.store(); }
    [[nodiscard]] bool isModified() const override { return document.isModified(); }
    void setSavePoint() override { document.setSavePoint(); }
    void forgetSavePoint() override { document.forgetSavePoint(); }
    [[nodiscard]] TextEncoding::Encoding encoding() const override { return m_encoding; }
    void setEncoding(TextEncoding::Encoding encoding) override
    {
        m_encoding = encoding;
        // The lambda holds its own copy of the encoding, so assigning m_encoding alone would leave
        // the old gate in force.
        document.setGate([encoding](QStringView text) { return TextEncoding::admit(encoding, text); });
    }
    [[nodiscard]] LineBreaks::Style lineBreaks() const override { return m_lineBreaks; }
    void setLineBreaks(LineBreaks::Style lineBreaks) override { m_lineBreaks = lineBreaks; }
    void changeLineBreaks(LineBreaks::Style lineBreaks) override
    {
        // The test keeps a null companion from being recorded, since formatChange returns null for
        // an unchanged format.
        if (lineBreaks != m_lineBreaks)
            document.recordCompanion(formatChange(m_encoding, lineBreaks), m_caret, m_caret);
    }
    // Sets `encoding` and `lineBreaks` and gives the change for an undo step to carry; none when the
    // area has them already.
    std::shared_ptr<editor::EditCompanion> formatChange(TextEncoding::Encoding encoding, LineBreaks::Style lineBreaks)
    {
        if (encoding == m_encoding && lineBreaks == m_lineBreaks)
            return nullptr;
        auto change = std::make_shared<Change>(*this, Format{m_encoding, m_lineBreaks}, Format{encoding, lineBreaks});
        change->redo();
        return change;
    }
    void load(editor::TextStore store) override
    {
        document.load(std::move(store));
        // Encoding and line breaks stay as they were; only the caret is reset.
        m_caret = 0;
    }
    void replaceWhole(editor::TextStore store, qsizetype caret, TextEncoding::Encoding encoding,
                      LineBreaks::Style lineBreaks) override
    {
        // Read before the store is moved from. A caret of 10 in a new text of 4 becomes 4.
        const qsizetype after = qMin(caret, store.size());
        document.replaceWhole(std::move(store), m_caret, m_caret, after, after, formatChange(encoding, lineBreaks));
        m_caret = after;
    }
    void admitAgain(const std::vector<std::pair<qsizetype, qsizetype>> &ranges) override
    {
        // Positions are used as given, so an edit that changed the length would shift the ranges
        // behind it.
        document.beginEditGroup();
        for (const auto &[position, length] : ranges)
            document.edit(position, position + length, document.admitted(document.text(position, position + length)),
                          editor::UndoStep::Kind::Command, m_caret, m_caret, m_caret, m_caret);
        document.endEditGroup();
    }
    [[nodiscard]] qsizetype caret() const override { return m_caret; }
    void setCaret(qsizetype caret) override { m_caret = caret; }

private:
    struct Format
    {
        TextEncoding::Encoding encoding;
        LineBreaks::Style lineBreaks;
    };
    // The encoding and style before and after a change, swapped by undo and redo.
    struct Change final : editor::EditCompanion
    {
        Change(BareDocumentArea &area, Format before, Format after) : area(area), before(before), after(after) {}
        void undo() override { take(before); }
        void redo() override { take(after); }
        void take(Format format)
        {
            // Goes through setEncoding so that the gate follows the encoding on undo and redo.
            area.setEncoding(format.encoding);
            area.m_lineBreaks = format.lineBreaks;
        }
        // A reference, so the area must outlive every step that holds this change.
        BareDocumentArea &area;
        Format before, after;
    };

    TextEncoding::Encoding m_encoding = TextEncoding::Encoding::Windows1252;
    LineBreaks::Style m_lineBreaks = LineBreaks::Style::CrLf;
    qsizetype m_caret = 0;
};
