#pragma once
// "&Ir para a linha..." (Ctrl+Shift+G): the window FmIrParaLinha, made at its first use, puts the
// caret at the start of the line chosen and brings it into view.

#include <QObject>

class QAction;
class QMenu;
class TFmHTML;
class TFmIrParaLinha;

class GoToLine : public QObject
{
    Q_OBJECT

public:
    // Gives `window` the key AtalhoIrParaLinha, acting in every window like the menu's.
    explicit GoToLine(TFmHTML &window);

    // Opens FmIrParaLinha on the caret's line.
    void open();
    // The window, made now if it was not yet.
    TFmIrParaLinha *dialog();

    // Adds the command to the editing area's context menu, before the colouring's item.
    void addMenu(QMenu &menu);

private:
    void goTo(int line);

    TFmHTML &m_window;
    TFmIrParaLinha *m_dialog = nullptr;
};
