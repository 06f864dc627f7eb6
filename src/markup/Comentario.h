#pragma once
// The comment dialog: a comment from a typed text.

#include "app/OrvelDialog.h"

class TFmComentario : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmComentario(QWidget *parent);
};

extern TFmComentario *FmComentario;
