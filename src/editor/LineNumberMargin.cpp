/*
 * Paints the line numbers beside a text area and turns presses and drags on them into selections
 * of whole lines. Rows, caret and line starts are asked of the area each time, so no copy of them
 * can go stale. A press records the line it fell on, moves select from that line to the one under
 * the mouse, and a release forgets it.
 */
#include "editor/LineNumberMargin.h"

#include "editor/TextArea.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace editor {

namespace {

constexpr int kLeftRoom = 4;
constexpr int kRightRoom = 6;

QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

LineNumberMargin::LineNumberMargin(TextArea &area) : QWidget(&area), m_area(area)
{
    setObjectName(QStringLiteral("MargemNumerosLinha"));
    setCursor(Qt::ArrowCursor);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

int LineNumberMargin::widthFor(int digits) const
{
    // Measured in bold because the caret's line is drawn in bold, and any line can become that
    // one.
    return kLeftRoom + digits * QFontMetrics(bold(font())).horizontalAdvance(u'9') + kRightRoom;
}

void LineNumberMargin::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    const QFont plain = font();
    const QFont caretFont = bold(plain);
    const TextStore &store = m_area.store();
    const qsizetype caretLine = store.lineOf(m_area.caret());
    const int height = m_area.rowHeightOnScreen();
    const QColor others = palette().color(QPalette::PlaceholderText);
    const QColor current = palette().color(QPalette::WindowText);
    for (const TextArea::ScreenRow &row : m_area.screenRows()) {
        // A wrapped line is numbered on its first row only, and rows outside the area to repaint
        // are skipped.
        if (!row.firstOfLine || row.top + height < event->rect().top() || row.top > event->rect().bottom())
            continue;
        const bool caret = row.line == caretLine;
        painter.setFont(caret ? caretFont : plain);
        painter.setPen(caret ? current : others);
        painter.drawText(QRect(0, row.top, width() - kRightRoom, height), Qt::AlignRight | Qt::AlignTop,
                         QString::number(row.line + 1));
    }
}

qsizetype LineNumberMargin::lineAt(int y) const
{
    return m_area.store().lineOf(m_area.positionAt(QPoint(0, y)));
}

void LineNumberMargin::selectLines(qsizetype from, qsizetype to)
{
    const TextStore &store = m_area.store();
    const auto startOf = [&store](qsizetype line) { return store.lineStart(line); };
    // Whole lines with their breaks, the last line of the text to its end.
    const auto endOf = [&store](qsizetype line) {
        return line + 1 < store.lineCount() ? store.lineStart(line + 1) : store.size();
    };
    if (to >= from)
        m_area.setSelection(startOf(from), endOf(to));
    else
        m_area.setSelection(endOf(from), startOf(to));
    m_area.ensureCaretVisible();
}

void LineNumberMargin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_area.setFocus(Qt::MouseFocusReason);
    m_pressedLine = lineAt(event->position().toPoint().y());
    selectLines(m_pressedLine, m_pressedLine);
}

void LineNumberMargin::mouseMoveEvent(QMouseEvent *event)
{
    // A negative line means that no drag began with a left press here.
    if (m_pressedLine < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    // A drag past the top or bottom counts as one at the edge; the inner qMax keeps the bounds in
    // order when the height is 0.
    const int y = qBound(0, event->position().toPoint().y(), qMax(0, height() - 1));
    selectLines(m_pressedLine, lineAt(y));
}

void LineNumberMargin::mouseReleaseEvent(QMouseEvent *)
{
    // The release of any button ends the drag, not just the left one.
    m_pressedLine = -1;
}

void LineNumberMargin::wheelEvent(QWheelEvent *event)
{
    // The wheel scrolls the text beside the numbers, as over the text itself.
    QCoreApplication::sendEvent(m_area.viewport(), event);
}

} // namespace editor
