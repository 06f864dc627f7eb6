#pragma once
// The modal common dialogs and message boxes, behind one interface so that tests can answer them.

#include <QFont>
#include <QString>
#include <optional>

class CommonDialogs
{
public:
    virtual ~CommonDialogs() = default;

    // The file to open, or nothing when the user cancels.
    virtual std::optional<QString> openFileName() = 0;
    // The file to save to, offered with `current` filled in; nothing when the user cancels.
    virtual std::optional<QString> saveFileName(const QString &current) = 0;
    // A folder, the dialog opened on `current`; nothing when the user cancels.
    virtual std::optional<QString> folderName(const QString &current) = 0;
    // A font with a point size from 1 to 7, starting on the last confirmed one; nothing on cancel.
    virtual std::optional<QFont> chooseFont() = 0;
    // The application's error box (title "Orvelara HTML", error icon); adds the full stop itself.
    virtual void showError(const QString &message) = 0;
    // A plain message box titled "Orvelara HTML", no icon, one OK button.
    virtual void showMessage(const QString &message) = 0;
    // A question box titled "Orvelara HTML" with "&Sim" (the default) and "&Não": true for "&Sim",
    // false for "&Não", nothing when the user dismisses the box (Esc or its close box).
    virtual std::optional<bool> ask(const QString &question) = 0;
    // A question box titled "Orvelara HTML" with "&Sim" (the default), "&Não" when `offerNo` is set,
    // and "&Cancelar": true for "&Sim", false for "&Não", nothing for "&Cancelar", Esc or the close box.
    virtual std::optional<bool> askOrCancel(const QString &question, bool offerNo) = 0;
    // A message box titled "Orvelara HTML" with the warning icon and one OK button; the text as given.
    virtual void showWarning(const QString &message) = 0;
    // A message box titled "Orvelara HTML" with the information icon and one OK button.
    virtual void showInformation(const QString &message) = 0;
};
