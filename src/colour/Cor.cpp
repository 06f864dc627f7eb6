/*
 * Sets up a fixed-frame dialog; the global pointer starts out null.
 */
#include "colour/Cor.h"

TFmCor *FmCor = nullptr;

TFmCor::TFmCor(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmCor"), QStringLiteral("Inserir Cor"), QSize(366, 181),
                  QPoint(200, 108), Frame::Fixed)
{
}
