#pragma once
// The user's choices the editor offers: the rows of the context menu's "&Preferências", and every
// key of the settings file with the values that make sense for it.

#include "core/SettingsFile.h"

#include <vector>

namespace Preferences {

// One checkable item of the submenu, off unless the user turned it on.
struct Item
{
    const char *objectName; // the main window's QAction, found by this name
    const char *caption;
    const char *key; // in the settings file
};

// The submenu's items in their order. A feature adds its row here when its behaviour is built, and
// follows its action through PreferenceActions::follow.
[[nodiscard]] const std::vector<Item> &items();

// The editing area's zoom in percent (absent: 100), from kLeastZoom to kMostZoom.
constexpr int kLeastZoom = 50;
constexpr int kMostZoom = 400;
inline const QString kZoomKey = QStringLiteral("Editor/Zoom");
// The main window's place and whether it is maximised, while the editing area is enlarged.
inline const QString kWindowPlaceKey = QStringLiteral("Janela/Lugar");
inline const QString kWindowMaximisedKey = QStringLiteral("Janela/Maximizada");

// Every key of the file: the items' flags, the zoom and the window's place.
[[nodiscard]] std::vector<Settings::Key> settingsKeys();

} // namespace Preferences
