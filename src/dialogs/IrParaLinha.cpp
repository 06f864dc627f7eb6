/*
 * Asks for a line number and announces it through goRequested; moving the caret is left to the
 * receiver. showForLines() has to run before each use, because it sets the line count that both
 * the validator and the final limit depend on.
 */
#include "dialogs/IrParaLinha.h"

#include "widgets/DialogControls.h"

#include <QApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TFmIrParaLinha::TFmIrParaLinha(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmIrParaLinha"), QStringLiteral("Ir para a linha"), QSize(250, 44), QPoint(),
                  Frame::Fixed),
      EditLinha(addField(this, "EditLinha", QRect(56, 12, 98, 21))),
      BotIr(addButton(this, "BotIr", QStringLiteral("&Ir"), QRect(166, 10, 75, 25))),
      m_range(new QIntValidator(1, 1, EditLinha))
{
    addLabel(this, "LabelLinha", QStringLiteral("&Linha:"), QPoint(8, 15), EditLinha);
    EditLinha->setValidator(m_range);
    EditLinha->setAccessibleName(QStringLiteral("Linha"));
    // Enter in the field goes.
    BotIr->setAutoDefault(true);
    BotIr->setDefault(true);
    setTabOrder(EditLinha, BotIr);
    connect(BotIr, &QPushButton::clicked, this, &TFmIrParaLinha::BotIrClick);
}

void TFmIrParaLinha::showForLines(int lineCount, int currentLine)
{
    // A count of 0 becomes 1, which keeps the range 1 to m_lineCount from turning upside down.
    m_lineCount = qMax(1, lineCount);
    m_range->setTop(m_lineCount);
    EditLinha->setToolTip(QStringLiteral("De 1 a %1").arg(m_lineCount));
    // With 40 lines, a current line of 55 is shown as 40 and a current line of 0 as 1.
    EditLinha->setText(QString::number(qBound(1, currentLine, m_lineCount)));
    EditLinha->selectAll();
    showModeless();
    EditLinha->setFocus();
}

void TFmIrParaLinha::BotIrClick()
{
    bool ok = false;
    const int line = EditLinha->text().toInt(&ok);
    // The validator does not stop a click on the button, so an empty field or a 0 can still arrive
    // here.
    if (!ok || line < 1) {
        QApplication::beep();
        EditLinha->setFocus();
        return;
    }
    hide();
    // Hidden first, because the signal promises a closed window. With 40 lines, 95 goes out as 40.
    emit goRequested(qMin(line, m_lineCount));
}

void TFmIrParaLinha::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        hide();
        return;
    }
    OrvelDialog::keyPressEvent(event);
}
