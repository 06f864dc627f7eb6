#include "dialogs/Hiperlink.h"

TFmHiperlink *FmHiperlink = nullptr;

TFmHiperlink::TFmHiperlink(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmHiperlink"), QStringLiteral("Hiperlink"), QSize(361, 160),
                  QPoint(187, 144), Frame::Fixed)
{
}
