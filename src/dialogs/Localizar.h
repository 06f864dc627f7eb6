#pragma once
// The Find and Replace window: what to look for, what to put in its place, how to match (a
// regular expression among the ways), why a pattern cannot be used, and a progress bar while a
// long search runs.

#include "widgets/OrvelDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFmLocalizar : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmLocalizar(QWidget *parent);

    QLineEdit *const EditLocalizar;
    QLineEdit *const EditSubstituir;
    QCheckBox *const CheckMaiusculas;
    QCheckBox *const CheckPalavraInteira;
    QCheckBox *const CheckExpressaoRegular;
    // Beside the box while it is on: a regular expression does not fold accents.
    QLabel *const RotuloAcentos;
    // Why the last pattern or replacement could not be used; hidden otherwise.
    QLabel *const RotuloErro;
    QPushButton *const BotLocalizarProxima;
    QPushButton *const BotSubstituir;
    QPushButton *const BotSubstituirTodas;
    QPushButton *const BotFechar;
    QProgressBar *const BarraProgresso;

    void BotLocalizarProximaClick();
    void BotSubstituirClick();
    void BotSubstituirTodasClick();
    void BotFecharClick();

    // Shows `text` in RotuloErro, or hides it when `text` is empty.
    void showError(const QString &text);

signals:
    // The buttons: whoever searches takes the text and options from the fields.
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();

protected:
    // Esc closes the window, as its Fechar button does.
    void keyPressEvent(QKeyEvent *event) override;
};
