#pragma once
// The user's choices in the main window: one checkable action per row of Preferences::items(),
// owned by the window and named after its row, the context menu's submenu "&Preferências" that
// shows them, and the settings file behind them, written whenever the user changes a choice.

#include "core/SettingsFile.h"

#include <QObject>
#include <QString>
#include <functional>

class CommonDialogs;
class QAction;
class QMenu;
class QWidget;

class PreferenceActions : public QObject
{
    Q_OBJECT

public:
    // Reads the file at `path` and makes the actions, checked as the file says; a damaged file is
    // told of once the event loop runs. `window` owns the actions and this object.
    PreferenceActions(QWidget &window, CommonDialogs &dialogs, const QString &path);

    // Runs `apply` with the preference's state now and again whenever the user changes it; the
    // way a feature follows its row.
    void follow(const char *objectName, const std::function<void(bool)> &apply);
    [[nodiscard]] bool isOn(const char *objectName) const;

    // The file's other values, read at start.
    [[nodiscard]] const SettingsFile &file() const { return m_file; }
    // Keeps a value the user changed; a file that cannot be written is told of once a run, and
    // the value holds until the program ends all the same.
    void keepNumber(const QString &key, int value);
    void keepFlag(const QString &key, bool value);
    void keepPlace(const QString &key, const QRect &value);

    // Adds "&Preferências" (MenuPreferencias) with every preference, after a separator.
    void addMenu(QMenu &menu) const;

private:
    [[nodiscard]] QAction *action(const char *objectName) const;
    void told(SettingsFile::Writing writing);

    QWidget &m_window;
    CommonDialogs &m_dialogs;
    SettingsFile m_file;
};
