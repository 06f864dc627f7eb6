#pragma once
// The figure dialog: an image tag.

#include "app/OrvelDialog.h"

class TFmFigura : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmFigura(QWidget *parent);
};

extern TFmFigura *FmFigura;
