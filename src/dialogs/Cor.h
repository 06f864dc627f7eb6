#pragma once
// The colour code dialog: inserts a mixed colour text, as mixed or as the user edited it.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class ColourMixer;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

class TFmCor : public OrvelDialog
{
    Q_OBJECT

public:
    TFmCor(QWidget *parent, MemoOperations &memo);

    QGroupBox *GroupBox1 = nullptr;
    QScrollBar *ScrollBar1 = nullptr;
    QScrollBar *ScrollBar2 = nullptr;
    QScrollBar *ScrollBar3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    void FormCreate();
    void Button1Click();
    void Button2Click();

private:
    ColourMixer *m_mixer = nullptr;
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmCor> FmCor;
