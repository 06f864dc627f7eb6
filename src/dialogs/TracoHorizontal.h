#pragma once
// The horizontal rule dialog.

#include "app/OrvelDialog.h"

class TFmTraco : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmTraco(QWidget *parent);
};

extern TFmTraco *FmTraco;
