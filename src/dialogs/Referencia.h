#pragma once
// The anchor name dialog: names a place in the page that links can jump to.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QLineEdit;

class TFmReferencia : public OrvelDialog
{
    Q_OBJECT

public:
    TFmReferencia(QWidget *parent, MemoOperations &memo);

    QLineEdit *const Edit1; // name of the anchor to create

    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmReferencia> FmReferencia;
