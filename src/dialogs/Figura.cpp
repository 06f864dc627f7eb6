#include "dialogs/Figura.h"

TFmFigura *FmFigura = nullptr;

TFmFigura::TFmFigura(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmFigura"), QStringLiteral("Inserir figura"), QSize(399, 223),
                  QPoint(122, 98), Frame::Fixed)
{
}
