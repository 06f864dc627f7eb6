#include "dialogs/Referencia.h"

#include "widgets/MemoOperations.h"
#include "core/LinkFragments.h"
#include "widgets/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>

MadeOnFirstUse<TFmReferencia> FmReferencia;

TFmReferencia::TFmReferencia(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmReferencia"), QStringLiteral("Inserir Referência para a âncora"),
                  QSize(387, 103), QPoint(258, 109), Frame::Fixed),
      Edit1(addBoxedField(this, "GroupBox1", QStringLiteral("Nome da âncora"), QRect(8, 8, 371, 49), "Edit1")),
      m_memo(memo)
{
    connect(addButton(this, "Button1", QStringLiteral("Inserir"), QRect(110, 68, 75, 25)), &QPushButton::clicked,
            this, &TFmReferencia::Button1Click);
    connect(addButton(this, "Button2", QStringLiteral("Cancelar"), QRect(202, 68, 75, 25)), &QPushButton::clicked,
            this, &TFmReferencia::Button2Click);
}

void TFmReferencia::Button1Click()
{
    if (const auto fragment = anchorNameFragment(Edit1->text()))
        m_memo.ReplaceSelection(*fragment);
    Edit1->clear();
    hide();
}

void TFmReferencia::Button2Click()
{
    Edit1->clear();
    hide();
}
