#pragma once
// The colour code dialog: inserts a mixed colour text.

#include "app/OrvelDialog.h"

class TFmCor : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmCor(QWidget *parent);
};

extern TFmCor *FmCor;
