#include "dialogs/FTPanonimo.h"

#include "widgets/MemoOperations.h"
#include "core/LinkFragments.h"
#include "widgets/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>

MadeOnFirstUse<TFmFTPanonimo> FmFTPanonimo;

TFmFTPanonimo::TFmFTPanonimo(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmFTPanonimo"), QStringLiteral("Servidor FTP anônimo"), QSize(333, 132),
                  QPoint(200, 108), Frame::Fixed),
      Edit1(addBoxedField(this, "GroupBox1", QStringLiteral("Endereço do servidor FTP"), QRect(8, 4, 317, 45),
                          "Edit1", 44)),
      Edit2(addBoxedField(this, "GroupBox2", QStringLiteral("Texto do Link"), QRect(8, 52, 317, 45), "Edit2")),
      m_memo(memo)
{
    // Shares Edit1's parent, so its position counts from there and not from the dialog.
    addLabel(Edit1->parentWidget(), "Label1", QStringLiteral("ftp://"), QPoint(8, 21), Edit1);
    connect(addButton(this, "Button1", QStringLiteral("Inserir"), QRect(83, 103, 75, 25)), &QPushButton::clicked,
            this, &TFmFTPanonimo::Button1Click);
    connect(addButton(this, "Button2", QStringLiteral("Cancelar"), QRect(175, 103, 75, 25)), &QPushButton::clicked,
            this, &TFmFTPanonimo::Button2Click);
}

void TFmFTPanonimo::Button1Click()
{
    // The fragment is optional: without one the selection stays as it was and the dialog closes
    // silently.
    if (const auto fragment = anonymousFtpFragment(Edit1->text(), Edit2->text()))
        m_memo.ReplaceSelection(*fragment);
    hide();
}

void TFmFTPanonimo::Button2Click()
{
    hide();
}
