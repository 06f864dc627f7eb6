/*
 * Fills a context menu with the editing commands, in the order of one table. Each row gives the
 * caption, the memo function to run and a test that is asked once, as the item is added;
 * TMemo::contextMenuEvent builds a new menu for each opening, so the tests see the current state.
 */
#include "mainwindow/MemoMenu.h"

#include "mainwindow/Memo.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

namespace {

struct EditingItem
{
    // The key after the tab is only displayed: no shortcut is set on the action.
    const char *caption; // access key marked with &, the key shown after a tab
    void (editor::TextArea::*run)();
    bool (*enabled)(const TMemo &memo);
    bool separatorAfter;
};

bool hasText(const TMemo &memo) { return memo.length() > 0; }
bool hasSelection(const TMemo &memo) { return memo.hasSelection(); }
bool canUndo(const TMemo &memo) { return memo.canUndo(); }
bool canRedo(const TMemo &memo) { return memo.canRedo(); }
// The memo is unused, but the parameter lets the function fit the table's pointer type.
bool canPaste(const TMemo &)
{
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    return clip && clip->hasText();
}

const EditingItem kEditingItems[] = {
    {"&Desfazer\tCtrl+Z", &editor::TextArea::undo, canUndo, false},
    {"&Refazer\tCtrl+Y", &editor::TextArea::redo, canRedo, true},
    {"Recor&tar\tCtrl+X", &editor::TextArea::cut, hasSelection, false},
    {"&Copiar\tCtrl+C", &editor::TextArea::copy, hasSelection, false},
    {"Co&lar\tCtrl+V", &editor::TextArea::paste, canPaste, false},
    {"&Excluir\tDel", &editor::TextArea::deleteSelection, hasSelection, true},
    {"&Selecionar tudo", &editor::TextArea::selectAll, hasText, false},
};

} // namespace

void addEditingMenu(QMenu &menu, TMemo &memo)
{
    for (const EditingItem &item : kEditingItems) {
        QAction *action = menu.addAction(QString::fromUtf8(item.caption), &memo, item.run);
        action->setEnabled(item.enabled(memo));
        if (item.separatorAfter)
            menu.addSeparator();
    }
}
