#pragma once
// The main window: menu, toolbar, tool panel, the editing area and every command's handler.

#include "dialogs/DocumentActions.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QFont;
class QGroupBox;
class QStatusBar;
class QToolBar;
class CommonDialogs;
class DocumentArea;
class DocumentRecovery;
class DocumentSession;
class FileChangeQuestions;
class FileSearchController;
class FindController;
class GoToLine;
class HtmlColouring;
class PageCheckController;
class NewWindow;
class PageDialogs;
class PreferenceActions;
class TagAssistance;
class TMemo;

class TFmHTML : public QMainWindow, public DocumentActions
{
    Q_OBJECT

public:
    // `dialogs` answers the modal common dialogs and boxes; it must outlive the window.
    explicit TFmHTML(CommonDialogs &dialogs);
    ~TFmHTML() override;

    TMemo *const Memo1;

private:
    const std::unique_ptr<DocumentArea> m_documentArea; // Memo1 as the session reaches it
    DocumentSession *const m_session;

public:
    // The file Save writes to, empty while the document has no file; the session sets it.
    const QString &DocumentFileName;

    CommonDialogs &commonDialogs() const { return m_dialogs; }
    // Opening, saving and reading again the document, its file's watch and its recovery copy
    // (document/DocumentSession.cpp).
    DocumentSession &session() const { return *m_session; }
    DocumentRecovery &recovery() const;
    // Find and Replace on the editing area, and its colouring (mainwindow/FindCommands.cpp).
    FindController &findController() const { return *m_find; }
    // Find and replace in the files of a folder (mainwindow/FileSearchCommands.cpp).
    FileSearchController &fileSearch() const { return *m_fileSearch; }
    HtmlColouring &colouring() const { return *m_colouring; }
    // The page checked by HTML Tidy (mainwindow/PageCheckCommands.cpp).
    PageCheckController &pageCheck() const { return *m_pageCheck; }
    // The windows of a new modern page and of a table (mainwindow/PageDialogs.cpp).
    PageDialogs &pageDialogs() const { return *m_pageDialogs; }
    // The preferences' actions and the settings file behind them (mainwindow/PreferenceActions.cpp).
    PreferenceActions &preferences() const { return *m_preferences; }
    // "&Ir para a linha..." and its window FmIrParaLinha (mainwindow/GoToLine.cpp).
    GoToLine &goToLine() const { return *m_goToLine; }
    // "Nova &janela": another instance of the program (mainwindow/NewWindow.cpp).
    NewWindow &newWindow() const { return *m_newWindow; }
    TagAssistance &tagAssistance() const { return *m_tags; }

    // The menu item or button with this object name; null when there is none.
    QAction *menuItem(const QString &name) const;
    QAbstractButton *button(const QString &name) const;

    // Runs `handler` when the menu item or button named `control` is clicked, and enables it.
    // Controls whose command has no handler yet stay disabled.
    void bind(const char *control, void (TFmHTML::*handler)());
    void bind(const QString &control, const std::function<void()> &handler);

    // Edit commands and the about box (mainwindow/EditCommands.cpp).
    void Recortar1Click();
    void Copiar1Click();
    void Colar1Click();
    void BotRecortarClick();
    void BotCopiarClick();
    void BotColarClick();
    void BotExcluirClick();
    void OrvelHTML1Click();

    // Document file commands (mainwindow/FileCommands.cpp).
    void BotNovoClick();
    void Novo1Click();
    void Abrir1Click();
    void BotAbrirClick();
    void Salvar1Click();
    void BotSalvarClick();
    void SalvarComo1Click();
    void Fechar1Click();
    // Opens the file as Open does once its name is chosen (its error boxes included); false when
    // it could not be read and the document stayed as it was.
    bool openDocumentFile(const QString &path);
    // What a Save or Save As came to.
    enum class Saved {
        Written,
        NotNamed,         // the save dialog was cancelled
        KeptOtherVersion, // the user chose to keep another program's version of the file
        Failed,           // the document could not be written (the error box was shown)
    };
    // Save, or Save As when `askForName` is set or the document has no file yet.
    Saved saveDocument(bool askForName);
    // Offers the recovery copies that ended sessions left; true when one became the document.
    bool offerRecoveryCopies();

    // True while the document holds changes that are in no file (mainwindow/DocumentQuestions.cpp).
    [[nodiscard]] bool documentModified() const;
    // Asked before a command replaces the document: offers to save its changes first; false when
    // the user cancels or the save does not happen, and the command must stop.
    bool agreeToReplaceDocument() override;
    bool agreeToReplaceWithNewPage() override;

    // What the New page and close dialogs do to the document (mainwindow/OrvelHTML.cpp).
    void replaceWithNewPage(const QStringList &lines) override;
    void replaceWithPage(const QStringList &lines, TextEncoding::Encoding encoding, int caretLine,
                         int caretColumn) override;
    bool saveChanges() override;
    void closeDiscardingChanges() override;

    // The tag commands (BotNegritoClick and the rest) have no member: each is a row of the table in
    // core/TagCommands.cpp, keyed by its handler's name and bound in mainwindow/MarkupCommands.cpp.

    // Font face and size, Latin characters, comments (mainwindow/MarkupCommands.cpp).
    void FonteTamanho1Click();
    void BotFontesClick();
    void Latinos1Click();
    void BotLatinosClick();
    void BotComentarioClick();
    void Comentrio1Click();

    // Link dialog openers (mainwindow/LinkOpeners.cpp).
    void Hiperlink2Click();
    void BotHiperlinkClick();
    void ncora1Click();
    void BotAncoraClick();
    void Nomedancora1Click();
    void BotNomeClick();
    void EMail1Click();
    void BotEmailClick();
    void BotFTPanonimoClick();
    void BotFTPSenhaClick();

    // Figure and horizontal rule openers (mainwindow/ObjectOpeners.cpp).
    void Imagem1Click();
    void BotFiguraClick();
    void Traohorizontal1Click();

    // Colour dialog openers (mainwindow/ColourOpeners.cpp).
    void BotCoresClick();
    void Maiscores1Click();
    void Cor2Click();
    void BotCorFonteClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One per subsystem, each in that subsystem's folder: binds its controls to its handlers.
    void connectEditCommands();
    void connectFileCommands();
    void connectMarkupCommands();
    void connectLinkCommands();
    void connectObjectCommands();
    void connectColourCommands();

    // The toolbar's New got its answer: the New page dialog's Ok asks nothing more (app/DocumentQuestions.cpp).
    void newPageAgreed();

    void setupMenus();
    void setupToolBar(QWidget *client);
    void setupToolPanel(QWidget *client);

    CommonDialogs &m_dialogs;
    FileChangeQuestions *m_fileQuestions = nullptr;
    FindController *m_find = nullptr;
    FileSearchController *m_fileSearch = nullptr;
    HtmlColouring *m_colouring = nullptr;
    PageCheckController *m_pageCheck = nullptr;
    PageDialogs *m_pageDialogs = nullptr;
    PreferenceActions *m_preferences = nullptr;
    TagAssistance *m_tags = nullptr;
    QAction *m_preview = nullptr; // "&Visualizar no navegador" (F12)
    GoToLine *m_goToLine = nullptr;
    NewWindow *m_newWindow = nullptr;
    // The toolbar's New was allowed to replace the document: holds for the Ok of the New page
    // dialog it opened, until the dialog closes, another command asks or the document changes.
    bool m_newPageAgreed = false;
    QToolBar *m_toolBar = nullptr;
    QStatusBar *m_statusBar = nullptr;
};

extern TFmHTML *FmHTML;
