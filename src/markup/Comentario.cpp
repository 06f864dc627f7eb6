/*
 * Defines the comment dialog's global pointer, null at first, and its fixed-frame set-up.
 */
#include "markup/Comentario.h"

TFmComentario *FmComentario = nullptr;

TFmComentario::TFmComentario(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmComentario"), QStringLiteral("Inserir Comentário"), QSize(298, 90),
                  QPoint(204, 108), Frame::Fixed)
{
}
