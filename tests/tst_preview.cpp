// F12 and "&Visualizar no navegador": the document's file goes to the desktop's browser, after the
// question when the file is not what the document holds.

#include "TestSupport.h"
#include "document/DocumentSession.h"

#include "document/DocumentRecovery.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// Presses F12 in the running editor and checks what was asked, which URL the browser was handed
// and which bytes are on disk. A file URL opened through QDesktopServices reaches the Browser
// object, because initTestCase registers it as the handler, so no real browser starts. The tests
// share one editor, one browser and one temporary folder, and init clears what the previous row
// left in them. Dialog answers must be queued before the key is pressed. The declaration here lets
// std::optional<bool> be a column of test data.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

const QString kQuestion = QStringLiteral("O navegador mostra o arquivo salvo. Deseja salvar o documento antes?");

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file and an
// empty one fail a comparison differently.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Stands for the desktop's browser: records what it was handed.
class Browser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> shown;

public slots:
    // Called by name through the meta-object, so it must stay a slot taking one QUrl; a rename has
    // to reach both setUrlHandler calls.
    void show(const QUrl &url) { shown << url; }
};

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void showsTheSavedFile_data();
    void showsTheSavedFile();
    void noBrowser();
    void contextMenuItem();

private:
    QString path(const QString &name) const { return m_files.path() + QLatin1Char('/') + name; }
    void pressF12();

    QTemporaryDir m_files;
    Browser m_browser;
    EditorFixture m_editor;
    // Another name for the dialogs inside m_editor, and so declared after it.
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
};

void TestPreview::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_editor.start();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "show");
}

void TestPreview::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    m_editor.stop();
}

void TestPreview::init()
{
    // The text is cleared first, so that documentStored takes the empty document as the stored one
    // and the next row starts unchanged.
    memo()->ClearLines();
    FmHTML->session().forgetFileName();
    FmHTML->recovery().documentStored();
    m_dialogs.reset();
    m_browser.shown.clear();
    // The folder outlives each row: a novo.html left by one row could otherwise satisfy a later
    // one.
    QFile::remove(path(QStringLiteral("a.html")));
    QFile::remove(path(QStringLiteral("novo.html")));
}

void TestPreview::pressF12()
{
    // A window shortcut fires only in the active window, so the key waits for the activation.
    QApplication::setActiveWindow(FmHTML);
    QVERIFY(QTest::qWaitForWindowActive(FmHTML));
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_F12);
}

// document: "saved" (a.html as opened), "changed" (a.html, then typed), "unnamed" (typed, no file).
void TestPreview::showsTheSavedFile_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer; "" cancels it
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("noOffered");
    QTest::addColumn<QString>("shown");  // the file the browser got; "" for none
    QTest::addColumn<QByteArray>("onDisk");

    // The question has three outcomes, and an empty optional is Cancelar, not Não.
    const std::optional<bool> yes = true, no = false, cancel = std::nullopt;
    // No question is expected here, so the queued answer stays unused.
    QTest::newRow("saved: shown at once") << "saved" << cancel << "" << false << false << "a.html" << QByteArray("<p>a</p>");
    QTest::newRow("changed, Sim: saved, shown") << "changed" << yes << "" << true << true << "a.html"
                                                << QByteArray("<p>a</p>x");
    QTest::newRow("changed, Não: shown as on disk") << "changed" << no << "" << true << true << "a.html"
                                                    << QByteArray("<p>a</p>");
    QTest::newRow("changed, Cancelar") << "changed" << cancel << "" << true << true << "" << QByteArray("<p>a</p>");
    QTest::newRow("unnamed, Sim: saved as, shown") << "unnamed" << yes << "novo.html" << true << false << "novo.html"
                                                   << QByteArray("<p>a</p>");
    QTest::newRow("unnamed, Sim, dialog cancelled") << "unnamed" << yes << "" << true << false << ""
                                                    << QByteArray("<p>a</p>");
    QTest::newRow("unnamed, Cancelar") << "unnamed" << cancel << "" << true << false << "" << QByteArray("<p>a</p>");
}

void TestPreview::showsTheSavedFile()
{
    QFETCH(QString, document);
    QFETCH(std::optional<bool>, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, asked);
    QFETCH(bool, noOffered);
    QFETCH(QString, shown);
    QFETCH(QByteArray, onDisk);

    QFile file(path(QStringLiteral("a.html")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<p>a</p>") == 8);
    file.close();
    if (document == QLatin1String("unnamed")) {
        setDocument(QStringLiteral("<p>a</p>"));
    } else {
        QVERIFY(FmHTML->openDocumentFile(path(QStringLiteral("a.html"))));
        if (document == QLatin1String("changed")) {
            // The caret goes to the end with nothing selected, so the typed x lands after the
            // closing tag, as the Sim row expects on disk.
            memo()->select(memo()->length(), memo()->length());
            QTest::keyClicks(memo(), QStringLiteral("x"));
        }
    }
    m_dialogs.askAnswers = {answer};
    m_dialogs.saveAnswers = {saveAs.isEmpty() ? std::nullopt : std::optional<QString>(path(saveAs))};

    pressF12();

    QCOMPARE(m_dialogs.questions, asked ? QStringList{kQuestion} : QStringList());
    QCOMPARE(m_dialogs.noOffered, asked ? QList<bool>{noOffered} : QList<bool>());
    const QList<QUrl> expected = shown.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl::fromLocalFile(path(shown))};
    QCOMPARE(m_browser.shown, expected);
    // With nothing shown, a.html is read instead. Every row writes it first, so a cancelled row
    // also proves that file untouched.
    QCOMPARE(readBytes(path(shown.isEmpty() ? QStringLiteral("a.html") : shown)), onDisk);
    QVERIFY(m_dialogs.errors.isEmpty());
}

void TestPreview::noBrowser()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QFile file(path(QStringLiteral("a.html")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(FmHTML->openDocumentFile(path(QStringLiteral("a.html"))));
    pressF12(); // the offscreen platform starts no program at all
    // Put back before the comparison, because a failed QCOMPARE returns at once and later tests
    // would find no browser.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "show");
    QCOMPARE(m_dialogs.errors,
             QStringList{QStringLiteral("Nenhum navegador pôde ser iniciado para mostrar o arquivo ") + path("a.html")});
}

void TestPreview::contextMenuItem()
{
    QStringList items;
    // The menu is expected to run its own event loop inside sendEvent, so the timer is set
    // beforehand and fires while the menu is open. Closing the menu lets sendEvent return; with no
    // popup the list stays empty and the check below fails.
    QTimer::singleShot(0, this, [&items] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                items << action->text() + QLatin1Char('|') + action->shortcut().toString();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), memo()->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(memo()->viewport(), &event);
    QVERIFY2(!items.isEmpty(), "no context menu");
    // Where it stands among the others is tst_memo's to check.
    QVERIFY2(items.contains(QStringLiteral("&Visualizar no navegador|F12")), qPrintable(items.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
