/*
 * Presents the search and replace controls but does no searching itself. Three of the buttons only
 * emit a signal; the receiver reads the public fields and check boxes, does the work, and reports
 * back through showError() and the progress bar. The window stays open after a request, so that a
 * search can be repeated, and it hides on Fechar or Esc with its fields left as they are.
 */
#include "dialogs/Localizar.h"

#include "widgets/DialogControls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

QCheckBox *addCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    return placed(new QCheckBox(caption, parent), name, geometry);
}

} // namespace

TFmLocalizar::TFmLocalizar(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmLocalizar"), QStringLiteral("Localizar"), QSize(420, 194), QPoint(),
                  Frame::Fixed),
      EditLocalizar(addField(this, "EditLocalizar", QRect(112, 10, 170, 21))),
      EditSubstituir(addField(this, "EditSubstituir", QRect(112, 38, 170, 21))),
      CheckMaiusculas(addCheckBox(this, "CheckMaiusculas", QStringLiteral("&Diferenciar maiúsculas e minúsculas"),
                                  QRect(8, 68, 280, 20))),
      CheckPalavraInteira(addCheckBox(this, "CheckPalavraInteira", QStringLiteral("Palavra &inteira"),
                                      QRect(8, 92, 280, 20))),
      CheckExpressaoRegular(addCheckBox(this, "CheckExpressaoRegular", QStringLiteral("E&xpressão regular"),
                                        QRect(8, 124, 150, 20))),
      RotuloAcentos(placed(new QLabel(QStringLiteral("Acentos não são ignorados"), this), "RotuloAcentos",
                           QRect(160, 124, 252, 20))),
      RotuloErro(placed(new QLabel(this), "RotuloErro", QRect(8, 148, 404, 20))),
      BotLocalizarProxima(addButton(this, "BotLocalizarProxima", QStringLiteral("Localizar &próxima"),
                                    QRect(294, 8, 118, 25))),
      BotSubstituir(addButton(this, "BotSubstituir", QStringLiteral("&Substituir"), QRect(294, 37, 118, 25))),
      BotSubstituirTodas(addButton(this, "BotSubstituirTodas", QStringLiteral("Substituir &todas"),
                                   QRect(294, 66, 118, 25))),
      BotFechar(addButton(this, "BotFechar", QStringLiteral("Fechar"), QRect(294, 95, 118, 25))),
      BarraProgresso(placed(new QProgressBar(this), "BarraProgresso", QRect(8, 172, 404, 16)))
{
    addLabel(this, "LabelLocalizar", QStringLiteral("&Localizar:"), QPoint(8, 13), EditLocalizar);
    addLabel(this, "LabelSubstituir", QStringLiteral("Substituir p&or:"), QPoint(8, 41), EditSubstituir);
    // Enter in a field finds the next match.
    BotLocalizarProxima->setAutoDefault(true);
    // Buttons from addButton() do not react to Enter, so both flags are set on this one alone.
    BotLocalizarProxima->setDefault(true);
    // Progress is counted in 1000 steps, so a value of 250 fills a quarter of the bar.
    BarraProgresso->setRange(0, 1000);
    BarraProgresso->setAccessibleName(QStringLiteral("Progresso"));
    // Nothing in this class shows the bar again; whoever runs a long search has to show it and
    // hide it.
    BarraProgresso->hide();
    // The check box starts unchecked and toggled is emitted only on a change, so the label's first
    // state is set by hand. From then on the connection below keeps the two in step.
    RotuloAcentos->setVisible(false);
    connect(CheckExpressaoRegular, &QCheckBox::toggled, RotuloAcentos, &QLabel::setVisible);
    // An error may quote the pattern. As plain text, a piece such as <b> is shown as typed instead
    // of being taken for formatting.
    RotuloErro->setTextFormat(Qt::PlainText);
    RotuloErro->setStyleSheet(QStringLiteral("color: #b00000"));
    RotuloErro->hide();
    // Each call places its second control right after its first, so the calls form a chain and
    // have to run from front to back. A control added to the window needs a link of its own, with
    // the link after it starting from the new control.
    setTabOrder(EditLocalizar, EditSubstituir);
    setTabOrder(EditSubstituir, CheckMaiusculas);
    setTabOrder(CheckMaiusculas, CheckPalavraInteira);
    setTabOrder(CheckPalavraInteira, CheckExpressaoRegular);
    setTabOrder(CheckExpressaoRegular, BotLocalizarProxima);
    setTabOrder(BotLocalizarProxima, BotSubstituir);
    setTabOrder(BotSubstituir, BotSubstituirTodas);
    setTabOrder(BotSubstituirTodas, BotFechar);
    connect(BotLocalizarProxima, &QPushButton::clicked, this, &TFmLocalizar::BotLocalizarProximaClick);
    connect(BotSubstituir, &QPushButton::clicked, this, &TFmLocalizar::BotSubstituirClick);
    connect(BotSubstituirTodas, &QPushButton::clicked, this, &TFmLocalizar::BotSubstituirTodasClick);
    connect(BotFechar, &QPushButton::clicked, this, &TFmLocalizar::BotFecharClick);
}

void TFmLocalizar::BotLocalizarProximaClick()
{
    // Neither this handler nor the two replace handlers clears an earlier error; the receiver does
    // that by calling showError() with an empty text.
    emit findNextRequested();
}

void TFmLocalizar::BotSubstituirClick()
{
    emit replaceRequested();
}

void TFmLocalizar::BotSubstituirTodasClick()
{
    emit replaceAllRequested();
}

void TFmLocalizar::BotFecharClick()
{
    // The window is only hidden. The object, its texts and its options remain for the next
    // showing.
    hide();
}

void TFmLocalizar::showError(const QString &text)
{
    // The message stays until the next call, whatever happens to the fields in between. An empty
    // text clears the label and its tool tip and hides the line.
    RotuloErro->setText(text);
    RotuloErro->setVisible(!text.isEmpty());
    RotuloErro->setToolTip(text); // a long reason may not fit the line
}

void TFmLocalizar::keyPressEvent(QKeyEvent *event)
{
    // Just Esc with no modifier held is handled here; Shift+Esc, for one, goes on to the base
    // class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        hide();
        return;
    }
    OrvelDialog::keyPressEvent(event);
}
