#include "dialogs/Email.h"

TFmEmail *FmEmail = nullptr;

TFmEmail::TFmEmail(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmEmail"), QStringLiteral("Inserir E-mail"), QSize(300, 162),
                  QPoint(200, 108), Frame::Fixed)
{
}
