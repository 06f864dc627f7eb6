#pragma once
// The anchor name dialog: names a place in the page that links can jump to.

#include "widgets/OrvelDialog.h"

class QLineEdit;

class TFmReferencia : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmReferencia(QWidget *parent);

    QLineEdit *const Edit1; // name of the anchor to create

    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"
};

extern TFmReferencia *FmReferencia;
