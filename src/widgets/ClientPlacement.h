#pragma once
// The colour dialogs give their controls' positions in the dialog's client area, whichever frame
// holds the control; these place them there.

#include "widgets/DialogControls.h"

// `point` or `geometry` in the client area of `parent`'s window, made relative to `parent`.
QPoint clientPoint(const QWidget *parent, QPoint point);
QRect clientRect(const QWidget *parent, const QRect &geometry);

// Makes `widget` a child of `parent` named `name`, at `geometry` in the client area.
void placeControl(QWidget *widget, QWidget *parent, const char *name, const QRect &geometry);

QLineEdit *addEdit(QWidget *parent, const char *name, const QRect &geometry, bool readOnly = false);
