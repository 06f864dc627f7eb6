#include "dialogs/FTPanonimo.h"

TFmFTPanonimo *FmFTPanonimo = nullptr;

TFmFTPanonimo::TFmFTPanonimo(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmFTPanonimo"), QStringLiteral("Servidor FTP anônimo"), QSize(333, 132),
                  QPoint(200, 108), Frame::Fixed)
{
}
