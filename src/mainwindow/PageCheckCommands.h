#pragma once
// "Verificar página" (F8): the document as it is now checked by HTML Tidy off the window's thread,
// its problems shown in the Problemas window, Enter on one taking the caret there.

#include "core/PageCheck.h"

#include <QObject>
#include <QTimer>
#include <memory>

class BackgroundWork;
class QAction;
class TFmHTML;
class TFmProblemas;
class TMemo;

class PageCheckController : public QObject
{
    Q_OBJECT

public:
    explicit PageCheckController(TFmHTML &window);
    ~PageCheckController() override;

    // Opens the Problemas window and checks the document's text as it stands; a check already
    // running is stopped and the new one follows it.
    void check();
    // Stops the running check (Esc); its window says so.
    void stop();
    [[nodiscard]] bool isChecking() const { return m_work != nullptr; }

    // Puts the caret at the problem's place and shows it.
    void goTo(const PageCheck::Problem &problem);

    // The window, made the first time it is asked for.
    [[nodiscard]] TFmProblemas *window();
protected:
    // Esc in the editing area stops a running check.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Run; // what the thread and the window share

    void start();
    void finished();
    void showProgress();

    TFmHTML &m_window;
    TMemo &m_memo;
    QAction *const m_action;
    TFmProblemas *m_dialog = nullptr;
    std::shared_ptr<Run> m_run;
    std::unique_ptr<BackgroundWork> m_work;
    QTimer m_progressTimer;
    bool m_checkAgain = false;
};
