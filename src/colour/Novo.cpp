/*
 * Sets up a fixed-frame dialog; the global pointer starts out null.
 */
#include "colour/Novo.h"

TFmNovo *FmNovo = nullptr;

TFmNovo::TFmNovo(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmNovo"), QStringLiteral("Novo"), QSize(372, 279),
                  QPoint(223, 127), Frame::Fixed)
{
}
