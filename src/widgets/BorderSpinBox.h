#pragma once
// An integer spin box that takes whatever is typed and settles it when editing ends: a number
// outside the range goes to the nearer bound, a text that is no whole number reads as the minimum.

#include <QSpinBox>

class BorderSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit BorderSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
