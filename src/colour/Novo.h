#pragma once
// The New page dialog: a page skeleton from a title, five body colours and a wallpaper.

#include "app/OrvelDialog.h"

class TFmNovo : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmNovo(QWidget *parent);
};

extern TFmNovo *FmNovo;
