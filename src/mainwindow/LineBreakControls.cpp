/*
 * Shows the document's line-break style in a permanent status bar label and offers the styles as
 * checkable menu items. Choosing an item calls the session's convertLineBreaks and leaves the
 * label alone; the label's text changes when Memo1 emits lineBreaksChanged, so it follows a change
 * from undo or redo as well.
 */
#include "mainwindow/LineBreakControls.h"

#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "mainwindow/StatusText.h"

#include "document/DocumentSession.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

void setupLineBreakControls(TFmHTML &window)
{
    auto *label = new QLabel(window.statusBar());
    label->setObjectName(QStringLiteral("QuebrasDeLinha"));
    label->setAccessibleName(QStringLiteral("Quebras de linha"));
    showStatusText(*label, LineBreaks::name(window.Memo1->lineBreaks()));
    window.statusBar()->addPermanentWidget(label);
    // The label is also the connection's context object, so the connection ends with it and the
    // lambda cannot run on a deleted label.
    QObject::connect(window.Memo1, &TMemo::lineBreaksChanged, label,
                     [label](LineBreaks::Style style) { showStatusText(*label, LineBreaks::name(style)); });
}

void addLineBreakMenu(QMenu &menu, TFmHTML &window)
{
    QMenu *styles = menu.addMenu(QStringLiteral("&Quebras de linha"));
    styles->setObjectName(QStringLiteral("MenuQuebrasDeLinha"));
    auto *group = new QActionGroup(styles);
    for (const LineBreaks::Style style : LineBreaks::kStyles) {
        QAction *item = styles->addAction(LineBreaks::name(style));
        item->setCheckable(true);
        item->setChecked(style == window.Memo1->lineBreaks());
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, &window, [&window, style] { window.session().convertLineBreaks(style); });
    }
}
