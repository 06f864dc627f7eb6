#pragma once
// "Nova &janela" (Ctrl+Shift+N): another instance of the program, with an empty document in a
// window of its own (and a recovery copy of its own).

#include <QObject>
#include <functional>

class QMenu;
class TFmHTML;

// Starts the program's own file again, with no arguments and no shell; false when it cannot.
bool startAnotherInstance();

class NewWindow : public QObject
{
    Q_OBJECT

public:
    // Gives `window` the key AtalhoNovaJanela, acting in every window like the menu's.
    explicit NewWindow(TFmHTML &window);

    // Starts another instance; an error box when it cannot be started.
    void open();
    // What open() runs: startAnotherInstance, unless a test puts another in its place.
    void setStart(std::function<bool()> start) { m_start = std::move(start); }

    // Adds "Nova &janela" to the editing area's context menu, after what is there.
    void addMenu(QMenu &menu);

private:
    TFmHTML &m_window;
    std::function<bool()> m_start = startAnotherInstance;
};
