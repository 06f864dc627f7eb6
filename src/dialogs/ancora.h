#pragma once
// The link-to-anchor dialog: a link to a named place in the page.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QLineEdit;

class TFmAncora : public OrvelDialog
{
    Q_OBJECT

public:
    TFmAncora(QWidget *parent, MemoOperations &memo);

    QLineEdit *const Edit1; // name of the anchor, without "#"
    QLineEdit *const Edit2; // link text

    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    void clearFields();

    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmAncora> FmAncora;
