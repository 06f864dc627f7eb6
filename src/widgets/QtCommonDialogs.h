#pragma once
// The common dialogs and message boxes as the program shows them, kept so they remember their state.

#include "widgets/CommonDialogs.h"

#include <memory>

class QDialog;
class QFileDialog;
class QFontDialog;
class QWidget;

class QtCommonDialogs : public CommonDialogs
{
public:
    QtCommonDialogs();
    ~QtCommonDialogs() override;

    // The window the modal dialogs belong to; set once the main window exists.
    void setOwner(QWidget *owner) { m_owner = owner; }

    std::optional<QString> openFileName() override;
    std::optional<QString> saveFileName(const QString &current) override;
    std::optional<QString> folderName(const QString &current) override;
    std::optional<QFont> chooseFont() override;
    void showError(const QString &message) override;
    void showMessage(const QString &message) override;
    std::optional<bool> ask(const QString &question) override;
    void showWarning(const QString &message) override;
    std::optional<bool> askOrCancel(const QString &question, bool offerNo) override;
    void showInformation(const QString &message) override;

private:
    // Runs `dialog` modally, then gives the keyboard back to the window and control that had it,
    // also where no window manager does so.
    int runModal(QDialog &dialog);
    void showBox(const QString &name, int icon, const QString &message, bool centredOnScreen);

    QWidget *m_owner = nullptr;
    std::unique_ptr<QFileDialog> m_open;
    std::unique_ptr<QFileDialog> m_save;
    std::unique_ptr<QFileDialog> m_folder;
    std::unique_ptr<QFontDialog> m_font;
};
