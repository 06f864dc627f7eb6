/*
 * Creates labels, edits, buttons and group boxes for dialogs whose positions are given in the
 * client area. The add functions make a widget without a parent and leave it to placeControl to
 * attach, name and position it.
 */
#include "colour/DialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void placeControl(QWidget *widget, QWidget *parent, const char *name, const QRect &geometry)
{
    // Comes before setGeometry because setParent moves the widget to (0, 0) in its new parent.
    widget->setParent(parent);
    widget->setObjectName(QString::fromLatin1(name));
    // The parent's own offset in the window: a frame at (8, 0) turns (16, 32) into (8, 32).
    const QPoint origin = parent->isWindow() ? QPoint() : parent->mapTo(parent->window(), QPoint());
    widget->setGeometry(geometry.translated(-origin));
}

QGroupBox *addGroupBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *box = new QGroupBox(caption);
    placeControl(box, parent, name, geometry);
    return box;
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, QPoint position)
{
    auto *label = new QLabel(text);
    // The 1 by 1 size is a placeholder; adjustSize replaces it and keeps the top left corner.
    placeControl(label, parent, name, QRect(position, QSize(1, 1)));
    label->adjustSize();
    return label;
}

QLineEdit *addEdit(QWidget *parent, const char *name, const QRect &geometry, bool readOnly)
{
    auto *edit = new QLineEdit;
    edit->setReadOnly(readOnly);
    placeControl(edit, parent, name, geometry);
    return edit;
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press one.
    button->setAutoDefault(false);
    placeControl(button, parent, name, geometry);
    return button;
}
