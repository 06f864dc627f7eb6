/*
 * Keeps one window for a new HTML page and one for a table, each built on first request and reused
 * afterwards, and adds the menu group that opens them next to the page check.
 */
#include "mainwindow/PageDialogs.h"

#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "mainwindow/PageCheckCommands.h"
#include "dialogs/PaginaHtml5.h"
#include "dialogs/Tabela.h"

#include <QMenu>

PageDialogs::PageDialogs(TFmHTML &window) : QObject(&window), m_window(window) {}

TFmPaginaHtml5 *PageDialogs::html5PageWindow()
{
    if (!m_html5Page)
        m_html5Page = new TFmPaginaHtml5(&m_window, m_window);
    return m_html5Page;
}

TFmTabela *PageDialogs::tableWindow()
{
    if (!m_table)
        m_table = new TFmTabela(&m_window, *m_window.Memo1, *m_window.Memo1);
    return m_table;
}

void addPageMenu(QMenu &menu, PageCheckController &check, PageDialogs &dialogs)
{
    menu.addSeparator();
    QAction *verify = menu.addAction(QStringLiteral("Verificar pá&gina\tF8"), &check, &PageCheckController::check);
    verify->setObjectName(QStringLiteral("MenuVerificarPagina"));
    // The window is asked for inside the lambda, so building the menu creates no dialog; only
    // choosing the item does. Naming `dialogs` as the context object ends the connection if it is
    // destroyed first.
    QAction *page = menu.addAction(QStringLiteral("Nova página HTML&5..."), &dialogs,
                                   [&dialogs] { dialogs.html5PageWindow()->showModeless(); });
    page->setObjectName(QStringLiteral("MenuPaginaHtml5"));
    QAction *table = menu.addAction(QStringLiteral("Inserir ta&bela..."), &dialogs,
                                    [&dialogs] { dialogs.tableWindow()->showModeless(); });
    table->setObjectName(QStringLiteral("MenuInserirTabela"));
}
