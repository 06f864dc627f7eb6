#include "dialogs/Comentario.h"

#include "widgets/MemoOperations.h"
#include "widgets/DialogControls.h"
#include "core/MarkupFragments.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

MadeOnFirstUse<TFmComentario> FmComentario;

TFmComentario::TFmComentario(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmComentario"), QStringLiteral("Inserir Comentário"), QSize(298, 90),
                  QPoint(204, 108), Frame::Fixed),
      GroupBox1(placed(new QGroupBox(QStringLiteral("Comentário"), this), "GroupBox1", {8, 4, 281, 49})),
      Edit1(placed(new QLineEdit(GroupBox1), "Edit1", {8, 18, 265, 21})),
      Button1(addButton(this, "Button1", QStringLiteral("Inserir"), {64, 60, 75, 25})),
      Button2(addButton(this, "Button2", QStringLiteral("Cancelar"), {160, 60, 75, 25})),
      m_memo(memo)
{
    // The field takes a whole selection: Qt's default limit would cut a long one short.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    connect(Button1, &QPushButton::clicked, this, &TFmComentario::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFmComentario::Button2Click);
}

void TFmComentario::Button1Click()
{
    // The field may hold the line breaks of a selection copied into it; they go back unchanged.
    const QString text = Edit1->text();
    if (!text.isEmpty())
        m_memo.ReplaceSelection(commentMarkup(text));
    hide();
}

void TFmComentario::Button2Click()
{
    hide();
}
