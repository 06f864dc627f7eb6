#pragma once
// The Find and Replace window: what to look for, what to put in its place, how to match, and a
// progress bar while a long search runs.

#include "widgets/OrvelDialog.h"

class QCheckBox;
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
    QPushButton *const BotLocalizarProxima;
    QPushButton *const BotSubstituir;
    QPushButton *const BotSubstituirTodas;
    QPushButton *const BotFechar;
    QProgressBar *const BarraProgresso;

    void BotLocalizarProximaClick();
    void BotSubstituirClick();
    void BotSubstituirTodasClick();
    void BotFecharClick();

signals:
    // The buttons: whoever searches takes the text and options from the fields.
    void findNextRequested();
    void replaceRequested();
    void replaceAllRequested();

protected:
    // Esc closes the window, as its Fechar button does.
    void keyPressEvent(QKeyEvent *event) override;
};
