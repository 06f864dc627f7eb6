#include "mainwindow/MenuShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

QAction *addWindowKey(QWidget &window, const char *name, const QString &caption, const QKeySequence &key)
{
    auto *action = new QAction(caption, &window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::ApplicationShortcut);
    window.addAction(action);
    return action;
}

MenuShortcuts::MenuShortcuts(QWidget *window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

MenuShortcuts::~MenuShortcuts()
{
    qApp->removeEventFilter(this);
}

bool MenuShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    // A modal common dialog keeps its keys: the menu does not act while one is open.
    if (QApplication::activeModalWidget())
        return false;

    auto *key = static_cast<QKeyEvent *>(event);
    if (!(key->modifiers() & Qt::ControlModifier))
        return false;
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier,
                                               Qt::Key(key->key())));
    const auto actions = m_window->findChildren<QAction *>();
    for (const QAction *action : actions) {
        if (action->isEnabled() && !action->shortcut().isEmpty()
            && action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
            // Left unaccepted, the override lets the key go to the menu's shortcut, not the widget.
            event->ignore();
            return true;
        }
    }
    return false;
}
