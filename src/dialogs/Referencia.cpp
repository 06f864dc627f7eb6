#include "dialogs/Referencia.h"

TFmReferencia *FmReferencia = nullptr;

TFmReferencia::TFmReferencia(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmReferencia"), QStringLiteral("Inserir Referência para a âncora"), QSize(387, 103),
                  QPoint(258, 109), Frame::Fixed)
{
}
