#include "mainwindow/ToolSeparator.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

QAccessibleInterface *separatorAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ToolSeparator") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    return nullptr;
}

} // namespace

ToolSeparator::ToolSeparator(QWidget *parent) : QWidget(parent)
{
    // Installing the same factory again is a no-op.
    QAccessible::installFactory(separatorAccessible);
    setFocusPolicy(Qt::NoFocus);
}

void ToolSeparator::paintEvent(QPaintEvent *)
{
    // A dark line with a light one beside it, three pixels in and two short of either end.
    QPainter painter(this);
    const int x = 3;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(x, 2, x, height() - 3);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(x + 1, 2, x + 1, height() - 3);
}
