#include "mainwindow/StatusText.h"

#include <QAccessible>
#include <QLabel>

void showStatusText(QLabel &label, const QString &text)
{
    label.setText(text);
    if (label.accessibleDescription() == text)
        return;
    label.setAccessibleDescription(text);
    // Qt tells assistive technology of a new name, not of a new description: a screen reader that
    // follows the label hears the change only from this.
    QAccessibleEvent changed(&label, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
