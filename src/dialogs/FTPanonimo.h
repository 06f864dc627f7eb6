#pragma once
// The anonymous FTP link dialog.

#include "app/OrvelDialog.h"

class TFmFTPanonimo : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmFTPanonimo(QWidget *parent);
};

extern TFmFTPanonimo *FmFTPanonimo;
