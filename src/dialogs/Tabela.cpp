#include "dialogs/Tabela.h"

#include "widgets/DialogControls.h"
#include "widgets/MemoOperations.h"
#include "core/TableFragment.h"
#include "editor/Indentation.h"
#include "editor/TextArea.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox *addSpin(QWidget *parent, const char *name, const QRect &geometry, int maximum)
{
    auto *spin = placed(new QSpinBox(parent), name, geometry);
    spin->setRange(1, maximum);
    spin->setValue(2);
    return spin;
}

} // namespace

TFmTabela::TFmTabela(QWidget *parent, MemoOperations &memo, editor::TextArea &area)
    : OrvelDialog(parent, QStringLiteral("FmTabela"), QStringLiteral("Inserir tabela"), QSize(250, 132), QPoint(),
                  Frame::Fixed),
      SpinLinhas(addSpin(this, "SpinLinhas", QRect(80, 10, 60, 21), 100)),
      SpinColunas(addSpin(this, "SpinColunas", QRect(80, 38, 60, 21), 50)),
      CheckCabecalho(placed(new QCheckBox(QStringLiteral("Primeira linha de &cabeçalho"), this), "CheckCabecalho",
                            QRect(8, 66, 234, 20))),
      BotOk(addButton(this, "BotOk", QStringLiteral("Ok"), QRect(40, 98, 75, 25))),
      BotCancelar(addButton(this, "BotCancelar", QStringLiteral("Cancelar"), QRect(128, 98, 75, 25))),
      m_memo(memo), m_area(area)
{
    addLabel(this, "LabelLinhas", QStringLiteral("&Linhas:"), QPoint(8, 13), SpinLinhas);
    addLabel(this, "LabelColunas", QStringLiteral("C&olunas:"), QPoint(8, 41), SpinColunas);
    CheckCabecalho->setChecked(true);
    // Enter in a field is Ok.
    BotOk->setAutoDefault(true);
    BotOk->setDefault(true);
    setTabOrder(SpinLinhas, SpinColunas);
    setTabOrder(SpinColunas, CheckCabecalho);
    setTabOrder(CheckCabecalho, BotOk);
    setTabOrder(BotOk, BotCancelar);
    connect(BotOk, &QPushButton::clicked, this, &TFmTabela::BotOkClick);
    connect(BotCancelar, &QPushButton::clicked, this, &TFmTabela::BotCancelarClick);
    setCancelButton(BotCancelar); // Esc
}

void TFmTabela::BotOkClick()
{
    // A value typed but not yet taken (no Enter, no Tab) counts as the spin box shows it.
    SpinLinhas->interpretText();
    SpinColunas->interpretText();
    const editor::TextStore &store = m_area.store();
    const qsizetype start = m_area.selectionStart();
    const TableFragment table =
        tableFragment({SpinLinhas->value(), SpinColunas->value(), CheckCabecalho->isChecked()},
                      editor::indentationAt(store, start), editor::indentationUnit(store, u"  "));
    {
        const MemoCommand command(&m_memo);
        m_memo.ReplaceSelection(table.text);
    }
    m_area.setSelection(start + table.caret, start + table.caret);
    m_area.ensureCaretVisible();
    hide();
}

void TFmTabela::BotCancelarClick()
{
    hide();
}

void TFmTabela::showEvent(QShowEvent *event)
{
    OrvelDialog::showEvent(event);
    SpinLinhas->selectAll();
}
