#pragma once
// The anonymous FTP link dialog.

#include "widgets/OrvelDialog.h"

class QLineEdit;

class TFmFTPanonimo : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmFTPanonimo(QWidget *parent);

    QLineEdit *const Edit1; // server address, written after "ftp://"
    QLineEdit *const Edit2; // link text, replaced by the opener every time

    // Neither resets the fields: the host is there for the next link.
    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"
};

extern TFmFTPanonimo *FmFTPanonimo;
