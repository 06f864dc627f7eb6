#pragma once
// The controls the link dialogs are built from, placed at absolute positions.

#include <QRect>

class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

// A single-line field with no length limit of its own (QLineEdit's default would cut a long
// selection copied into it, and the selection is lost when the link replaces it).
QLineEdit *addField(QWidget *parent, const char *name, const QRect &geometry);

// A captioned group box at `box` holding one field along its width, starting `fieldLeft` pixels
// in; the field's parent is the box.
QLineEdit *addBoxedField(QWidget *dialog, const char *boxName, const QString &caption, const QRect &box,
                         const char *fieldName, int fieldLeft = 8);

// A label at `position`; `buddy` takes the focus from its access key.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QPoint &position,
                 QWidget *buddy);

// A push button that is never pressed by Enter.
QPushButton *addButton(QWidget *dialog, const char *name, const QString &caption, const QRect &geometry);
