/*
 * Declares a dialog whose controls are constant pointers, set once at construction, and whose
 * handlers turn the state of those controls into text for a memo.
 */
#pragma once
// The figure dialog: an image tag.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class BorderSpinBox;

class TFmFigura : public OrvelDialog
{
    Q_OBJECT

public:
    TFmFigura(QWidget *parent, MemoOperations &memo);

    // Each group box is declared ahead of the controls inside it, because members are initialised
    // in this order and those controls take the box as their parent.
    QGroupBox *const GroupBox1;
    QLineEdit *const Edit1;
    QGroupBox *const GroupBox2;
    QLineEdit *const Edit2;
    QGroupBox *const GroupBox3;
    QRadioButton *const RadioButton1;
    QRadioButton *const RadioButton2;
    QRadioButton *const RadioButton3;
    QRadioButton *const RadioButton4;
    QRadioButton *const RadioButton5;
    QRadioButton *const RadioButton6;
    QGroupBox *const GroupBox4;
    QLabel *const Label1;
    QLineEdit *const Edit3;
    QLabel *const Label2;
    QLineEdit *const Edit4;
    QGroupBox *const GroupBox5;
    QCheckBox *const CheckBox1;
    QCheckBox *const CheckBox2;
    QLabel *const Label3;
    BorderSpinBox *const SpinEdit1;
    QPushButton *const Button1;
    QPushButton *const Button2;

    void FormCreate();
    void CheckBox1Click();
    void CheckBox2Click();
    void Button1Click();
    void Button2Click();

private:
    // Held by reference, so the memo has to outlive the dialog.
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmFigura> FmFigura;
