/*
 * Turns positions measured in a window's client area into positions within a given parent, and
 * places controls there.
 */
#include "widgets/ClientPlacement.h"

#include <QLineEdit>
#include <QWidget>

QPoint clientPoint(const QWidget *parent, QPoint point)
{
    // With a frame at (8, 40) in its window, (20, 50) becomes (12, 10); a parent that is itself
    // the window needs no shift.
    return parent->isWindow() ? point : point - parent->mapTo(parent->window(), QPoint());
}

QRect clientRect(const QWidget *parent, const QRect &geometry)
{
    return QRect(clientPoint(parent, geometry.topLeft()), geometry.size());
}

void placeControl(QWidget *widget, QWidget *parent, const char *name, const QRect &geometry)
{
    widget->setParent(parent);
    placed(widget, name, clientRect(parent, geometry));
}

QLineEdit *addEdit(QWidget *parent, const char *name, const QRect &geometry, bool readOnly)
{
    QLineEdit *edit = addField(parent, name, clientRect(parent, geometry));
    edit->setReadOnly(readOnly);
    return edit;
}
