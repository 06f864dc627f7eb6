#pragma once
// The link-to-anchor dialog: a link to a named place in the page.

#include "widgets/OrvelDialog.h"

class QLineEdit;

class TFmAncora : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmAncora(QWidget *parent);

    QLineEdit *const Edit1; // name of the anchor, without "#"
    QLineEdit *const Edit2; // link text

    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    void clearFields();
};

extern TFmAncora *FmAncora;
