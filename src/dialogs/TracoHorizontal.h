/*
 * Declares a dialog whose controls are public, through pointers that stay fixed after
 * construction, while the memo it writes to stays private.
 */
#pragma once
// The horizontal rule dialog.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

class TFmTraco : public OrvelDialog
{
    Q_OBJECT

public:
    TFmTraco(QWidget *parent, MemoOperations &memo);

    // Members are initialised in the order declared here, so each group box must stay above the
    // controls that take it as parent.
    QGroupBox *const GroupBox1;
    QRadioButton *const RadioButton1;
    QRadioButton *const RadioButton2;
    QRadioButton *const RadioButton3;
    QGroupBox *const GroupBox2;
    QScrollBar *const ScrollBar2;
    QLabel *const Label1;
    QGroupBox *const GroupBox3;
    QScrollBar *const ScrollBar3;
    QLabel *const Label2;
    QPushButton *const Button1;
    QPushButton *const Button2;

    void FormCreate();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void Button1Click();
    void Button2Click();

private:
    // "Centro", width 100 and thickness 1.
    void restoreDefaults();

    // Held by reference, so the memo must outlive the dialog.
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmTraco> FmTraco;
