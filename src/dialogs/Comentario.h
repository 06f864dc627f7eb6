#pragma once
// The comment dialog: a comment from a typed text.

#include "widgets/OrvelDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

class TFmComentario : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmComentario(QWidget *parent);

    QGroupBox *const GroupBox1;
    QLineEdit *const Edit1;   // the comment's text
    QPushButton *const Button1; // Inserir
    QPushButton *const Button2; // Cancelar

    void Button1Click();
    void Button2Click();
};

extern TFmComentario *FmComentario;
