#pragma once
// The close prompt: save, close without saving, or go on.

#include "app/OrvelDialog.h"

class TFmFechar : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmFechar(QWidget *parent);
};

extern TFmFechar *FmFechar;
