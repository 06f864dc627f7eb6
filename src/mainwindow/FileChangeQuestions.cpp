#include "mainwindow/FileChangeQuestions.h"

#include "mainwindow/DocumentMessages.h"
#include "document/DocumentSession.h"
#include "document/FileWatch.h"
#include "widgets/CommonDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

QString changedQuestion(const QString &path)
{
    return QStringLiteral("O arquivo %1 foi alterado por outro programa. Deseja abri-lo de novo?").arg(path);
}

QString replaceQuestion(const QString &path)
{
    return QStringLiteral("O arquivo %1 foi alterado por outro programa desde que foi aberto. "
                          "Deseja substituí-lo?")
        .arg(path);
}

QString deletedMessage(const QString &path)
{
    return QStringLiteral("O arquivo %1 foi apagado por outro programa.").arg(path);
}

// Marks a box as open for as long as it lives, so that the activation its closing brings asks
// nothing again.
class Asking
{
public:
    explicit Asking(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Asking() { m_flag = false; }
    Asking(const Asking &) = delete;
    Asking &operator=(const Asking &) = delete;

private:
    bool &m_flag;
};

} // namespace

FileChangeQuestions::FileChangeQuestions(QWidget &window, DocumentSession &session, CommonDialogs &dialogs)
    : QObject(&window), m_window(window), m_session(session), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FileChangeQuestions"));
    window.installEventFilter(this);
    // While the window is active the change is noticed at once; otherwise on its next activation.
    connect(&session.fileWatch(), &FileWatch::noticed, this, [this] {
        if (m_window.isActiveWindow())
            QTimer::singleShot(0, this, &FileChangeQuestions::check);
    });
}

bool FileChangeQuestions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &FileChangeQuestions::check);
    return QObject::eventFilter(watched, event);
}

void FileChangeQuestions::check()
{
    // Another modal box first; closing it activates the window again, and the check comes then.
    if (m_asking || QApplication::activeModalWidget())
        return;
    const FileWatch::Change change = m_session.fileWatch().takeChange();
    if (change == FileWatch::Change::None)
        return;
    const Asking asking(m_asking);
    if (change == FileWatch::Change::Deleted) {
        m_dialogs.showInformation(deletedMessage(m_session.fileName()));
        return;
    }
    if (m_dialogs.ask(changedQuestion(m_session.fileName())) == true)
        showOutcome(m_dialogs, m_session.reload());
    else
        m_session.fileWatch().keepOurs();
}

bool FileChangeQuestions::agreeToReplace()
{
    const Asking asking(m_asking);
    return m_dialogs.ask(replaceQuestion(m_session.fileName())) == true;
}
