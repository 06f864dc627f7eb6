#include "dialogs/FTPsenha.h"

TFmFTPsenha *FmFTPsenha = nullptr;

TFmFTPsenha::TFmFTPsenha(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmFTPsenha"), QStringLiteral("Servidor FTP com senha"), QSize(362, 198),
                  QPoint(200, 108), Frame::Sizeable)
{
}
