#include "dialogs/TracoHorizontal.h"

TFmTraco *FmTraco = nullptr;

TFmTraco::TFmTraco(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmTraco"), QStringLiteral("Traço Horizontal"), QSize(271, 135),
                  QPoint(347, 108), Frame::Fixed)
{
}
