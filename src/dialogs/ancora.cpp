/*
 * Asks for an anchor's name and a link text, and replaces the memo's selection with the fragment
 * built from them. Both buttons clear the fields and hide the dialog, so the next showing starts
 * empty; Inserir alone changes the memo.
 */
#include "dialogs/ancora.h"

#include "widgets/MemoOperations.h"
#include "core/LinkFragments.h"
#include "widgets/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>

MadeOnFirstUse<TFmAncora> FmAncora;

TFmAncora::TFmAncora(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmAncora"), QStringLiteral("Inserir Ancora"), QSize(379, 143),
                  QPoint(200, 108), Frame::Fixed),
      Edit1(addBoxedField(this, "GroupBox1", QStringLiteral("Link da âncora"), QRect(8, 6, 363, 47), "Edit1")),
      Edit2(addBoxedField(this, "GroupBox2", QStringLiteral("Texto para a âncora"), QRect(8, 58, 363, 47),
                          "Edit2")),
      m_memo(memo)
{
    connect(addButton(this, "Button1", QStringLiteral("Inserir"), QRect(106, 112, 75, 25)), &QPushButton::clicked,
            this, &TFmAncora::Button1Click);
    connect(addButton(this, "Button2", QStringLiteral("Cancelar"), QRect(198, 112, 75, 25)), &QPushButton::clicked,
            this, &TFmAncora::Button2Click);
}

void TFmAncora::Button1Click()
{
    // Must come before clearFields, which empties the two fields the fragment is built from. Their
    // text is handed over exactly as typed.
    m_memo.ReplaceSelection(anchorLinkFragment(Edit1->text(), Edit2->text()));
    clearFields();
    hide();
}

void TFmAncora::Button2Click()
{
    clearFields();
    hide();
}

void TFmAncora::clearFields()
{
    Edit1->clear();
    Edit2->clear();
}
