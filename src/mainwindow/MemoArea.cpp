/*
 * Passes each call of the document session on to the memo and keeps no document state of its own.
 * Most calls go straight through; replacing the whole text, admitting ranges again and placing the
 * caret combine several memo calls.
 */
#include "mainwindow/MemoArea.h"

#include "mainwindow/Memo.h"

const editor::TextStore &MemoArea::store() const
{
    return m_memo.store();
}

bool MemoArea::isModified() const
{
    return m_memo.isModified();
}

void MemoArea::setSavePoint()
{
    m_memo.setSavePoint();
}

void MemoArea::forgetSavePoint()
{
    m_memo.forgetSavePoint();
}

TextEncoding::Encoding MemoArea::encoding() const
{
    return m_memo.encoding();
}

void MemoArea::setEncoding(TextEncoding::Encoding encoding)
{
    m_memo.setEncoding(encoding);
}

LineBreaks::Style MemoArea::lineBreaks() const
{
    return m_memo.lineBreaks();
}

void MemoArea::setLineBreaks(LineBreaks::Style lineBreaks)
{
    m_memo.setLineBreaks(lineBreaks);
}

void MemoArea::changeLineBreaks(LineBreaks::Style lineBreaks)
{
    m_memo.changeLineBreaks(lineBreaks);
}

void MemoArea::load(editor::TextStore store)
{
    m_memo.load(std::move(store));
}

void MemoArea::replaceWhole(editor::TextStore store, qsizetype caret, TextEncoding::Encoding encoding,
                            LineBreaks::Style lineBreaks)
{
    // formatChange runs first, as an argument, so the memo already has the new encoding and line
    // breaks when the text is replaced. Its result is null when neither differs.
    m_memo.replaceWhole(std::move(store), caret, m_memo.formatChange(encoding, lineBreaks));
}

void MemoArea::admitAgain(const std::vector<std::pair<qsizetype, qsizetype>> &ranges)
{
    // Groups all the replacements into one undo step. Each pair is a position and a length: {10,
    // 3} rewrites characters 10 up to, but not including, 13 with their own text.
    const MemoCommand command(&m_memo);
    for (const auto &[position, length] : ranges)
        m_memo.replaceRange(position, position + length, m_memo.text(position, position + length));
}

qsizetype MemoArea::caret() const
{
    return m_memo.caret();
}

void MemoArea::setCaret(qsizetype caret)
{
    m_memo.setSelection(caret, caret);
    m_memo.ensureCaretVisible();
}
