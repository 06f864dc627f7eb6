#pragma once
// The Inserir tabela window: rows, columns and a header row, put in place of the selection as one
// table, indented by the page's own unit.

#include "widgets/OrvelDialog.h"

class MemoOperations;
class QCheckBox;
class QPushButton;
class QSpinBox;
namespace editor {
class TextArea;
}

class TFmTabela : public OrvelDialog
{
    Q_OBJECT

public:
    // `memo` and `area` are the same editing area: the text goes through its operations, the caret
    // is placed in the first cell through the area.
    TFmTabela(QWidget *parent, MemoOperations &memo, editor::TextArea &area);

    QSpinBox *const SpinLinhas;
    QSpinBox *const SpinColunas;
    QCheckBox *const CheckCabecalho;
    QPushButton *const BotOk;
    QPushButton *const BotCancelar;

    void BotOkClick();
    void BotCancelarClick();

protected:
    // The number of rows is selected, so that typing replaces it, however the focus comes.
    void showEvent(QShowEvent *event) override;

private:
    MemoOperations &m_memo;
    editor::TextArea &m_area;
};
