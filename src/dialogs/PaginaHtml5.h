#pragma once
// The Nova página HTML5 window: a modern page's skeleton, in UTF-8, from a title and a language.

#include "widgets/OrvelDialog.h"

class DocumentActions;
class QLineEdit;
class QPushButton;

class TFmPaginaHtml5 : public OrvelDialog
{
    Q_OBJECT

public:
    TFmPaginaHtml5(QWidget *parent, DocumentActions &document);

    QLineEdit *const EditTitulo;
    QLineEdit *const EditIdioma;
    QPushButton *const BotOk;
    QPushButton *const BotCancelar;

    void BotOkClick();
    void BotCancelarClick();

private:
    DocumentActions &m_document;
};
