#pragma once
// "Área de edição &ampliada" (PrefAreaAmpliada): on, the main window can be resized and maximised,
// never below its designed size, the editing area fills what the toolbar, the tool panel and the
// status bar leave, and the window's size and place are remembered; off, the window is the designed
// fixed one.

#include <QObject>
#include <QRect>
#include <QSize>
#include <QTimer>

class PreferenceActions;
class QMainWindow;
class QWidget;

// The client area below the menu bar as designed (the status bar is below it).
inline constexpr QSize kDesignedClientSize(626, 401);

// Where the client area's parts go.
struct ClientPlaces
{
    QRect toolBar;
    QRect editingArea;
    QRect toolPanel;
};

// The parts' places in a client area of `size`: the designed places at the designed size; larger,
// the toolbar as wide as the area, the tool panel at its right edge, top aligned, and the editing
// area all that is left. Never smaller than the designed places.
[[nodiscard]] ClientPlaces clientPlaces(QSize size);

class EnlargedArea : public QObject
{
    Q_OBJECT

public:
    // `client` holds ToolBar1, Memo1 and GroupBox1 at their designed places; follows the
    // preference from now on, and places the window as remembered when it starts enlarged.
    EnlargedArea(QMainWindow &window, QWidget &client, PreferenceActions &preferences);
    ~EnlargedArea() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(bool enlarged);
    void placeParts();
    void keepPlace();

    QMainWindow &m_window;
    QWidget &m_client;
    PreferenceActions &m_preferences;
    QWidget *const m_toolBar;
    QWidget *const m_editingArea;
    QWidget *const m_toolPanel;
    bool m_enlarged = false;
    // The window manager places a window it maps: only moves and sizes after that are the user's.
    bool m_userPlaces = false;
    QTimer m_placeChanged; // a drag or a resize is written once it rests
};
