/*
 * Builds an FTP link that carries a login and password and puts it over the memo's selection. The
 * constructor makes four fields, the last two in a frame of their own, and ties the buttons to
 * their handlers. Inserir either changes the memo or shows a message, then hides the dialog in
 * both cases.
 */
#include "dialogs/FTPsenha.h"

#include "widgets/MemoOperations.h"
#include "widgets/CommonDialogs.h"
#include "core/LinkFragments.h"
#include "widgets/DialogControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

MadeOnFirstUse<TFmFTPsenha> FmFTPsenha;

namespace {

// Makes the frame that Edit3 and Edit4 share. It is called once, for Edit3; Edit4 then finds the
// frame through Edit3->parentWidget(), which needs Edit3 declared before Edit4 in the class, as
// members are initialised in that order.
QWidget *credentialsBox(QWidget *dialog)
{
    auto *box = new QGroupBox(QStringLiteral("Identificação"), dialog);
    box->setObjectName(QStringLiteral("GroupBox3"));
    box->setGeometry(8, 94, 240, 72);
    return box;
}

} // namespace

// No layouts: when the window is resized the controls stay where they are.
TFmFTPsenha::TFmFTPsenha(QWidget *parent, MemoOperations &memo, CommonDialogs &dialogs)
    : OrvelDialog(parent, QStringLiteral("FmFTPsenha"), QStringLiteral("Servidor FTP com senha"), QSize(362, 198),
                  QPoint(200, 108), Frame::Sizeable),
      Edit1(addBoxedField(this, "GroupBox1", QStringLiteral("Endereço do servidor FTP"), QRect(8, 2, 338, 44),
                          "Edit1", 44)),
      Edit2(addBoxedField(this, "GroupBox2", QStringLiteral("Texto do Link"), QRect(8, 48, 338, 44), "Edit2")),
      Edit3(addField(credentialsBox(this), "Edit3", QRect(52, 18, 180, 21))),
      Edit4(addField(Edit3->parentWidget(), "Edit4", QRect(52, 44, 180, 21))),
      m_memo(memo),
      m_dialogs(dialogs)
{
    // Masks the display alone: text() still gives the typed characters, which the link needs.
    Edit4->setEchoMode(QLineEdit::Password);
    addLabel(Edit1->parentWidget(), "Label1", QStringLiteral("ftp://"), QPoint(8, 21), Edit1);
    addLabel(Edit3->parentWidget(), "Label2", QStringLiteral("Login:"), QPoint(8, 21), Edit3);
    addLabel(Edit4->parentWidget(), "Label3", QStringLiteral("Senha:"), QPoint(8, 47), Edit4);
    connect(addButton(this, "Button1", QStringLiteral("Inserir"), QRect(262, 104, 75, 25)), &QPushButton::clicked,
            this, &TFmFTPsenha::Button1Click);
    connect(addButton(this, "Button2", QStringLiteral("Cancelar"), QRect(262, 136, 75, 25)), &QPushButton::clicked,
            this, &TFmFTPsenha::Button2Click);
}

void TFmFTPsenha::Button1Click()
{
    // The arguments do not follow the fields' numbers: the link text, Edit2, goes last, after
    // login and password.
    if (const auto fragment = passwordFtpFragment(Edit1->text(), Edit3->text(), Edit4->text(), Edit2->text()))
        m_memo.ReplaceSelection(*fragment);
    else
        m_dialogs.showMessage(QStringLiteral("Complete os campos"));
    hide();
}

void TFmFTPsenha::Button2Click()
{
    hide();
}
