#pragma once
// The link-to-anchor dialog: a link to a named place in the page.

#include "app/OrvelDialog.h"

class TFmAncora : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmAncora(QWidget *parent);
};

extern TFmAncora *FmAncora;
