#pragma once
// The close prompt: save, close without saving, or go on.

#include "widgets/OrvelDialog.h"

class QPushButton;

class TFmFechar : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmFechar(QWidget *parent);

    QPushButton *const BotSalvar;
    QPushButton *const BotFechar;
    QPushButton *const BotCancelar;

    void BotSalvarClick();
    void BotFecharClick();
    void BotCancelarClick();
};

extern TFmFechar *FmFechar;
