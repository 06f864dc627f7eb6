/*
 * Builds an e-mail link from an address and a link text and puts it in the memo over the
 * selection. The constructor makes the two fields and ties the buttons to their handlers. Both
 * handlers hide the dialog, but Cancelar leaves the memo alone.
 */
#include "dialogs/Email.h"

#include "widgets/MemoOperations.h"
#include "core/LinkFragments.h"
#include "widgets/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>

MadeOnFirstUse<TFmEmail> FmEmail;

TFmEmail::TFmEmail(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmEmail"), QStringLiteral("Inserir E-mail"), QSize(300, 162),
                  QPoint(200, 108), Frame::Fixed),
      Edit1(addBoxedField(this, "GroupBox1", QStringLiteral("Endereço de E-mail"), QRect(8, 8, 284, 49), "Edit1")),
      Edit2(addBoxedField(this, "GroupBox2", QStringLiteral("Texto para o link"), QRect(8, 64, 284, 49), "Edit2")),
      m_memo(memo)
{
    connect(addButton(this, "Button1", QStringLiteral("Inserir"), QRect(66, 126, 75, 25)), &QPushButton::clicked,
            this, &TFmEmail::Button1Click);
    connect(addButton(this, "Button2", QStringLiteral("Cancelar"), QRect(159, 126, 75, 25)), &QPushButton::clicked,
            this, &TFmEmail::Button2Click);
}

// Whatever emailFragment() returns replaces the selection; there is no refusal to handle, unlike
// in the FTP dialogs.
void TFmEmail::Button1Click()
{
    m_memo.ReplaceSelection(emailFragment(Edit1->text(), Edit2->text()));
    hide();
}

void TFmEmail::Button2Click()
{
    hide();
}
