#include "dialogs/ancora.h"

TFmAncora *FmAncora = nullptr;

TFmAncora::TFmAncora(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmAncora"), QStringLiteral("Inserir Ancora"), QSize(379, 143),
                  QPoint(200, 108), Frame::Fixed)
{
}
