#pragma once
// A document session's text without a widget: a bare text document with an encoding's gate and a
// caret, as the editing area keeps them.

#include "document/DocumentArea.h"
#include "editor/TextDocument.h"

class BareDocumentArea : public DocumentArea
{
public:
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
        document.setGate([encoding](QStringView text) { return TextEncoding::admit(encoding, text); });
    }
    [[nodiscard]] LineBreaks::Style lineBreaks() const override { return m_lineBreaks; }
    void setLineBreaks(LineBreaks::Style lineBreaks) override { m_lineBreaks = lineBreaks; }
    void changeLineBreaks(LineBreaks::Style lineBreaks) override
    {
        if (lineBreaks != m_lineBreaks)
            document.recordCompanion(lineBreaksChange(lineBreaks), m_caret, m_caret);
    }
    // Sets `lineBreaks` and gives the change for an undo step to carry; none when it is the style already.
    std::shared_ptr<editor::EditCompanion> lineBreaksChange(LineBreaks::Style lineBreaks)
    {
        if (lineBreaks == m_lineBreaks)
            return nullptr;
        auto change = std::make_shared<Change>(*this, m_lineBreaks, lineBreaks);
        m_lineBreaks = lineBreaks;
        return change;
    }
    void load(editor::TextStore store) override
    {
        document.load(std::move(store));
        m_caret = 0;
    }
    void replaceWhole(editor::TextStore store, qsizetype caret, LineBreaks::Style lineBreaks) override
    {
        const qsizetype after = qMin(caret, store.size());
        document.replaceWhole(std::move(store), m_caret, m_caret, after, after, lineBreaksChange(lineBreaks));
        m_caret = after;
    }
    void admitAgain(const std::vector<std::pair<qsizetype, qsizetype>> &ranges) override
    {
        document.beginEditGroup();
        for (const auto &[position, length] : ranges)
            document.edit(position, position + length, document.admitted(document.text(position, position + length)),
                          editor::UndoStep::Kind::Command, m_caret, m_caret, m_caret, m_caret);
        document.endEditGroup();
    }
    [[nodiscard]] qsizetype caret() const override { return m_caret; }
    void setCaret(qsizetype caret) { m_caret = caret; }

private:
    // The style before and after a change, swapped by undo and redo.
    struct Change final : editor::EditCompanion
    {
        Change(BareDocumentArea &area, LineBreaks::Style before, LineBreaks::Style after)
            : area(area), before(before), after(after)
        {
        }
        void undo() override { area.m_lineBreaks = before; }
        void redo() override { area.m_lineBreaks = after; }
        BareDocumentArea &area;
        LineBreaks::Style before, after;
    };

    TextEncoding::Encoding m_encoding = TextEncoding::Encoding::Windows1252;
    LineBreaks::Style m_lineBreaks = LineBreaks::Style::CrLf;
    qsizetype m_caret = 0;
};
