#pragma once
// The Find in files window: what to look for and in which files of which folder, the rows found,
// coming in while the search runs, and Replace All over them.

#include "widgets/OrvelDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;
class SearchResultsModel;

class TFmLocalizarArquivos : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmLocalizarArquivos(QWidget *parent);

    QLineEdit *const EditPadrao;
    QLineEdit *const EditSubstituir;
    QLineEdit *const EditPasta;
    QPushButton *const BotPasta;
    QLineEdit *const EditFiltro;
    QCheckBox *const CheckSubpastas;
    QCheckBox *const CheckMaiusculas;
    QCheckBox *const CheckPalavraInteira;
    QCheckBox *const CheckExpressaoRegular;
    QLabel *const RotuloAcentos; // while the box is on: accents are not ignored then
    QPushButton *const BotLocalizar;
    QPushButton *const BotParar;
    QPushButton *const BotSubstituirTodos;
    QListView *const ListaResultados;
    QLabel *const RotuloTotal;
    QProgressBar *const BarraProgresso;
    SearchResultsModel *const results;

    // While a search or a replace runs: the buttons that would start another are off, Parar is on.
    void setRunning(bool running);
    [[nodiscard]] bool isRunning() const { return m_running; }

signals:
    void searchRequested();
    void stopRequested();
    void replaceAllRequested();
    void folderRequested();
    // Enter or a double click on a row.
    void resultChosen(int row);

protected:
    // Esc stops a search that runs, and otherwise closes the window.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_running = false;
};
