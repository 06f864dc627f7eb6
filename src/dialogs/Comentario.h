#pragma once
// The comment dialog: a comment from a typed text.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TFmComentario : public OrvelDialog
{
    Q_OBJECT

public:
    TFmComentario(QWidget *parent, MemoOperations &memo);

    QGroupBox *const GroupBox1;
    QLineEdit *const Edit1;   // the comment's text
    QPushButton *const Button1; // Inserir
    QPushButton *const Button2; // Cancelar

    void Button1Click();
    void Button2Click();

private:
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmComentario> FmComentario;
