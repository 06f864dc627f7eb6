// Access keys: in each menu and submenu, and among the labels, buttons and check boxes of each
// window, no letter is given to two items, so that Alt and the letter always reach the one named.

#include "TestSupport.h"

#include "dialogs/Localizar.h"
#include "mainwindow/GoToLine.h"
#include "mainwindow/PageCheckCommands.h"
#include "mainwindow/PageDialogs.h"
#include "mainwindow/FileSearchCommands.h"
#include "mainwindow/FindCommands.h"
#include "mainwindow/SpellingChecker.h"
#include "widgets/SizeLimitedFontDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The letter after the lone & of a caption, lower case; empty when it has none.
QString accessKey(const QString &caption)
{
    const QKeySequence key = QKeySequence::mnemonic(caption);
    return key.isEmpty() ? QString() : key.toString().section(QLatin1Char('+'), -1).toLower();
}

// Letters given to two items or more in `menu` and, walking on, in each of its submenus.
void collectMenuClashes(const QString &path, const QList<QAction *> &actions, QStringList &clashes)
{
    QMap<QString, QStringList> byKey;
    for (QAction *action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
        const QString key = accessKey(caption);
        if (!key.isEmpty())
            byKey[key] << caption;
        if (QMenu *submenu = action->menu())
            collectMenuClashes(path + QStringLiteral(" > ") + caption, submenu->actions(), clashes);
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1: %2 for %3").arg(path, it.key(), it.value().join(QStringLiteral(", ")));
    }
}

// The menu the editing area opens on a right click at `at` (its middle when null), walked while it
// is up.
QStringList contextMenuClashes(QPoint at = QPoint(), QStringList *captions = nullptr)
{
    QStringList clashes;
    bool walked = false;
    QTimer::singleShot(0, qApp, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        walked = true;
        for (QAction *action : menu->actions()) {
            if (captions)
                *captions << action->text();
        }
        collectMenuClashes(QStringLiteral("context menu"), menu->actions(), clashes);
        menu->close();
    });
    if (at.isNull())
        at = memo()->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, memo()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo()->viewport(), &click);
    if (!walked)
        clashes << QStringLiteral("no context menu came up");
    return clashes;
}

// Letters given to two controls or more of one window: labels that lead to a field, buttons, check
// and radio boxes, group boxes, and on the main window the menu bar's entries too.
QStringList windowClashes(QWidget *window)
{
    QMap<QString, QStringList> byKey;
    const auto add = [&byKey](const QString &caption) {
        const QString key = accessKey(caption);
        if (!key.isEmpty())
            byKey[key] << caption;
    };
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !widget->isVisibleTo(window))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            add(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button->text());
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            add(box->title());
    }
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        for (QAction *entry : main->menuBar()->actions())
            add(entry->text());
    }
    QStringList clashes;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << QStringLiteral("%1: %2 for %3").arg(window->objectName(), it.key(), it.value().join(QStringLiteral(", ")));
    }
    return clashes;
}

// The main window and the dialogs it holds, the find, find in files, problems, modern page, table
// and go to line windows (made when first asked for) among them.
QList<QWidget *> allWindows()
{
    static_cast<void>(FmHTML->findController().window()); // made now, so that it is walked too
    static_cast<void>(FmHTML->fileSearch().window());
    static_cast<void>(FmHTML->pageCheck().window());
    static_cast<void>(FmHTML->pageDialogs().html5PageWindow());
    static_cast<void>(FmHTML->pageDialogs().tableWindow());
    static_cast<void>(FmHTML->goToLine().dialog());
    return programWindows();
}

} // namespace

class TestAccessKeys : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

