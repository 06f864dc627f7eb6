/*
 * Declares a dialog with three buttons and a handler for each, tied to a DocumentActions object
 * that is held by reference and so has to outlive it.
 */
#pragma once
// The close prompt: save, close without saving, or go on.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class DocumentActions;
class QPushButton;

class TFmFechar : public OrvelDialog
{
    Q_OBJECT

public:
    TFmFechar(QWidget *parent, DocumentActions &document);

    QPushButton *const BotSalvar;
    QPushButton *const BotFechar;
    QPushButton *const BotCancelar;

    void BotSalvarClick();
    void BotFecharClick();
    void BotCancelarClick();

private:
    DocumentActions &m_document;
};

extern MadeOnFirstUse<TFmFechar> FmFechar;
