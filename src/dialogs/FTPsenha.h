#pragma once
// The FTP link with password dialog: the login and password travel inside the link's address.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class CommonDialogs;
class MemoOperations;
class QLineEdit;

class TFmFTPsenha : public OrvelDialog
{
    Q_OBJECT

public:
    TFmFTPsenha(QWidget *parent, MemoOperations &memo, CommonDialogs &dialogs);

    QLineEdit *const Edit1; // server address, written after "ftp://"
    QLineEdit *const Edit2; // link text, replaced by the opener every time
    QLineEdit *const Edit3; // login
    QLineEdit *const Edit4; // password, masked

    // Neither resets the fields: host, login and password are there for the next link.
    void Button1Click(); // "Inserir"
    void Button2Click(); // "Cancelar"

private:
    MemoOperations &m_memo;
    CommonDialogs &m_dialogs;
};

extern MadeOnFirstUse<TFmFTPsenha> FmFTPsenha;
