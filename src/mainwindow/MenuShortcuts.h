#pragma once
// Lets the main menu's shortcut keys act in every window of the program, also where a line edit or
// the editing area would claim the key for itself (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+A, Ctrl+K, ...).

#include <QObject>

class QWidget;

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
