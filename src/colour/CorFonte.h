#pragma once
// The font colour dialog: wraps the selection in a font colour tag.

#include "app/OrvelDialog.h"

class TFmCorFonte : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmCorFonte(QWidget *parent);
};

extern TFmCorFonte *FmCorFonte;
