#include "document/FileWatch.h"

#include "widgets/CommonDialogs.h"
#include "document/DocumentRecovery.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "document/DocumentText.h"
#include "core/DocumentFile.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <sys/stat.h>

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

bool operator==(const FileWatch::Identity &a, const FileWatch::Identity &b)
{
    return a.size == b.size && a.modifiedNs == b.modifiedNs && a.changedNs == b.changedNs
        && a.inode == b.inode && a.device == b.device;
}

std::optional<FileWatch::Identity> FileWatch::identityOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return Identity{qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                    qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec, quint64(info.st_ino),
                    quint64(info.st_dev)};
}

FileWatch::FileWatch(TFmHTML &window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("FileWatch"));
    window.installEventFilter(this);
    // While the window is active the change is noticed at once; otherwise on its next activation.
    auto noticed = [this] {
        if (m_window.isActiveWindow())
            QTimer::singleShot(0, this, &FileWatch::check);
    };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, noticed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, noticed);
}

bool FileWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &FileWatch::check);
    return QObject::eventFilter(watched, event);
}

void FileWatch::documentStoredAt(const QString &path)
{
    m_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    m_stored = identityOf(m_path);
    m_seen = m_stored;
    m_keptOurs = false;
    watch();
}

bool FileWatch::watching() const
{
    // New, a recovered copy or Save As elsewhere leave the document with another name.
    return !m_path.isEmpty() && !m_window.DocumentFileName.isEmpty()
        && QFileInfo(m_window.DocumentFileName).absoluteFilePath() == m_path;
}

void FileWatch::watch()
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    if (m_path.isEmpty())
        return;
    // A file replaced by a rename is a new file: the folder's watch sees it come.
    if (QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
}

void FileWatch::check()
{
    // Another modal box first; closing it activates the window again, and the check comes then.
    if (m_asking || !watching() || QApplication::activeModalWidget())
        return;
    const std::optional<Identity> now = identityOf(m_path);
    if (now == m_seen)
        return;
    const Asking asking(m_asking);
    m_seen = now;
    watch();
    if (!now) {
        m_window.commonDialogs().showInformation(deletedMessage(m_window.DocumentFileName));
        return;
    }
    if (m_window.commonDialogs().ask(changedQuestion(m_window.DocumentFileName)) == true)
        reload();
    else
        m_keptOurs = true;
}

bool FileWatch::mayOverwrite(const QString &path)
{
    if (m_path.isEmpty() || QFileInfo(path).absoluteFilePath() != m_path || !watching())
        return true;
    const std::optional<Identity> now = identityOf(m_path);
    // A file that is gone is written again; one we have seen change only with the user's word.
    if (!now || (now == m_stored && !m_keptOurs))
        return true;
    const Asking asking(m_asking);
    m_seen = now;
    return m_window.commonDialogs().ask(replaceQuestion(m_window.DocumentFileName)) == true;
}

void FileWatch::reload()
{
    DocumentText::Loaded loaded = DocumentText::read(m_path);
    const DocumentFile::TextReadResult &file = loaded.file;
    if (file.status == DocumentFile::ReadStatus::CannotOpen) {
        m_window.commonDialogs().showError(QStringLiteral("Cannot open file ") + m_window.DocumentFileName);
        m_keptOurs = true;
        return;
    }
    if (file.status == DocumentFile::ReadStatus::TooLarge) {
        m_window.commonDialogs().showError(QStringLiteral("Text exceeds memo capacity"));
        m_keptOurs = true;
        return;
    }
    if (file.status == DocumentFile::ReadStatus::OutOfMemory) {
        m_window.commonDialogs().showError(DocumentFile::kOutOfMemoryMessage);
        m_keptOurs = true;
        return;
    }
    TMemo *const memo = m_window.Memo1;
    const int caret = memo->caretPosition();
    // The file may now be in another encoding: its text comes in whole, whatever the old gate held.
    memo->setEncoding(file.encoding);
    {
        // One undo step brings back the text as it was before the reload.
        const MemoCommand command(memo);
        memo->ClearLines();
        memo->ReplaceSelection(loaded.store.text());
    }
    memo->select(qMin(caret, int(memo->length())), qMin(caret, int(memo->length())));
    m_window.recovery().documentStored();
    documentStoredAt(m_path);
}
