// The line-number margin beside the editing area's text: shown, placed and sized here, drawn by
// LineNumberMargin. Its width follows the count of lines the store keeps; nothing walks the text.

#include "editor/TextArea.h"

#include "editor/LineNumberMargin.h"

namespace editor {

namespace {

constexpr int kFewestDigits = 2;

int digitsOf(qsizetype number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

void TextArea::setLineNumbersShown(bool on)
{
    if (on == lineNumbersShown())
        return;
    m_lineNumbers = on;
    if (on && !m_margin)
        m_margin = new LineNumberMargin(*this);
    if (!m_margin)
        return;
    m_marginDigits = 0;
    fitMarginWidth();
    m_margin->setVisible(on);
}

void TextArea::fitMarginWidth()
{
    if (!m_margin)
        return;
    if (!m_lineNumbers) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int digits = qMax(kFewestDigits, digitsOf(m_store.lineCount()));
    if (digits == m_marginDigits && viewportMargins().left() == m_margin->widthFor(digits))
        return;
    m_marginDigits = digits;
    // The viewport narrows, and the text is laid out again for its new width (resizeEvent).
    setViewportMargins(m_margin->widthFor(digits), 0, 0, 0);
    placeMargin();
}

void TextArea::placeMargin()
{
    if (!m_margin)
        return;
    const QRect area = contentsRect();
    m_margin->setGeometry(area.left(), area.top(), viewportMargins().left(), area.height());
    m_margin->update();
}

std::vector<TextArea::ScreenRow> TextArea::screenRows() const
{
    std::vector<ScreenRow> rows;
    Row row = m_layouts.rowOf(m_topPos);
    const int height = rowHeight();
    for (int top = rowTop(row, 0).value_or(0); top < viewport()->height(); top += height) {
        rows.push_back({row.line, row.slice == 0 && row.row == 0, top});
        if (!m_layouts.nextRow(row))
            break;
    }
    return rows;
}

} // namespace editor
