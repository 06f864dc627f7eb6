#include "dialogs/PaginaHtml5.h"

#include "dialogs/DocumentActions.h"
#include "widgets/DialogControls.h"
#include "core/Html5Page.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kLanguage = QStringLiteral("pt-BR");

} // namespace

TFmPaginaHtml5::TFmPaginaHtml5(QWidget *parent, DocumentActions &document)
    : OrvelDialog(parent, QStringLiteral("FmPaginaHtml5"), QStringLiteral("Nova página HTML5"), QSize(320, 108),
                  QPoint(), Frame::Fixed),
      EditTitulo(addField(this, "EditTitulo", QRect(72, 10, 240, 21))),
      EditIdioma(addField(this, "EditIdioma", QRect(72, 40, 100, 21))),
      BotOk(addButton(this, "BotOk", QStringLiteral("Ok"), QRect(72, 74, 75, 25))),
      BotCancelar(addButton(this, "BotCancelar", QStringLiteral("Cancelar"), QRect(160, 74, 75, 25))),
      m_document(document)
{
    addLabel(this, "LabelTitulo", QStringLiteral("&Título:"), QPoint(8, 13), EditTitulo);
    addLabel(this, "LabelIdioma", QStringLiteral("&Idioma:"), QPoint(8, 43), EditIdioma);
    EditIdioma->setText(kLanguage);
    // Enter in a field is Ok.
    BotOk->setAutoDefault(true);
    BotOk->setDefault(true);
    setTabOrder(EditTitulo, EditIdioma);
    setTabOrder(EditIdioma, BotOk);
    setTabOrder(BotOk, BotCancelar);
    connect(BotOk, &QPushButton::clicked, this, &TFmPaginaHtml5::BotOkClick);
    connect(BotCancelar, &QPushButton::clicked, this, &TFmPaginaHtml5::BotCancelarClick);
    setCancelButton(BotCancelar); // Esc
}

void TFmPaginaHtml5::BotOkClick()
{
    if (!m_document.agreeToReplaceDocument())
        return; // the document stays, and so does the window with what was typed
    const Html5Page page = html5Page(EditTitulo->text(), EditIdioma->text());
    m_document.replaceWithPage(page.lines, TextEncoding::Encoding::Utf8, page.caretLine, page.caretColumn);
    // The next page gets a title of its own; the language is likely the same.
    EditTitulo->clear();
    hide();
}

void TFmPaginaHtml5::BotCancelarClick()
{
    hide();
}
