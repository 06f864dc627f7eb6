#pragma once
// The hyperlink dialog: a link to any address.

#include "widgets/OrvelDialog.h"

class QLineEdit;

class TFmHiperlink : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmHiperlink(QWidget *parent);

    QLineEdit *const Edit1; // link address
    QLineEdit *const Edit2; // link text

    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    void restoreInitialTexts();
};

extern TFmHiperlink *FmHiperlink;
