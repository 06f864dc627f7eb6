/*
 * Presents a search across the files of a folder, with a result list, a total and a progress bar,
 * and leaves the search itself to whoever receives its signals. That receiver reads the public
 * fields, fills the results model and calls setRunning() when work starts and when it ends. The
 * running state decides which buttons can be pressed and whether Esc stops the work or hides the
 * window. A result is chosen by a double click or by Enter on its row, and both routes emit
 * resultChosen with the row number.
 */
#include "dialogs/LocalizarArquivos.h"

#include "dialogs/SearchResults.h"
#include "widgets/DialogControls.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>

namespace {

QCheckBox *addCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    return placed(new QCheckBox(caption, parent), name, geometry);
}

} // namespace

TFmLocalizarArquivos::TFmLocalizarArquivos(QWidget *parent)
    : OrvelDialog(parent, QStringLiteral("FmLocalizarArquivos"), QStringLiteral("Localizar em arquivos"),
                  QSize(560, 440), QPoint(), Frame::Fixed),
      EditPadrao(addField(this, "EditPadrao", QRect(104, 10, 336, 21))),
      EditSubstituir(addField(this, "EditSubstituir", QRect(104, 38, 336, 21))),
      EditPasta(addField(this, "EditPasta", QRect(104, 66, 304, 21))),
      BotPasta(addButton(this, "BotPasta", QStringLiteral("..."), QRect(412, 65, 28, 23))),
      EditFiltro(addField(this, "EditFiltro", QRect(104, 94, 336, 21))),
      CheckSubpastas(addCheckBox(this, "CheckSubpastas", QStringLiteral("Incluir &subpastas"), QRect(8, 122, 150, 20))),
      CheckMaiusculas(addCheckBox(this, "CheckMaiusculas", QStringLiteral("&Diferenciar maiúsculas e minúsculas"),
                                  QRect(8, 144, 280, 20))),
      CheckPalavraInteira(addCheckBox(this, "CheckPalavraInteira", QStringLiteral("Palavra &inteira"),
                                      QRect(164, 122, 130, 20))),
      CheckExpressaoRegular(addCheckBox(this, "CheckExpressaoRegular", QStringLiteral("E&xpressão regular"),
                                        QRect(300, 122, 150, 20))),
      RotuloAcentos(placed(new QLabel(QStringLiteral("Acentos não são ignorados"), this), "RotuloAcentos",
                           QRect(300, 144, 250, 20))),
      BotLocalizar(addButton(this, "BotLocalizar", QStringLiteral("Locali&zar"), QRect(448, 8, 104, 25))),
      BotParar(addButton(this, "BotParar", QStringLiteral("Pa&rar"), QRect(448, 37, 104, 25))),
      BotSubstituirTodos(addButton(this, "BotSubstituirTodos", QStringLiteral("Substituir &todos"),
                                   QRect(448, 66, 104, 25))),
      ListaResultados(placed(new QListView(this), "ListaResultados", QRect(8, 188, 544, 218))),
      RotuloTotal(placed(new QLabel(this), "RotuloTotal", QRect(8, 414, 330, 16))),
      BarraProgresso(placed(new QProgressBar(this), "BarraProgresso", QRect(344, 414, 208, 16))),
      results(new SearchResultsModel(this))
{
    addLabel(this, "LabelPadrao", QStringLiteral("&Localizar:"), QPoint(8, 13), EditPadrao);
    addLabel(this, "LabelSubstituir", QStringLiteral("Substituir p&or:"), QPoint(8, 41), EditSubstituir);
    addLabel(this, "LabelPasta", QStringLiteral("&Pasta:"), QPoint(8, 69), EditPasta);
    addLabel(this, "LabelFiltro", QStringLiteral("&Arquivos:"), QPoint(8, 97), EditFiltro);
    addLabel(this, "LabelResultados", QStringLiteral("R&esultados:"), QPoint(8, 170), ListaResultados);
    // Only a starting value: patterns separated by semicolons, which the user can edit.
    EditFiltro->setText(QStringLiteral("*.html;*.htm;*.php;*.css;*.js"));
    // Set by hand because the box starts unchecked, and toggled would not be emitted until its
    // first change.
    RotuloAcentos->setVisible(false);
    connect(CheckExpressaoRegular, &QCheckBox::toggled, RotuloAcentos, &QLabel::setVisible);
    CheckSubpastas->setChecked(true);
    BotPasta->setAccessibleName(QStringLiteral("Escolher pasta"));
    BotPasta->setToolTip(QStringLiteral("Escolher pasta"));
    // Enter in a field searches.
    BotLocalizar->setAutoDefault(true);
    // addButton() makes buttons that Enter does not press, so this one is given both flags to
    // become the default.
    BotLocalizar->setDefault(true);
    BarraProgresso->setAccessibleName(QStringLiteral("Progresso"));
    // A range of 0 to 1 at value 0 draws an empty, still bar. A range of 0 to 0 would make Qt show
    // a moving busy indicator while nothing is running.
    BarraProgresso->setRange(0, 1);
    BarraProgresso->setValue(0);
    BarraProgresso->setTextVisible(false);
    ListaResultados->setAccessibleName(QStringLiteral("Resultados")); // a list is not named by its label
    // The view does not take ownership of the model, which belongs to this window as its parent.
    ListaResultados->setModel(results);
    // setItemDelegate does not take ownership either, so the list is passed as parent to delete
    // the delegate along with itself.
    ListaResultados->setItemDelegate(new SearchResultDelegate(ListaResultados));
    ListaResultados->setUniformItemSizes(true); // many thousands of rows stay quick
    // Keeps a double click from opening an editor on the row, which leaves it free to choose the
    // result.
    ListaResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListaResultados->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sends the list's events through eventFilter() first, where Enter is caught.
    ListaResultados->installEventFilter(this);
    // Brings m_running and the three buttons into agreement before the window is first used.
    setRunning(false);

    // Follows the layout, not the order of creation: the three boxes in the row at 122 come from
    // left to right, then CheckMaiusculas in the row below at 144.
    QWidget *order[] = {EditPadrao, EditSubstituir, EditPasta, BotPasta, EditFiltro, CheckSubpastas,
                        CheckPalavraInteira, CheckExpressaoRegular, CheckMaiusculas, BotLocalizar, BotParar,
                        BotSubstituirTodos, ListaResultados};
    QWidget *previous = nullptr;
    for (QWidget *control : order) {
        // The first control has no predecessor, so the 13 entries give 12 links.
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // The signals are joined directly, with no handler between. A click therefore does not change
    // the running state; the receiver has to call setRunning() itself.
    connect(BotLocalizar, &QPushButton::clicked, this, &TFmLocalizarArquivos::searchRequested);
    connect(BotParar, &QPushButton::clicked, this, &TFmLocalizarArquivos::stopRequested);
    connect(BotSubstituirTodos, &QPushButton::clicked, this, &TFmLocalizarArquivos::replaceAllRequested);
    connect(BotPasta, &QPushButton::clicked, this, &TFmLocalizarArquivos::folderRequested);
    connect(ListaResultados, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { emit resultChosen(index.row()); });
}

// Searching and replacing are both blocked while work is running, so no second job can be started
// from these buttons, and Parar is enabled only during that time.
void TFmLocalizarArquivos::setRunning(bool running)
{
    m_running = running;
    BotParar->setEnabled(running);
    BotLocalizar->setEnabled(!running);
    BotSubstituirTodos->setEnabled(!running);
}

void TFmLocalizarArquivos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        // While work is running, Esc asks for a stop and leaves the window open. m_running stays
        // true until setRunning(false), so Esc pressed again before then repeats the request, and
        // pressed after it hides the window.
        if (m_running)
            emit stopRequested();
        else
            hide();
        return;
    }
    OrvelDialog::keyPressEvent(event);
}

bool TFmLocalizarArquivos::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a row opens it; the list would hand the key on to the window's default button.
    if (watched == ListaResultados && event->type() == QEvent::KeyPress) {
        // The cast holds because the event type was tested just above.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The current index is invalid when no row is current, as in an empty list. Nothing is
            // emitted then.
            if (ListaResultados->currentIndex().isValid())
                emit resultChosen(ListaResultados->currentIndex().row());
            // The key is consumed even without a current row; otherwise Enter in the list could
            // reach the default button and start a new search.
            return true;
        }
    }
    // Other events and other keys go on to the base class, so arrow keys still move through the
    // list as usual.
    return OrvelDialog::eventFilter(watched, event);
}
