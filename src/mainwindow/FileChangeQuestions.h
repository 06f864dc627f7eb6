#pragma once
// The main window's questions about the document's file changed by another program: asked when
// the window is next activated, and before Save replaces that program's version.

#include <QObject>

class CommonDialogs;
class DocumentSession;
class QWidget;

class FileChangeQuestions : public QObject
{
    Q_OBJECT

public:
    FileChangeQuestions(QWidget &window, DocumentSession &session, CommonDialogs &dialogs);

    // Asks about a change of the file since the version last answered about, if there is one.
    void check();
    // Asked by Save before it replaces another program's version of the file.
    [[nodiscard]] bool agreeToReplace();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    DocumentSession &m_session;
    CommonDialogs &m_dialogs;
    bool m_asking = false; // a box of ours is open
};
