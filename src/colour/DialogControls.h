#pragma once
// Controls of the colour dialogs, placed at their designed positions in the dialog's client area
// whichever frame holds them.

#include <QPoint>
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Makes `widget` a child of `parent` named `name`, at `geometry` given in the client area of
// `parent`'s window.
void placeControl(QWidget *widget, QWidget *parent, const char *name, const QRect &geometry);

QGroupBox *addGroupBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
// Labels size to their text.
QLabel *addLabel(QWidget *parent, const char *name, const QString &text, QPoint position);
QLineEdit *addEdit(QWidget *parent, const char *name, const QRect &geometry, bool readOnly = false);
// No button of these dialogs is a default button: Enter in a field presses none.
QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);
