#include "mainwindow/EncodingMenu.h"
#include "mainwindow/LineBreakControls.h"
#include "mainwindow/OrvelHTML.h"

#include "mainwindow/CaretPosition.h"
#include "mainwindow/EditingPreferences.h"
#include "mainwindow/EditorFont.h"
#include "mainwindow/EnlargedArea.h"
#include "mainwindow/FileChangeQuestions.h"
#include "mainwindow/FileNameLabel.h"
#include "mainwindow/FileSearchCommands.h"
#include "mainwindow/GoToLine.h"
#include "mainwindow/FindCommands.h"
#include "mainwindow/HtmlColouring.h"
#include "mainwindow/Memo.h"
#include "mainwindow/MemoArea.h"
#include "mainwindow/MenuShortcuts.h"
#include "mainwindow/PageCheckCommands.h"
#include "mainwindow/NewWindow.h"
#include "mainwindow/PageDialogs.h"
#include "mainwindow/PreferenceActions.h"
#include "mainwindow/Preview.h"
#include "mainwindow/SpellingMenu.h"
#include "mainwindow/TagAssistance.h"
#include "document/DocumentRecovery.h"
#include "document/DocumentSession.h"
#include "core/SettingsFile.h"
#include "widgets/CommonDialogs.h"
#include "widgets/SvgPicture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QStatusBar>

TFmHTML *FmHTML = nullptr;

TFmHTML::TFmHTML(CommonDialogs &dialogs)
    : QMainWindow(nullptr), Memo1(new TMemo), m_documentArea(std::make_unique<MemoArea>(*Memo1)),
      m_session(new DocumentSession(*m_documentArea, Recovery::defaultFolder(), this)),
      DocumentFileName(m_session->fileName()), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FmHTML"));
    setWindowTitle(QStringLiteral("Orvel HTML 2.5"));
    setWindowIcon(svgPicture(QStringLiteral(":/icons/orvelhtml.svg")));

    // The client area below the menu bar: 626 x 420, of which the status bar takes the last 19.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(kDesignedClientSize);
    setCentralWidget(client);
    setupToolBar(client);
    Memo1->setParent(client);
    Memo1->setGeometry(0, 32, 521, 369);
    // A screen reader announces the editing area by this name.
    Memo1->setAccessibleName(QStringLiteral("Documento"));
    setupToolPanel(client);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setFixedHeight(19);
    m_statusBar->setSizeGripEnabled(false);
    setStatusBar(m_statusBar);
    addFileNameLabel(*m_statusBar, *m_session, *Memo1);
    addCaretPosition(*m_statusBar, *Memo1);
    setupMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    new MenuShortcuts(this);
    // Before every feature that follows a preference.
    m_preferences = new PreferenceActions(*this, m_dialogs, Settings::defaultPath());
    setupEditorFont(*Memo1, *m_preferences);
    new EnlargedArea(*this, *client, *m_preferences);
    followEditingPreferences(*Memo1, *m_preferences);

    connectEditCommands();
    connectFileCommands();
    connectMarkupCommands();
    connectLinkCommands();
    connectObjectCommands();
    connectColourCommands();
    m_colouring = new HtmlColouring(*Memo1);
    m_tags = new TagAssistance(*Memo1);
    m_preferences->follow("PrefFecharTags", [this](bool on) { m_tags->setClosesTags(on); });
    m_find = new FindController(*this);
    installFindKeys(*this, *m_find);
    m_fileSearch = new FileSearchController(*this);
    installFileSearchKey(*this, *m_fileSearch);
    connect(Memo1, &TMemo::textChanged, m_session, &DocumentSession::documentChanged);
    connect(&m_session->recovery(), &DocumentRecovery::copyFailed, this,
            [this](const QString &message) { m_dialogs.showWarning(message); });
    m_fileQuestions = new FileChangeQuestions(*this, *m_session, m_dialogs);
    m_preview = setupPreview(*this);
    m_goToLine = new GoToLine(*this);
    m_newWindow = new NewWindow(*this);
    setupEncodingControls(*this);
    setupLineBreakControls(*this);
    m_pageCheck = new PageCheckController(*this);
    m_pageDialogs = new PageDialogs(*this);
    SpellingChecker *spelling = setupSpelling(*Memo1, *m_preferences, m_dialogs);
    Memo1->setMenuLead([spelling](QMenu &menu, qsizetype pos) { addSpellingMenu(menu, *spelling, pos); });
    Memo1->setMenuExtension([this](QMenu &menu) {
        addFindAndColourMenu(menu, *m_find, *m_colouring);
        addFileSearchMenu(menu, *m_fileSearch);
        m_goToLine->addMenu(menu);
        addEncodingMenu(menu, *this);
        addLineBreakMenu(menu, *this);
        addPageMenu(menu, *m_pageCheck, *m_pageDialogs);
        addPreviewMenu(menu, *m_preview);
        m_newWindow->addMenu(menu);
        m_preferences->addMenu(menu);
    });
    Memo1->setFocus();
}

