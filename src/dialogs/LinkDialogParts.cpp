/*
 * Creates single controls for dialogs that use absolute positions instead of layouts. Each
 * function names its control, places it under the given parent, which then owns it by Qt's rules,
 * and returns it for further setup; addBoxedField builds its field through addField.
 */
#include "dialogs/LinkDialogParts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {

// Measured from the top of the group box: 18 + 21 = 39, which leaves 5 pixels below the field in a
// box 44 high.
constexpr int kFieldTop = 18;
constexpr int kFieldHeight = 21;

} // namespace

QLineEdit *addField(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    field->setMaxLength(std::numeric_limits<int>::max());
    return field;
}

QLineEdit *addBoxedField(QWidget *dialog, const char *boxName, const QString &caption, const QRect &box,
                         const char *fieldName, int fieldLeft)
{
    auto *group = new QGroupBox(caption, dialog);
    group->setObjectName(QString::fromLatin1(boxName));
    group->setGeometry(box);
    // The 8 is the right margin: a box 317 wide with fieldLeft 44 gets a field of 317 - 44 - 8 =
    // 265.
    return addField(group, fieldName, QRect(fieldLeft, kFieldTop, box.width() - fieldLeft - 8, kFieldHeight));
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, const QPoint &position,
                 QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(position);
    // move sets no size, and no layout will, so the label is fitted to its text here.
    label->adjustSize();
    label->setBuddy(buddy);
    return label;
}

QPushButton *addButton(QWidget *dialog, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}
