#pragma once
// The hyperlink dialog: a link to any address.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QLineEdit;

class TFmHiperlink : public OrvelDialog
{
    Q_OBJECT

public:
    TFmHiperlink(QWidget *parent, MemoOperations &memo);

    QLineEdit *const Edit1; // link address
    QLineEdit *const Edit2; // link text

    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    void restoreInitialTexts();

    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmHiperlink> FmHiperlink;
