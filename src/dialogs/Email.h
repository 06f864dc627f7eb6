#pragma once
// The e-mail link dialog.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QLineEdit;

class TFmEmail : public OrvelDialog
{
    Q_OBJECT

public:
    TFmEmail(QWidget *parent, MemoOperations &memo);

    QLineEdit *const Edit1; // e-mail address
    QLineEdit *const Edit2; // link text

    // Neither resets the fields: the address is there for the next link.
    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmEmail> FmEmail;
