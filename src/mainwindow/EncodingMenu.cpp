/*
 * Shows the document's encoding in the status bar and offers two ways to change it. Converting
 * goes straight to the session, while reading the file again needs a file name and the user's
 * consent. The label listens to the memo's encodingChanged, so neither way updates it itself.
 */
#include "mainwindow/EncodingMenu.h"

#include "mainwindow/DocumentMessages.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "mainwindow/StatusText.h"
#include "document/DocumentSession.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

using TextEncoding::Encoding;

void setupEncodingControls(TFmHTML &window)
{
    auto *label = new QLabel(window.statusBar());
    label->setObjectName(QStringLiteral("Codificacao"));
    label->setAccessibleName(QStringLiteral("Codificação"));
    // Filled once by hand, as the signal connected below reports later changes alone.
    showStatusText(*label, TextEncoding::name(window.Memo1->encoding()));
    window.statusBar()->addPermanentWidget(label);
    QObject::connect(window.Memo1, &TMemo::encodingChanged, label,
                     [label](Encoding encoding) { showStatusText(*label, TextEncoding::name(encoding)); });
}

void addEncodingMenu(QMenu &menu, TFmHTML &window)
{
    menu.addSeparator();
    QMenu *convert = menu.addMenu(QStringLiteral("Codifica&ção"));
    convert->setObjectName(QStringLiteral("MenuCodificacao"));
    auto *group = new QActionGroup(convert);
    QMenu *reopen = menu.addMenu(QStringLiteral("Reabrir com codi&ficação"));
    reopen->setObjectName(QStringLiteral("MenuReabrirCodificacao"));
    reopen->setEnabled(!window.DocumentFileName.isEmpty());
    for (const Encoding encoding : TextEncoding::kAll) {
        QAction *item = convert->addAction(TextEncoding::name(encoding));
        item->setCheckable(true);
        // The tick is set while the menu is built and nothing here moves it afterwards, so it is
        // right for the encoding of that moment.
        item->setChecked(encoding == window.Memo1->encoding());
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, &window, [&window, encoding] { convertDocument(window, encoding); });
        QObject::connect(reopen->addAction(TextEncoding::name(encoding)), &QAction::triggered, &window,
                         [&window, encoding] { reopenDocument(window, encoding); });
    }
}

void convertDocument(TFmHTML &window, Encoding encoding)
{
    window.session().convert(encoding);
}

void reopenDocument(TFmHTML &window, Encoding encoding)
{
    if (window.DocumentFileName.isEmpty())
        return;
    // Asked before the session reads anything: a refusal leaves both text and encoding as they
    // are.
    if (!window.agreeToReplaceDocument())
        return;
    showOutcome(window.commonDialogs(), window.session().reopen(encoding));
}
