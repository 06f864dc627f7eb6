#pragma once
// The font colour dialog: wraps the selection in a font colour tag.

#include "widgets/OrvelDialog.h"

class ColourMixer;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

class TFmCorFonte : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmCorFonte(QWidget *parent);

    QGroupBox *GroupBox1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QScrollBar *BarVerde = nullptr;
    QScrollBar *BarAzul = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormCreate();
    void Button1Click();
    void Button2Click();

private:
    ColourMixer *m_mixer = nullptr;
};

extern TFmCorFonte *FmCorFonte;
