/*
 * Asks whether to save the page before closing and passes the answer to DocumentActions. Sim saves
 * and hides the prompt if that succeeded, Não hands over to the document's owner to end the
 * program, and Cancelar just hides the prompt. The constructor builds the buttons first, then the
 * warning picture and the question, and connects the handlers last.
 */
#include "dialogs/Fechar.h"

#include "dialogs/DocumentActions.h"
#include "widgets/SvgPicture.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

MadeOnFirstUse<TFmFechar> FmFechar;

namespace {

// The buttons share one row and differ in `left`: at 24, 112 and 200, each 75 wide, they stand 13
// pixels apart.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 56, 75, 25);
    // No default button: Enter must neither save nor end the program.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFmFechar::TFmFechar(QWidget *parent, DocumentActions &document)
    : OrvelDialog(parent, QStringLiteral("FmFechar"), QStringLiteral("Fechar"), QSize(294, 91),
                  QPoint(200, 108), Frame::Fixed),
      BotSalvar(makeButton(this, "BotSalvar", QStringLiteral("&Sim"), 24)),
      BotFechar(makeButton(this, "BotFechar", QStringLiteral("&Não"), 112)),
      BotCancelar(makeButton(this, "BotCancelar", QStringLiteral("&Cancelar"), 200)),
      m_document(document)
{
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(48, 16, 41, 25);
    image->setAlignment(Qt::AlignCenter);
    // The 32 x 32 icon is drawn to the image's height so that the whole triangle shows.
    image->setPixmap(svgPicture(QStringLiteral(":/icons/warning.svg")).pixmap(25, 25));

    auto *label = new QLabel(QStringLiteral("Deseja Salvar a página?"), this);
    label->setObjectName(QStringLiteral("Label1"));
    // A copy is changed and set back, since font() gives no way to alter the label's own font in
    // place.
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->move(96, 24);
    // Comes after the font and the text are set, because the size is worked out from both.
    label->adjustSize();

    connect(BotSalvar, &QPushButton::clicked, this, &TFmFechar::BotSalvarClick);
    connect(BotFechar, &QPushButton::clicked, this, &TFmFechar::BotFecharClick);
    connect(BotCancelar, &QPushButton::clicked, this, &TFmFechar::BotCancelarClick);
}

void TFmFechar::BotSalvarClick()
{
    // A failed write keeps the prompt open.
    if (m_document.saveChanges())
        hide();
}

// Does not hide the prompt: closeDiscardingChanges() ends the program.
void TFmFechar::BotFecharClick()
{
    m_document.closeDiscardingChanges();
}

void TFmFechar::BotCancelarClick()
{
    hide();
}