private slots:
    void initTestCase()
    {
        m_editor.start();
        QVERIFY(QTest::qWaitForWindowExposed(FmHTML));
    }
    void cleanupTestCase() { m_editor.stop(); }

    void accessKeyOfACaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("first letter") << "&Arquivo" << "a";
        QTest::newRow("inside") << "Recor&tar" << "t";
        QTest::newRow("accented, upper case") << "&Área" << "á";
        QTest::newRow("none") << "Colar" << "";
        QTest::newRow("a doubled & is no key") << "P&&B" << "";
    }
    void accessKeyOfACaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QCOMPARE(accessKey(caption), key);
    }

    void contextMenuGivesEachLetterOnce()
    {
        setDocument(QStringLiteral("um dois"), 3, 7);
        const QStringList clashes = contextMenuClashes();
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    // On a misspelt word, with a suggestion for every digit the menu gives them. Spelling is turned
    // on by its setter, not its preference, which would write the user's settings file.
    void contextMenuOnAMisspeltWordGivesEachLetterOnce()
    {
        auto *checker = memo()->findChild<SpellingChecker *>(QStringLiteral("Ortografia"));
        QVERIFY(checker);
        QSignalSpy checked(checker, &SpellingChecker::checked);
        checker->setEnabled(true);
        setDocument(QStringLiteral("palavrra"), 0);
        QVERIFY(checked.wait(5000));
        QVERIFY(checker->suggestions(*checker->misspeltAt(2), 8).size() == 8);
        QStringList captions;
        const QStringList clashes = contextMenuClashes(memo()->cursorRectAt(3).center(), &captions);
        checker->setEnabled(false);
        QVERIFY2(captions.value(0).startsWith(QStringLiteral("&1 ")), qPrintable(captions.join(QLatin1Char('|'))));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    void mainMenuGivesEachLetterOnce()
    {
        QStringList clashes;
        const QList<QAction *> top = FmHTML->menuBar()->actions();
        QVERIFY(top.size() >= 6);
        collectMenuClashes(QStringLiteral("menu bar"), top, clashes);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    void windowGivesEachLetterOnce_data()
    {
        QTest::addColumn<QString>("window");
        for (QWidget *window : allWindows())
            QTest::newRow(qPrintable(window->objectName())) << window->objectName();
        QTest::newRow("FontDialog1") << "FontDialog1";
    }
    void windowGivesEachLetterOnce()
    {
        QFETCH(QString, window);
        SizeLimitedFontDialog fontDialog;
        QWidget *walked = window == fontDialog.objectName() ? &fontDialog : nullptr;
        for (QWidget *candidate : allWindows()) {
            if (candidate->objectName() == window)
                walked = candidate;
        }
        QVERIFY(walked);
        const QStringList clashes = windowClashes(walked);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    void aWindowClashIsFound()
    {
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("d"));
        auto *field = new QLineEdit(&dialog);
        auto *label = new QLabel(QStringLiteral("&Tamanho"), &dialog);
        label->setBuddy(field);
        new QCheckBox(QStringLiteral("Es&tilo"), &dialog);
        new QLabel(QStringLiteral("&Sem campo"), &dialog); // leads nowhere: no key
        new QPushButton(QStringLiteral("&Sair"), &dialog);
        QCOMPARE(windowClashes(&dialog), QStringList{QStringLiteral("d: t for &Tamanho, Es&tilo")});
    }

    // The walk itself finds a letter given twice, in a submenu too.
    void aClashIsFound()
    {
        QMenu menu;
        menu.addAction(QStringLiteral("&Copiar"));
        QMenu *sub = menu.addMenu(QStringLiteral("&Mais"));
        sub->addAction(QStringLiteral("Co&lar"));
        sub->addAction(QStringLiteral("&Localizar...\tCtrl+F"));
        QStringList clashes;
        collectMenuClashes(QStringLiteral("m"), menu.actions(), clashes);
        QCOMPARE(clashes, QStringList{QStringLiteral("m > &Mais: l for Co&lar, &Localizar...")});
    }
};

QTEST_MAIN(TestAccessKeys)
#include "tst_access_keys.moc"
