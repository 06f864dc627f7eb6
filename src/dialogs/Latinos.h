/*
 * Declares a dialog that keeps its six accent choices both as public buttons and in a private
 * group, which the insertion asks for the checked one.
 */
#pragma once
// The Latin character dialog: an entity for an accented letter.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TFmLatinos : public OrvelDialog
{
    Q_OBJECT

public:
    TFmLatinos(QWidget *parent, MemoOperations &memo);

    QGroupBox *const GroupBox1;
    QLabel *const Label1;
    QLineEdit *const Edit1;
    QRadioButton *const RadioButton1; // agudo
    QRadioButton *const RadioButton2; // grave
    QRadioButton *const RadioButton3; // circunflexo
    QRadioButton *const RadioButton4; // til
    QRadioButton *const RadioButton5; // trema
    QRadioButton *const RadioButton6; // cedilha
    QPushButton *const Button1;       // Inserir
    QPushButton *const Button2;       // Fechar

    void FormCreate();
    void Edit1Change();
    void Button1Click();
    void Button2Click();

private:
    // Its ids match the buttons' order, 0 for RadioButton1 up to 5 for RadioButton6, and are cast
    // to Accent.
    QButtonGroup *const m_accents;
    // Not owned; it has to outlive the dialog.
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmLatinos> FmLatinos;