TFmHTML::~TFmHTML() = default;

DocumentRecovery &TFmHTML::recovery() const
{
    return m_session->recovery();
}

QAction *TFmHTML::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

QAbstractButton *TFmHTML::button(const QString &name) const
{
    return findChild<QAbstractButton *>(name);
}

void TFmHTML::bind(const char *control, void (TFmHTML::*handler)())
{
    bind(QString::fromLatin1(control), [this, handler] { (this->*handler)(); });
}

void TFmHTML::bind(const QString &control, const std::function<void()> &handler)
{
    if (QAction *action = menuItem(control)) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, handler);
    } else if (QAbstractButton *speedButton = button(control)) {
        speedButton->setEnabled(true);
        connect(speedButton, &QAbstractButton::clicked, this, handler);
    } else {
        qFatal("No menu item or button named %s", qPrintable(control));
    }
}

void TFmHTML::replaceWithNewPage(const QStringList &lines)
{
    m_session->forgetFileName();
    // The old document comes back with one undo, in its own encoding and line breaks.
    MemoCommand command(Memo1);
    Memo1->ClearLines();
    // A new page is Windows-1252, CR LF, from its first line on: each line is let in through its gate.
    if (auto change = Memo1->formatChange(TextEncoding::Encoding::Windows1252, LineBreaks::Style::CrLf))
        Memo1->document().recordCompanion(std::move(change), 0, 0);
    for (const QString &line : lines)
        Memo1->AppendLine(line);
}

void TFmHTML::replaceWithPage(const QStringList &lines, TextEncoding::Encoding encoding, int caretLine,
                              int caretColumn)
{
    m_session->forgetFileName();
    const QString breakText = QStringLiteral("\r\n");
    QString text;
    qsizetype caret = 0;
    for (int line = 0; line < lines.size(); ++line) {
        // What the page's encoding cannot hold comes in as references, as anywhere else.
        const QString admitted = TextEncoding::admit(encoding, lines.at(line));
        if (line == caretLine)
            caret = text.size() + qMin<qsizetype>(caretColumn, admitted.size());
        text += admitted + breakText;
    }
    // One undo step that brings back the text, its encoding and its breaks together.
    Memo1->replaceWhole(editor::TextStore::fromText(text), caret,
                        Memo1->formatChange(encoding, LineBreaks::Style::CrLf));
    Memo1->ensureCaretVisible();
}

bool TFmHTML::saveChanges()
{
    // The toolbar's Save, as a click on it runs; a cancelled save dialog is no failure.
    return saveDocument(false) != Saved::Failed;
}

void TFmHTML::closeDiscardingChanges()
{
    m_session->discardChanges(); // the user chose to lose the changes
    close();                     // ends the program, nothing saved
}

void TFmHTML::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program at once, open dialogs included; the unsaved
    // document stays in its recovery copy.
    m_session->recovery().flush();
    QMainWindow::closeEvent(event);
    qApp->quit();
}
