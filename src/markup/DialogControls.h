#pragma once
// Helpers that put a markup dialog's controls at their designed places under their own names.

#include <QPushButton>
#include <QRect>
#include <QString>

template <typename Widget>
Widget *placed(Widget *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// A push button that Enter in a field does not press: these dialogs name no default button.
inline QPushButton *dialogButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = placed(new QPushButton(caption, parent), name, geometry);
    button->setAutoDefault(false);
    return button;
}
