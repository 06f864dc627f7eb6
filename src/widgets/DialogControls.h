#pragma once
// The controls dialogs are built from, under their own names at their designed positions
// (geometry relative to the parent).

#include <QPoint>
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

template <typename Widget>
Widget *placed(Widget *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// A single-line field with no length limit of its own (QLineEdit's default would cut a long
// selection copied into it, and the selection is lost when the fragment replaces it).
QLineEdit *addField(QWidget *parent, const char *name, const QRect &geometry);

QGroupBox *addGroupBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);

// A captioned group box at `box` holding one field along its width, starting `fieldLeft` pixels
// in; the field's parent is the box.
QLineEdit *addBoxedField(QWidget *dialog, const char *boxName, const QString &caption, const QRect &box,
                         const char *fieldName, int fieldLeft = 8);

// A label sized to its text at `position`; `buddy`, if any, takes the focus from its access key.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QPoint &position,
                 QWidget *buddy = nullptr);

// A push button that Enter in a field never presses: no dialog here names a default button.
QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
