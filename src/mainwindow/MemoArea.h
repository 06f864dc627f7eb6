/*
 * Adapts the memo to the DocumentArea interface, so that code written against that interface can
 * read and change the document without knowing the widget. The overrides all act on the one TMemo
 * given at construction, which holds the text, encoding, line breaks and save point.
 */
#pragma once
// The editing area Memo1 as the document session reaches it.

#include "document/DocumentArea.h"

class TMemo;

class MemoArea : public DocumentArea
{
public:
    explicit MemoArea(TMemo &memo) : m_memo(memo) {}

    [[nodiscard]] const editor::TextStore &store() const override;
    [[nodiscard]] bool isModified() const override;
    void setSavePoint() override;
    void forgetSavePoint() override;
    [[nodiscard]] TextEncoding::Encoding encoding() const override;
    void setEncoding(TextEncoding::Encoding encoding) override;
    [[nodiscard]] LineBreaks::Style lineBreaks() const override;
    void setLineBreaks(LineBreaks::Style lineBreaks) override;
    void changeLineBreaks(LineBreaks::Style lineBreaks) override;
    void load(editor::TextStore store) override;
    void replaceWhole(editor::TextStore store, qsizetype caret, TextEncoding::Encoding encoding,
                      LineBreaks::Style lineBreaks) override;
    void admitAgain(const std::vector<std::pair<qsizetype, qsizetype>> &ranges) override;
    [[nodiscard]] qsizetype caret() const override;
    void setCaret(qsizetype caret) override;

private:
    // Held by reference and not owned, so the memo must outlive this object.
    TMemo &m_memo;
};
