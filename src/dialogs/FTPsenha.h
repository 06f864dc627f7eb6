#pragma once
// The FTP link with password dialog.

#include "app/OrvelDialog.h"

class TFmFTPsenha : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmFTPsenha(QWidget *parent);
};

extern TFmFTPsenha *FmFTPsenha;
