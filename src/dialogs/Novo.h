#pragma once
// The New page dialog: a page skeleton from a title, five body colours and a wallpaper.

#include "widgets/MadeOnFirstUse.h"
#include "widgets/OrvelDialog.h"

#include <array>

class ColourMixer;
class DocumentActions;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
struct PageFields;

class TFmNovo : public OrvelDialog
{
    Q_OBJECT

public:
    TFmNovo(QWidget *parent, DocumentActions &document);

    QGroupBox *GroupBox1 = nullptr;
    QLineEdit *EditTitulo = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLineEdit *EditCorFundo = nullptr;
    QLineEdit *EditCorTexto = nullptr;
    QLineEdit *EditCorLink = nullptr;
    QLineEdit *EditLinkVisitado = nullptr;
    QLineEdit *EditClicado = nullptr;
    QLineEdit *EditPapel = nullptr;
    QScrollBar *BarVerm = nullptr;
    QScrollBar *BarVerde = nullptr;
    QScrollBar *BarAzul = nullptr;
    QLineEdit *EditCorHex = nullptr;
    QPushButton *BotOk = nullptr;
    QPushButton *Button1 = nullptr;

    void FormCreate();
    // Entering a colour field, by Tab, Shift+Tab or a click, takes the mixer's colour text.
    void EditCorFundoEnter();
    void EditCorTextoEnter();
    void EditCorLinkEnter();
    void EditLinkVisitadoEnter();
    void EditClicadoEnter();
    void BotOkClick();
    void Button1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ColourField
    {
        QLineEdit *field;
        void (TFmNovo::*enter)();
    };

    [[nodiscard]] PageFields fields() const;
    void takeMixerColour(QLineEdit *field);
    void resetFields();
    void reset();

    DocumentActions &m_document;
    ColourMixer *m_mixer = nullptr;
    std::array<ColourField, 5> m_colourFields{};
};

extern MadeOnFirstUse<TFmNovo> FmNovo;
