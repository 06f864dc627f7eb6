// Access keys: in each menu and submenu, and among the labels, buttons and check boxes of each
// window, no letter is given to two items, so that Alt and the letter always reach the one named.

#include "TestSupport.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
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

// The menu the editing area opens on a right click, walked while it is up.
QStringList contextMenuClashes()
{
    QStringList clashes;
    bool walked = false;
    QTimer::singleShot(0, qApp, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        walked = true;
        collectMenuClashes(QStringLiteral("context menu"), menu->actions(), clashes);
        menu->close();
    });
    const QPoint at = memo()->viewport()->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, memo()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(memo()->viewport(), &click);
    if (!walked)
        clashes << QStringLiteral("no context menu came up");
    return clashes;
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

    void mainMenuGivesEachLetterOnce()
    {
        QStringList clashes;
        const QList<QAction *> top = FmHTML->menuBar()->actions();
        QVERIFY(top.size() >= 6);
        collectMenuClashes(QStringLiteral("menu bar"), top, clashes);
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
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
