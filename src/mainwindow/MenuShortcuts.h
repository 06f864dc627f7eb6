#pragma once
// Lets the main menu's shortcut keys act in every window of the program, also where a line edit or
// the editing area would claim the key for itself (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+A, Ctrl+K, ...).

#include <QObject>

class QAction;
class QKeySequence;
class QString;
class QWidget;

// A command of `window` on `key`, named `name`, that acts in every window of the program as the
// main menu's keys do; it is in no menu of its own.
QAction *addWindowKey(QWidget &window, const char *name, const QString &caption, const QKeySequence &key);

class MenuShortcuts : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application for as long as it lives; `window` holds the menu's actions.
    explicit MenuShortcuts(QWidget *window);
    ~MenuShortcuts() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *const m_window; // owns the menu's actions
};
