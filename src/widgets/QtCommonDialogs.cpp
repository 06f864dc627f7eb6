#include "widgets/QtCommonDialogs.h"

#include "widgets/FileDialogFormats.h"
#include "core/ErrorText.h"
#include "widgets/SizeLimitedFontDialog.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QKeyEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace {

const QString kHtmlFilter = QStringLiteral("Documento HTML (*.html *.htm)");
const QString kTextFilter = QStringLiteral("Documento de Texto (*.txt)");
// "*", not "*.*": on this system a file name need not have a dot.
const QString kAnyFilter = QStringLiteral("Qualquer arquivo (*)");
const QString kDefaultSuffix = QStringLiteral("html");
// Room the window system's frame takes beside a caption: icon, close box and margins.
constexpr int kCaptionButtonsWidth = 120;

// Enter in the name field accepts the name typed there, even while the dialog's "Abrir" or
// "Salvar" has not yet caught up with the typing (it waits for the folder to be read). What the
// inline completion shows after the typed name is taken only when the typed name itself names no
// file.
class EnterAcceptsTypedName : public QObject
{
public:
    explicit EnterAcceptsTypedName(QFileDialog *dialog) : QObject(dialog), m_dialog(dialog) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto *field = static_cast<QLineEdit *>(watched);
        QString name = field->text();
        const int completed = field->selectionStart();
        if (field->hasSelectedText() && completed + field->selectedText().size() == name.size()) {
            const QString typed = name.left(completed);
            if (QFileInfo::exists(QDir(m_dialog->directory()).filePath(typed)))
                name = typed;
        }
        if (name.trimmed().isEmpty())
            return false;
        // Typing a path fast leaves the folders passed on the way selected in the dialog's views,
        // and those would be taken before the name: only the name counts.
        for (QAbstractItemView *view : m_dialog->findChildren<QAbstractItemView *>()) {
            if (view->selectionModel())
                view->selectionModel()->clearSelection();
        }
        {
            // Unheard by the dialog, which would select in its views what matches the name.
            const QSignalBlocker quiet(field);
            field->setText(name);
        }
        // A folder's name opens that folder and leaves the dialog open.
        QMetaObject::invokeMethod(m_dialog, "accept", Qt::DirectConnection);
        return true;
    }

private:
    QFileDialog *const m_dialog;
};

std::unique_ptr<QFileDialog> makeFileDialog(const QString &name, QFileDialog::AcceptMode mode,
                                            const QStringList &filters)
{
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode);
    dialog->setNameFilters(filters);
    // The name field completes inline: its list popup kept the keyboard for itself after the dialog
    // closed, where no window manager hands the focus on, and every key went nowhere.
    for (QCompleter *completer : dialog->findChildren<QCompleter *>())
        completer->setCompletionMode(QCompleter::InlineCompletion);
    if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        field->installEventFilter(new EnterAcceptsTypedName(dialog.get()));
    useLocaleFileColumns(*dialog);
    return dialog;
}

// A name typed without an extension means the .html file, unless a file of that very name exists.
QString completeOpenName(const QString &chosen)
{
    const QFileInfo info(chosen);
    if (info.exists() || info.fileName().contains(QLatin1Char('.')))
        return chosen;
    return chosen + QLatin1Char('.') + kDefaultSuffix;
}

// Marks a window so that where its focus is, is drawn from the start, not only after a Tab.
class FocusShownFromTheStart : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

} // namespace

QtCommonDialogs::QtCommonDialogs() = default;
QtCommonDialogs::~QtCommonDialogs() = default;

