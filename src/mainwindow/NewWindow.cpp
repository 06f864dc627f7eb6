/*
 * Starts the program again as a separate process, reached by a window-wide key and by a context
 * menu item that both lead to open(), which reports a failed start in an error box.
 */
#include "mainwindow/NewWindow.h"

#include "mainwindow/MenuShortcuts.h"
#include "mainwindow/OrvelHTML.h"
#include "widgets/CommonDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QProcess>

bool startAnotherInstance()
{
    return QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
}

NewWindow::NewWindow(TFmHTML &window) : QObject(&window), m_window(window)
{
    QAction *action = addWindowKey(window, "AtalhoNovaJanela", QStringLiteral("Nova janela"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    connect(action, &QAction::triggered, this, &NewWindow::open);
}

void NewWindow::open()
{
    if (!m_start())
        m_window.commonDialogs().showError(QStringLiteral("Não foi possível abrir uma nova janela do programa"));
}

void NewWindow::addMenu(QMenu &menu)
{
    // The text after the tab only displays the key; Ctrl+Shift+N itself belongs to the action made
    // in the constructor.
    QAction *item = menu.addAction(QStringLiteral("Nova &janela\tCtrl+Shift+N"), this, &NewWindow::open);
    item->setObjectName(QStringLiteral("MenuNovaJanela"));
}
