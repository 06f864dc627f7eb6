/*
 * Declares a dialog with fixed contents, whose single handler hides it on OK.
 */
#pragma once
// The about box.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class TAboutBox : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent);

    void OKButtonClick();
};

extern MadeOnFirstUse<TAboutBox> AboutBox;
