#pragma once
// What the tests of the Localizar window share: the window, its commands by name, and its fields
// filled as the user fills them.

#include "TestSupport.h"

#include "dialogs/Localizar.h"
#include "mainwindow/FindCommands.h"

#include <QCheckBox>
#include <QLineEdit>

inline FindController *controller()
{
    return &FmHTML->findController();
}

inline TFmLocalizar *findWindow()
{
    return controller()->window();
}

inline void trigger(const char *name)
{
    QAction *action = FmHTML->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(action, name);
    QVERIFY(action->isEnabled());
    action->trigger();
}

// Fills the window as the user would and leaves it open.
inline void fill(const QString &text, const QString &with = QString(), bool matchCase = false, bool wholeWord = false,
                 bool regex = false)
{
    trigger("AtalhoLocalizar");
    findWindow()->EditLocalizar->setText(text);
    findWindow()->EditSubstituir->setText(with);
    findWindow()->CheckMaiusculas->setChecked(matchCase);
    findWindow()->CheckPalavraInteira->setChecked(wholeWord);
    findWindow()->CheckExpressaoRegular->setChecked(regex);
}

inline QPair<int, int> selection()
{
    return {int(memo()->selectionStart()), int(memo()->selectionEnd())};
}
