#include "dialogs/Novo.h"

#include "dialogs/DocumentActions.h"
#include "widgets/ColourMixer.h"
#include "widgets/ClientPlacement.h"
#include "core/PageTemplate.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <iterator>

MadeOnFirstUse<TFmNovo> FmNovo;

namespace {

const ColourMixer::Layout kMixerLayout = {
    {{
        {"Label9", QStringLiteral("Vermelho"), {216, 64}, "BarVerm", {216, 80, 105, 17},
         {328, 80, 33, 17}, nullptr, {}},
        {"Label8", QStringLiteral("Verde"), {216, 96}, "BarVerde", {216, 112, 105, 16},
         {328, 112, 33, 17}, nullptr, {}},
        {"Label7", QStringLiteral("Azul"), {216, 128}, "BarAzul", {216, 144, 105, 17},
         {328, 144, 33, 17}, nullptr, {}},
    }},
    ColourSwatch::Shape::Rectangle,
    {288, 168, 73, 21},
    "EditCorHex",
    {216, 168, 65, 21},
    false,
    QStringLiteral("#FFFFFF"),
    255,
};

struct BodyFieldRow
{
    const char *label;
    const char *caption;
    QPoint labelPosition;
    const char *edit;
    QRect geometry;
};

// The five colour fields and the wallpaper field, in focus order.
const BodyFieldRow kBodyFields[] = {
    {"Label1", "Cor de fundo:", {24, 80}, "EditCorFundo", {96, 72, 105, 21}},
    {"Label2", "Cor do Texto:", {24, 104}, "EditCorTexto", {96, 96, 105, 21}},
    {"Label3", "Cor de Link:", {24, 128}, "EditCorLink", {96, 120, 105, 21}},
    {"Label4", "Link Visitado:", {24, 152}, "EditLinkVisitado", {96, 144, 105, 21}},
    {"Label5", "Link Clicado:", {24, 176}, "EditClicado", {96, 168, 105, 21}},
    {"Label6", "Papel de Parede:", {24, 200}, "EditPapel", {112, 200, 249, 21}},
};

// Focus that comes back with the window, or after a popup closes, is no entering of a field:
// it would overwrite what the user typed there.
bool entersField(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

TFmNovo::TFmNovo(QWidget *parent, DocumentActions &document)
    : OrvelDialog(parent, QStringLiteral("FmNovo"), QStringLiteral("Novo"), QSize(372, 279),
                  QPoint(223, 127), Frame::Fixed),
      m_document(document)
{
    GroupBox1 = addGroupBox(this, "GroupBox1", QStringLiteral("Título da Página"), {8, 0, 361, 49});
    EditTitulo = addEdit(GroupBox1, "EditTitulo", {16, 16, 337, 21});
    EditTitulo->setAccessibleName(GroupBox1->title());

    GroupBox2 = addGroupBox(this, "GroupBox2", QStringLiteral("Estilo do Body"), {8, 56, 361, 177});
    QLineEdit *body[std::size(kBodyFields)];
    for (std::size_t i = 0; i < std::size(kBodyFields); ++i) {
        const BodyFieldRow &row = kBodyFields[i];
        addLabel(GroupBox2, row.label, QString::fromUtf8(row.caption), clientPoint(GroupBox2, row.labelPosition));
        body[i] = addEdit(GroupBox2, row.edit, row.geometry);
        // The labels are no buddies (they carry no access key), so each field is named after its own.
        QString name = QString::fromUtf8(row.caption);
        name.chop(1); // the colon
        body[i]->setAccessibleName(name);
    }
    EditCorFundo = body[0];
    EditCorTexto = body[1];
    EditCorLink = body[2];
    EditLinkVisitado = body[3];
    EditClicado = body[4];
    EditPapel = body[5];

    m_mixer = new ColourMixer(kMixerLayout, GroupBox2);
    BarVerm = m_mixer->bar(ColourMixer::Red);
    BarVerde = m_mixer->bar(ColourMixer::Green);
    BarAzul = m_mixer->bar(ColourMixer::Blue);
    EditCorHex = m_mixer->colourTextField();

    BotOk = addButton(this, "BotOk", QStringLiteral("Ok"), {96, 248, 75, 25});
    Button1 = addButton(this, "Button1", QStringLiteral("Cancelar"), {200, 248, 75, 25});
    connect(BotOk, &QPushButton::clicked, this, &TFmNovo::BotOkClick);
    connect(Button1, &QPushButton::clicked, this, &TFmNovo::Button1Click);

    QWidget *const focusOrder[] = {EditTitulo, EditCorFundo, EditCorTexto, EditCorLink,
                                   EditLinkVisitado, EditClicado, EditPapel, BarVerm,
                                   BarVerde, BarAzul, EditCorHex, BotOk, Button1};
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);

    m_colourFields = {{{EditCorFundo, &TFmNovo::EditCorFundoEnter},
                       {EditCorTexto, &TFmNovo::EditCorTextoEnter},
                       {EditCorLink, &TFmNovo::EditCorLinkEnter},
                       {EditLinkVisitado, &TFmNovo::EditLinkVisitadoEnter},
                       {EditClicado, &TFmNovo::EditClicadoEnter}}};
    for (const ColourField &entry : m_colourFields)
        entry.field->installEventFilter(this);

    resetFields();
    FormCreate();
}

void TFmNovo::FormCreate()
{
    // EditCorHex already reads "#FFFFFF", matching the bars at start.
    m_mixer->refreshSwatches();
}

bool TFmNovo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn
        && entersField(static_cast<QFocusEvent *>(event)->reason())) {
        for (const ColourField &entry : m_colourFields) {
            if (entry.field == watched)
                (this->*entry.enter)();
        }
    }
    return OrvelDialog::eventFilter(watched, event);
}

void TFmNovo::takeMixerColour(QLineEdit *field)
{
    field->setText(m_mixer->colourText());
}

void TFmNovo::EditCorFundoEnter()
{
    takeMixerColour(EditCorFundo);
}

void TFmNovo::EditCorTextoEnter()
{
    takeMixerColour(EditCorTexto);
}

void TFmNovo::EditCorLinkEnter()
{
    takeMixerColour(EditCorLink);
}

void TFmNovo::EditLinkVisitadoEnter()
{
    takeMixerColour(EditLinkVisitado);
}

void TFmNovo::EditClicadoEnter()
{
    takeMixerColour(EditClicado);
}

PageFields TFmNovo::fields() const
{
    return {EditTitulo->text(),       EditCorFundo->text(), EditCorTexto->text(),
            EditCorLink->text(),      EditLinkVisitado->text(), EditClicado->text(),
            EditPapel->text()};
}

void TFmNovo::BotOkClick()
{
    if (!m_document.agreeToReplaceWithNewPage())
        return;
    m_document.replaceWithNewPage(PageTemplate(fields()));
    reset();
}

void TFmNovo::Button1Click()
{
    reset();
}

void TFmNovo::resetFields()
{
    EditTitulo->setText(QStringLiteral("Título da Página"));
    EditCorFundo->setText(QStringLiteral("#FFFFFF"));
    EditCorTexto->setText(QStringLiteral("#000000"));
    EditCorLink->setText(QStringLiteral("#0000FF"));
    EditLinkVisitado->setText(QStringLiteral("#FF0000"));
    EditClicado->setText(QStringLiteral("#00FF00"));
    EditPapel->clear();
}

void TFmNovo::reset()
{
    resetFields();
    m_mixer->setBars(255);
    hide();
}
