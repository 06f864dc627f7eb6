#pragma once
// The e-mail link dialog.

#include "widgets/OrvelDialog.h"

class QLineEdit;

class TFmEmail : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmEmail(QWidget *parent);

    QLineEdit *const Edit1; // e-mail address
    QLineEdit *const Edit2; // link text

    // Neither resets the fields: the address is there for the next link.
    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"
};

extern TFmEmail *FmEmail;
