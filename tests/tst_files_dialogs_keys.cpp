// Keys in the program's own dialogs: Enter after a typed name in the open and save dialogs, and the
// three answers of the question that can be cancelled.

#include "widgets/QtCommonDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Test data columns are stored as QVariant, so the optional must be a known metatype. The macro
// has to stand outside any namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Replaces an empty answer, so a cancelled dialog fails the path comparison with a readable text.
const QString kCancelled = QStringLiteral("<cancelled>");

} // namespace

// Both tests queue a lambda that sends keys or clicks to the modal dialog, then call
// QtCommonDialogs, which blocks until the lambda has closed it. What the lambda saw is checked
// after the call, when the dialog is gone.
class TestFilesDialogsKeys : public QObject
{
    Q_OBJECT

private slots:
    void enterAcceptsTypedName_data();
    void enterAcceptsTypedName();
    void questionWithCancel_data();
    void questionWithCancel();
};

// typed: keys typed into the name field ("@" for the test's folder); completion: what an inline
// completion then shows selected after them. The dialog's own button lags behind the typing, as it
// does while the folder is still being read.
void TestFilesDialogsKeys::enterAcceptsTypedName_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("completion");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("open: a whole path") << false << "@/pagina.html" << "" << "pagina.html";
    QTest::newRow("open: a name in the folder") << false << "pagina.html" << "" << "pagina.html";
    // Both "pagina.html" and "pagina.html.bak" exist, so taking the completion would also give a
    // real file; the typed name has to win because it exists by itself.
    QTest::newRow("open: typed name exists, completion ignored") << false << "@/pagina.html" << ".bak"
                                                                 << "pagina.html";
    // Here "pag" names no file, so the text with its completion counts: "pag" and "ina.html" give
    // "pagina.html".
    QTest::newRow("open: a prefix, completion taken") << false << "@/pag" << "ina.html" << "pagina.html";
    QTest::newRow("save: a whole path") << true << "@/novo.html" << "" << "novo.html";
    QTest::newRow("save: a prefix, the completion shown") << true << "@/pag" << "ina.html" << "pagina.html";
    QTest::newRow("save: typed name exists, completion ignored") << true << "@/pagina.html" << ".bak"
                                                                 << "pagina.html";
}

void TestFilesDialogsKeys::enterAcceptsTypedName()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, completion);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    for (const char *name : {"pagina.html", "pagina.html.bak"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    typed.replace(QLatin1Char('@'), dir.path());

    QtCommonDialogs dialogs;
    bool stillOpen = false;
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->setDirectory(dir.path());
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        // Key events, unlike setText(), count as editing by the user, so the name is typed into a
        // focused, empty field first.
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, typed);
        // Rebuilds what an inline completion leaves: the full text with only its tail selected.
        // For "pag" the selection starts after the "g" and covers the 8 characters of "ina.html".
        // setText() drops any selection, so the selection comes second; an empty completion
        // selects nothing.
        field->setText(typed + completion);
        field->setSelection(typed.size(), completion.size());
        // With the buttons disabled, Enter cannot be accepted by way of the default button, so the
        // key itself has to close the dialog.
        for (QAbstractButton *button : dialog->findChild<QDialogButtonBox *>()->buttons())
            button->setEnabled(false);
        QTest::keyClick(field, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        // Without this a dialog that ignored Enter would keep the call below blocked; closing it
        // turns a hang into a failure.
        if (stillOpen)
            dialog->reject();
    });
    const std::optional<QString> given = save ? dialogs.saveFileName(QString()) : dialogs.openFileName();
    // Checked before the name, so the report gives the cause and not just "<cancelled>".
    QVERIFY2(!stillOpen, "Enter left the dialog open");
    QCOMPARE(given.value_or(kCancelled), dir.filePath(chosen));
}

void TestFilesDialogsKeys::questionWithCancel_data()
{
    QTest::addColumn<bool>("offerNo");
    QTest::addColumn<QString>("action"); // a button's caption, "enter" or "escape"
    // An empty optional stands for Cancelar, and Esc is expected to give the same, whether or not
    // Não is offered.
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::addColumn<QStringList>("buttons");

    const QStringList three{"&Sim", "&Não", "&Cancelar"};
    QTest::newRow("Enter: Sim") << true << "enter" << std::optional<bool>(true) << three;
    QTest::newRow("Não") << true << "&Não" << std::optional<bool>(false) << three;
    QTest::newRow("Cancelar") << true << "&Cancelar" << std::optional<bool>() << three;
    QTest::newRow("Esc: Cancelar") << true << "escape" << std::optional<bool>() << three;
    QTest::newRow("without Não, Esc") << false << "escape" << std::optional<bool>()
                                      << QStringList{"&Sim", "&Cancelar"};
}

void TestFilesDialogsKeys::questionWithCancel()
{
    QFETCH(bool, offerNo);
    QFETCH(QString, action);
    QFETCH(std::optional<bool>, answer);
    QFETCH(QStringList, buttons);
    QApplication::setApplicationName(QStringLiteral("Orvelara HTML"));
    QtCommonDialogs dialogs;
    QStringList shown;
    QString title;
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        // Stays null for "enter" and "escape", which match no caption, so those rows send a key to
        // the box instead of clicking.
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            // Only visible buttons are listed, so one that is present but hidden does not count as
            // offered.
            if (button->isVisible())
                shown << button->text();
            if (button->text() == action)
                chosen = button;
        }
        if (chosen)
            chosen->click();
        else
            QTest::keyClick(box, action == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
    });
    QCOMPARE(dialogs.askOrCancel(QStringLiteral("Deseja salvá-lo antes?"), offerNo), answer);
    QCOMPARE(title, QStringLiteral("Orvelara HTML"));
    // Both lists are sorted because the test is about which buttons appear, not the order in which
    // the box returns them.
    std::sort(shown.begin(), shown.end());
    std::sort(buttons.begin(), buttons.end());
    QCOMPARE(shown, buttons);
}

QTEST_MAIN(TestFilesDialogsKeys)
#include "tst_files_dialogs_keys.moc"
