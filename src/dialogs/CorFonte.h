/*
 * Declares a dialog whose control pointers start null and are set in its constructor, the bars and
 * the colour field coming from the mixer. The memo is held by reference, so it must outlive the
 * dialog.
 */
#pragma once
// The font colour dialog: wraps the selection in a font colour tag.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

class MemoOperations;
class ColourMixer;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

class TFmCorFonte : public OrvelDialog
{
    Q_OBJECT

public:
    TFmCorFonte(QWidget *parent, MemoOperations &memo);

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
    MemoOperations &m_memo;
};

extern MadeOnFirstUse<TFmCorFonte> FmCorFonte;
