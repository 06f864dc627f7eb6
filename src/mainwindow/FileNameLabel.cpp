/*
 * Keeps a status bar label on the document's file name and modified state. Signals from the
 * session and the area start a timer instead of writing the label, and its timeout reads both
 * values afresh.
 */
#include "mainwindow/FileNameLabel.h"
#include "mainwindow/StatusText.h"

#include "document/DocumentSession.h"
#include "editor/TextArea.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

QString fileNameCaption(const QString &path, bool modified)
{
    // For "/home/a/index.html" with changes this gives "index.html (alterado)"; an empty path with
    // none gives "Sem nome".
    const QString name = path.isEmpty() ? QStringLiteral("Sem nome") : QFileInfo(path).fileName();
    return modified ? name + QStringLiteral(" (alterado)") : name;
}

void addFileNameLabel(QStatusBar &bar, const DocumentSession &session, editor::TextArea &area)
{
    auto *label = new QLabel(&bar);
    label->setObjectName(QStringLiteral("NomeArquivo"));
    label->setAccessibleName(QStringLiteral("Arquivo"));
    label->setTextFormat(Qt::PlainText); // a file may be named "<b>"
    bar.addWidget(label);
    auto show = [label, &session, &area] {
        showStatusText(*label, fileNameCaption(session.fileName(), area.isModified()));
        label->setToolTip(session.fileName());
    };
    // Once per pass of the event loop, however many changes a command makes.
    auto *pending = new QTimer(label);
    pending->setSingleShot(true);
    // Starting a running timer restarts it, so several signals in a row end in one timeout.
    pending->setInterval(0);
    QObject::connect(pending, &QTimer::timeout, label, show);
    QObject::connect(&session, &DocumentSession::fileNameChanged, pending, qOverload<>(&QTimer::start));
    QObject::connect(&area, &editor::TextArea::modificationChanged, pending, qOverload<>(&QTimer::start));
    // The timer waits for a signal, so the first caption is written directly.
    show();
}
