#pragma once
// "Nova página HTML5..." and "Inserir tabela...": their windows, made the first time they are
// asked for, and the context menu's group of page commands with the page check.

#include <QObject>

class PageCheckController;
class QMenu;
class TFmHTML;
class TFmPaginaHtml5;
class TFmTabela;

class PageDialogs : public QObject
{
    Q_OBJECT

public:
    explicit PageDialogs(TFmHTML &window);

    [[nodiscard]] TFmPaginaHtml5 *html5PageWindow();
    [[nodiscard]] TFmTabela *tableWindow();

private:
    TFmHTML &m_window;
    TFmPaginaHtml5 *m_html5Page = nullptr;
    TFmTabela *m_table = nullptr;
};

// Adds "Verificar pá&gina", "Nova página HTML&5..." and "Inserir ta&bela..." to the editing area's
// context menu.
void addPageMenu(QMenu &menu, PageCheckController &check, PageDialogs &dialogs);
