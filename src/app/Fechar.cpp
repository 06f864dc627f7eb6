/*
 * Builds the fixed-size close prompt and defines its global pointer, initially null.
 */
#include "app/Fechar.h"

TFmFechar *FmFechar = nullptr;

TFmFechar::TFmFechar(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmFechar"), QStringLiteral("Fechar"), QSize(294, 91),
                  QPoint(200, 108), Frame::Fixed)
{
}
