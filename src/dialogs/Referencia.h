#pragma once
// The anchor name dialog: names a place in the page.

#include "app/OrvelDialog.h"

class TFmReferencia : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmReferencia(QWidget *parent);
};

extern TFmReferencia *FmReferencia;
