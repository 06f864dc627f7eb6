/*
 * Turns key presses into slider actions directly, bypassing the inverted controls of the base
 * class, and paints a focus frame over the normal bar. Other keys go to the base class.
 */
#include "widgets/DialogBar.h"

#include <QKeyEvent>
#include <QPainter>

DialogBar::DialogBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void DialogBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    // An accepted key does not travel on to the parent widget.
    event->accept();
}

void DialogBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // Styles draw no focus on a scroll bar; a keyboard user must still see where the keys go.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // A one-pixel pen covers one pixel more than the size given, so a width of 100 is passed as
    // 99.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
