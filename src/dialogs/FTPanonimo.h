#pragma once
// The anonymous FTP link dialog.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class QLineEdit;

class TFmFTPanonimo : public OrvelDialog
{
    Q_OBJECT

public:
    TFmFTPanonimo(QWidget *parent, MemoOperations &memo);

    QLineEdit *const Edit1; // server address, written after "ftp://"
    QLineEdit *const Edit2; // link text, replaced by the opener every time

    // Neither resets the fields: the host is there for the next link.
    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmFTPanonimo> FmFTPanonimo;
