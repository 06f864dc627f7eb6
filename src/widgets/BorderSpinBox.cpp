#include "widgets/BorderSpinBox.h"

#include <algorithm>

BorderSpinBox::BorderSpinBox(QWidget *parent) : QSpinBox(parent)
{
}

QValidator::State BorderSpinBox::validate(QString &input, int &pos) const
{
    // QSpinBox refuses a keystroke that leaves the range; here it is kept and settled by fixup.
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

void BorderSpinBox::fixup(QString &input) const
{
    const QString text = input.trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    int value = minimum();
    if (isNumber) {
        value = int(std::clamp<qlonglong>(number, minimum(), maximum()));
    } else {
        // A whole number too long for any integer still has a nearer bound.
        const QString digits = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))
                                   ? text.mid(1) : text;
        const bool allDigits = !digits.isEmpty()
                               && std::all_of(digits.begin(), digits.end(),
                                              [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
        if (allDigits && !text.startsWith(QLatin1Char('-')))
            value = maximum();
    }
    input = textFromValue(value);
}
