#pragma once
// The e-mail link dialog.

#include "app/OrvelDialog.h"

class TFmEmail : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmEmail(QWidget *parent);
};

extern TFmEmail *FmEmail;
