#pragma once
// What the test programs share: a scripted stand-in for the modal dialogs, the editor started once
// per test program, and helpers that act through the real controls.

#include "widgets/CommonDialogs.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "mainwindow/Startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>

// Answers the modal dialogs from queues that a test fills; an empty queue answers "cancel".
class ScriptedDialogs : public CommonDialogs
{
public:
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    QStringList folderPrompts; // the folder each folder dialog opened on
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<std::optional<bool>> askAnswers; // true for "&Sim", nothing for Esc; empty: "&Não"
    QStringList questions;
    QStringList savePrompts; // the name each save dialog was offered
    int openCalls = 0;
    int fontCalls = 0;
    QStringList errors;      // as passed to showError (before the full stop is added)
    QStringList messages;
    QStringList warnings;
    QStringList informations;
    QList<bool> noOffered; // for each askOrCancel: whether "&Não" was offered
    std::function<void()> onAsk; // runs while a question box would be open

    std::optional<QString> openFileName() override
    {
        ++openCalls;
        return next(openAnswers);
    }
    std::optional<QString> saveFileName(const QString &current) override
    {
        savePrompts << current;
        return next(saveAnswers);
    }
    std::optional<QString> folderName(const QString &current) override
    {
        folderPrompts << current;
        return next(folderAnswers);
    }
    std::optional<QFont> chooseFont() override
    {
        ++fontCalls;
        return next(fontAnswers);
    }
    void showError(const QString &message) override { errors << message; }
    void showMessage(const QString &message) override { messages << message; }
    std::optional<bool> ask(const QString &question) override
    {
        questions << question;
        if (onAsk)
            onAsk();
        if (askAnswers.empty())
            return false;
        const std::optional<bool> answer = askAnswers.front();
        askAnswers.pop_front();
        return answer;
    }
    void showWarning(const QString &message) override { warnings << message; }
    // Answered from askAnswers too; "&Não" where it is not offered is taken as "&Cancelar".
    std::optional<bool> askOrCancel(const QString &question, bool offerNo) override
    {
        noOffered << offerNo;
        const std::optional<bool> answer = ask(question);
        return answer == false && !offerNo ? std::nullopt : answer;
    }
    void showInformation(const QString &message) override { informations << message; }

    void reset() { *this = ScriptedDialogs(); }

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>> &queue)
    {
        std::optional<T> answer;
        if (!queue.empty()) {
            answer.swap(queue.front());
            queue.pop_front();
        }
        return answer;
    }
};

// A settings folder of the test program's own, empty when it starts (XDG_CONFIG_HOME names it from
// its construction on): no choice of the user's is read, none is written where the user keeps them.
struct OwnSettingsFolder
{
    QTemporaryDir dir;
    OwnSettingsFolder() { qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit()); }
    [[nodiscard]] QString settingsFile() const { return dir.filePath(QStringLiteral("orvelhtml/orvelhtml.conf")); }
};

// Starts the editor's windows once for a test program and ends them with it.
struct EditorFixture
{
    ScriptedDialogs dialogs;

    // The program makes each dialog when it is first opened; the tests, which look at the
    // dialogs by name, have them all from the start unless `everyWindow` says otherwise.
    void start(bool everyWindow = true)
    {
        setUpApplication(*qApp);
        createWindows(dialogs);
        if (everyWindow)
            makeEveryWindow();
        FmHTML->show();
    }
    void stop() { destroyWindows(); }
};

inline TMemo *memo() { return FmHTML->Memo1; }

// The main window and every dialog it holds, as made so far.
inline QList<QWidget *> programWindows()
{
    QList<QWidget *> windows{FmHTML};
    for (QDialog *dialog : FmHTML->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly))
        windows << dialog;
    return windows;
}

// Puts `text` (CR LF breaks) into the editing area, a page written with CR LF whatever the page
// before had, and selects [anchor, position).
inline void setDocument(const QString &text, int anchor = -1, int position = -1)
{
    memo()->setLineBreaks(LineBreaks::Style::CrLf);
    memo()->ClearLines();
    memo()->ReplaceSelection(text);
    if (anchor >= 0)
        memo()->select(anchor, position < 0 ? anchor : position);
}

// Runs exactly what the user's click on a menu item or button runs; fails when it is missing or
// disabled.
inline bool activateControl(const QString &name)
{
    if (QAction *action = FmHTML->menuItem(name)) {
        if (!action->isEnabled())
            return false;
        action->trigger();
        return true;
    }
    if (QAbstractButton *button = FmHTML->button(name)) {
        if (!button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    return false;
}

#define ACTIVATE(name) QVERIFY2(activateControl(QStringLiteral(name)), "control missing or disabled: " name)
