#include "mainwindow/Preview.h"

#include "widgets/CommonDialogs.h"
#include "mainwindow/OrvelHTML.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

namespace {

const QString kSaveFirst = QStringLiteral("O navegador mostra o arquivo salvo. Deseja salvar o documento antes?");
const char *const kActionName = "VisualizarNoNavegador";

} // namespace

QAction *setupPreview(TFmHTML &window)
{
    auto *action = new QAction(QStringLiteral("&Visualizar no navegador"), &window);
    action->setObjectName(QString::fromLatin1(kActionName));
    action->setShortcut(QKeySequence(Qt::Key_F12));
    action->setShortcutContext(Qt::ApplicationShortcut); // like the menu's keys, in every window
    // A free key, not a menu item: the main menu stays as it is.
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, &window, [&window] { showInBrowser(window); });
    return action;
}

void addPreviewMenu(QMenu &menu, QAction &preview)
{
    menu.addSeparator();
    menu.addAction(&preview);
}

void showInBrowser(TFmHTML &window)
{
    CommonDialogs &dialogs = window.commonDialogs();
    const bool named = !window.DocumentFileName.isEmpty();
    if (!named || window.documentModified()) {
        // Without a file there is nothing to show as it is: "&Não" is not offered.
        const std::optional<bool> answer = dialogs.askOrCancel(kSaveFirst, named);
        if (!answer)
            return;
        if (*answer) {
            if (window.saveDocument(false) != TFmHTML::Saved::Written)
                return; // not saved: the dialog was cancelled, the file kept, or the write failed
        }
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(window.DocumentFileName)))
        dialogs.showError(QStringLiteral("Nenhum navegador pôde ser iniciado para mostrar o arquivo ")
                          + window.DocumentFileName);
}
