/*
 * Builds a link from an address and a text and writes it over the memo's selection. Both buttons
 * return the fields to their starting state before hiding, so after either one the dialog is ready
 * for a new link.
 */
#include "dialogs/Hiperlink.h"

#include "widgets/MemoOperations.h"
#include "core/LinkFragments.h"
#include "widgets/DialogControls.h"

#include <QLineEdit>
#include <QPushButton>

MadeOnFirstUse<TFmHiperlink> FmHiperlink;

namespace {

const QString kInitialText = QStringLiteral("Insira aqui o Texto");

} // namespace

TFmHiperlink::TFmHiperlink(QWidget *parent, MemoOperations &memo)
    : OrvelDialog(parent, QStringLiteral("FmHiperlink"), QStringLiteral("Hiperlink"), QSize(361, 160),
                  QPoint(187, 144), Frame::Fixed),
      Edit1(addBoxedField(this, "GroupBox1", QStringLiteral("Endereço do Link"), QRect(8, 8, 345, 49), "Edit1")),
      Edit2(addBoxedField(this, "GroupBox2", QStringLiteral("Texto do Link"), QRect(8, 64, 345, 49), "Edit2")),
      m_memo(memo)
{
    // The same text that restoreInitialTexts() puts back, so the first showing matches the later
    // ones.
    Edit2->setText(kInitialText);
    connect(addButton(this, "Button1", QStringLiteral("Inserir"), QRect(96, 124, 75, 25)), &QPushButton::clicked,
            this, &TFmHiperlink::Button1Click);
    connect(addButton(this, "Button2", QStringLiteral("Cancelar"), QRect(190, 124, 75, 25)), &QPushButton::clicked,
            this, &TFmHiperlink::Button2Click);
}

void TFmHiperlink::Button1Click()
{
    // The fields have to be read before the restore below, which clears the address and overwrites
    // the text.
    m_memo.ReplaceSelection(hyperlinkFragment(Edit1->text(), Edit2->text()));
    restoreInitialTexts();
    hide();
}

void TFmHiperlink::Button2Click()
{
    restoreInitialTexts();
    hide();
}

void TFmHiperlink::restoreInitialTexts()
{
    Edit1->clear();
    Edit2->setText(kInitialText);
}
