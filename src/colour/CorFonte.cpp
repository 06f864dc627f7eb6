/*
 * Sets up a dialog with a sizeable frame; the global pointer starts null.
 */
#include "colour/CorFonte.h"

TFmCorFonte *FmCorFonte = nullptr;

TFmCorFonte::TFmCorFonte(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmCorFonte"), QStringLiteral("Cor de Fonte"), QSize(262, 198),
                  QPoint(200, 108), Frame::Sizeable)
{
}
