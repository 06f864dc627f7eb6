#pragma once
// The Latin character dialog: an entity for an accented letter.

#include "app/OrvelDialog.h"

class TFmLatinos : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmLatinos(QWidget *parent);
};

extern TFmLatinos *FmLatinos;
