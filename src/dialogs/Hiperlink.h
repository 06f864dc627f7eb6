#pragma once
// The hyperlink dialog: a link to any address.

#include "app/OrvelDialog.h"

class TFmHiperlink : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmHiperlink(QWidget *parent);
};

extern TFmHiperlink *FmHiperlink;
