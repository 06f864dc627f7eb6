/*
 * Sets up the fixed-frame Latin character dialog and its initially null global pointer.
 */
#include "markup/Latinos.h"

TFmLatinos *FmLatinos = nullptr;

TFmLatinos::TFmLatinos(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmLatinos"), QStringLiteral("Inserir Caracteres Latinos"), QSize(228, 164),
                  QPoint(200, 108), Frame::Fixed)
{
}
