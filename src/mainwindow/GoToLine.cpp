/*
 * Moves the caret to a line chosen by number. The text store counts lines from 0 and the window
 * from 1, so open adds one to the caret's line and goTo takes one off the number it gets back.
 */
#include "mainwindow/GoToLine.h"

#include "dialogs/IrParaLinha.h"
#include "mainwindow/Memo.h"
#include "mainwindow/MenuShortcuts.h"
#include "mainwindow/OrvelHTML.h"

#include <QAction>
#include <QMenu>
#include <climits>

GoToLine::GoToLine(TFmHTML &window) : QObject(&window), m_window(window)
{
    QAction *action = addWindowKey(window, "AtalhoIrParaLinha", QStringLiteral("Ir para a linha"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    connect(action, &QAction::triggered, this, &GoToLine::open);
}

TFmIrParaLinha *GoToLine::dialog()
{
    if (!m_dialog) {
        m_dialog = new TFmIrParaLinha(&m_window);
        connect(m_dialog, &TFmIrParaLinha::goRequested, this, &GoToLine::goTo);
    }
    return m_dialog;
}

void GoToLine::open()
{
    const editor::TextStore &store = m_window.Memo1->store();
    const qsizetype lines = store.lineCount();
    const qsizetype caretLine = store.lineOf(m_window.Memo1->caret()) + 1;
    // The store counts in qsizetype and the window takes int, so larger numbers are held at
    // INT_MAX instead of overflowing.
    dialog()->showForLines(int(qMin<qsizetype>(lines, INT_MAX)), int(qMin<qsizetype>(caretLine, INT_MAX)));
}

void GoToLine::goTo(int line)
{
    TMemo &memo = *m_window.Memo1;
    // A number past the end goes to the last line: 500 in a document of 120 lines gives index 119.
    // `line` must be at least 1.
    const qsizetype start = memo.store().lineStart(qMin<qsizetype>(line, memo.store().lineCount()) - 1);
    memo.setSelection(start, start);
    memo.ensureCaretVisible();
    memo.setFocus();
}

void GoToLine::addMenu(QMenu &menu)
{
    auto *item = new QAction(QStringLiteral("&Ir para a linha...\tCtrl+Shift+G"), &menu);
    item->setObjectName(QStringLiteral("MenuIrParaLinha"));
    connect(item, &QAction::triggered, this, &GoToLine::open);
    // In the find group, before the colouring's switch.
    QAction *colouring = menu.findChild<QAction *>(QStringLiteral("MenuRealceSintaxe"));
    // Comes before the colouring's item only if addFindAndColourMenu has already run. findChild
    // also looks inside submenus, hence the check that the item is in this menu; with a null
    // pointer insertAction adds at the end.
    menu.insertAction(colouring && menu.actions().contains(colouring) ? colouring : nullptr, item);
}