std::optional<QString> QtCommonDialogs::openFileName()
{
    if (!m_open) {
        m_open = makeFileDialog(QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen, {kHtmlFilter, kTextFilter, kAnyFilter});
        // The dialog does not insist that the file exists: the open command reports a missing one.
        m_open->setFileMode(QFileDialog::AnyFile);
        // No default suffix on the dialog itself: it would add ".html" even to an existing file
        // picked under "Qualquer arquivo" (a "README" would open as "README.html").
    }
    if (runModal(*m_open) != QDialog::Accepted || m_open->selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = completeOpenName(m_open->selectedFiles().constFirst());
    m_open->selectFile(chosen);
    return chosen;
}

std::optional<QString> QtCommonDialogs::saveFileName(const QString &current)
{
    if (!m_save) {
        m_save = makeFileDialog(QStringLiteral("SaveDialog1"), QFileDialog::AcceptSave, {kHtmlFilter, kTextFilter});
        m_save->setOption(QFileDialog::DontConfirmOverwrite);
        m_save->setDefaultSuffix(kDefaultSuffix);
    }
    if (current.isEmpty()) {
        // selectFile("") leaves the last name in the field, and a document without a file
        // would then be offered the old document's name: empty the field itself.
        if (auto *nameField = m_save->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            nameField->clear();
    } else {
        m_save->selectFile(current);
    }
    if (runModal(*m_save) != QDialog::Accepted || m_save->selectedFiles().isEmpty())
        return std::nullopt;
    return m_save->selectedFiles().constFirst();
}

std::optional<QString> QtCommonDialogs::folderName(const QString &current)
{
    if (!m_folder) {
        m_folder = makeFileDialog(QStringLiteral("FolderDialog1"), QFileDialog::AcceptOpen, {});
        m_folder->setFileMode(QFileDialog::Directory);
        m_folder->setOption(QFileDialog::ShowDirsOnly);
    }
    if (!current.isEmpty())
        m_folder->setDirectory(current);
    if (runModal(*m_folder) != QDialog::Accepted || m_folder->selectedFiles().isEmpty())
        return std::nullopt;
    return m_folder->selectedFiles().constFirst();
}

std::optional<QFont> QtCommonDialogs::chooseFont()
{
    // One dialog for the program's lifetime: it offers the last confirmed font again.
    if (!m_font) {
        m_font = std::make_unique<SizeLimitedFontDialog>();
        m_font->setObjectName(QStringLiteral("FontDialog1"));
    }
    if (runModal(*m_font) != QDialog::Accepted)
        return std::nullopt;
    return m_font->selectedFont();
}

void QtCommonDialogs::showError(const QString &message)
{
    showBox(QStringLiteral("ErrorBox"), QMessageBox::Critical, withFullStop(message), false);
}

void QtCommonDialogs::showMessage(const QString &message)
{
    showBox(QStringLiteral("MessageBox"), QMessageBox::NoIcon, message, true);
}

void QtCommonDialogs::showWarning(const QString &message)
{
    showBox(QStringLiteral("WarningBox"), QMessageBox::Warning, message, false);
}

void QtCommonDialogs::showInformation(const QString &message)
{
    showBox(QStringLiteral("InformationBox"), QMessageBox::Information, message, false);
}

void QtCommonDialogs::showBox(const QString &name, int icon, const QString &message, bool centredOnScreen)
{
    QMessageBox box(QMessageBox::Icon(icon), QApplication::applicationName(), message, QMessageBox::Ok,
                    m_owner);
    box.setObjectName(name);
    // A short message would make the box narrower than its own caption, which the frame then cuts.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int captionWidth = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                                     .horizontalAdvance(box.windowTitle());
        grid->addItem(new QSpacerItem(captionWidth + kCaptionButtonsWidth, 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.adjustSize();
    if (centredOnScreen) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            box.move(screen->availableGeometry().center() - box.rect().center());
    }
    runModal(box);
}

int QtCommonDialogs::runModal(QDialog &dialog)
{
    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<QWidget> window = focus ? focus->window() : QApplication::activeWindow();
    // A dialog that follows another at once (a question, then the file dialog) finds no window
    // active yet: the keyboard goes back to the owner.
    if (!window)
        window = m_owner;
    // A command run from the menu by the keyboard finds the focus on the menu bar, which hands it
    // back to the control it came from only once the menu closes.
    if (qobject_cast<QMenuBar *>(focus) || qobject_cast<QMenu *>(focus))
        focus = nullptr;
    FocusShownFromTheStart focusShown;
    dialog.installEventFilter(&focusShown);
    const int result = dialog.exec();
    dialog.removeEventFilter(&focusShown);
    // Once the dialog has gone: without a window manager nothing else gives the keyboard back.
    QTimer::singleShot(0, [window, focus] {
        if (!window || !window->isVisible())
            return;
        window->activateWindow();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    });
    return result;
}

std::optional<bool> QtCommonDialogs::ask(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question, QMessageBox::NoButton,
                    m_owner);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    // Esc and the close box answer neither: QMessageBox would take them for "&Não".
    QPushButton *dismissed = box.addButton(QMessageBox::Cancel);
    dismissed->hide();
    box.setEscapeButton(dismissed);
    runModal(box);
    if (box.clickedButton() == yes)
        return true;
    if (box.clickedButton() == no)
        return false;
    return std::nullopt;
}

std::optional<bool> QtCommonDialogs::askOrCancel(const QString &question, bool offerNo)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question, QMessageBox::NoButton,
                    m_owner);
    box.setObjectName(QStringLiteral("QuestionBox"));
    QPushButton *yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton *no = offerNo ? box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole) : nullptr;
    QPushButton *cancel = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    runModal(box);
    if (box.clickedButton() == yes)
        return true;
    if (no && box.clickedButton() == no)
        return false;
    return std::nullopt;
}

