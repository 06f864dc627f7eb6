/*
 * Builds named child controls for dialogs: each helper creates the widget under its parent, which
 * then owns it, and returns it for further setup. addBoxedField combines addGroupBox and addField,
 * so its field's position counts from the box and not from the dialog.
 */
#include "widgets/DialogControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

constexpr int kFieldTop = 18;
constexpr int kFieldHeight = 21;

} // namespace

QLineEdit *addField(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = placed(new QLineEdit(parent), name, geometry);
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QGroupBox *addGroupBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    return placed(new QGroupBox(caption, parent), name, geometry);
}

QLineEdit *addBoxedField(QWidget *dialog, const char *boxName, const QString &caption, const QRect &box,
                         const char *fieldName, int fieldLeft)
{
    QGroupBox *group = addGroupBox(dialog, boxName, caption, box);
    // Leaves 8 pixels free on the right: a box 200 wide with the field at 8 gives a width of 184.
    QLineEdit *field = addField(group, fieldName, QRect(fieldLeft, kFieldTop, box.width() - fieldLeft - 8, kFieldHeight));
    // The box's caption names the field, also where a label in front of it (as "ftp://") is its buddy.
    field->setAccessibleName(caption);
    return field;
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QPoint &position,
                 QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(position);
    // The size comes from the text and its font, so no rectangle is passed in.
    label->adjustSize();
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QPushButton *addButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = placed(new QPushButton(caption, parent), name, geometry);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    return button;
}
