// The open and save dialogs as the program runs them: the names they give back and offer.

#include "widgets/QtCommonDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// value_or() puts this text in place of an empty answer, so a cancelled dialog and a chosen path
// can be checked with one string comparison, and a failure prints which of the two came back.
const QString kCancelled = QStringLiteral("<cancelled>");

// Runs `act` on the file dialog once its modal loop has started.
void whenDialogOpens(std::function<void(QFileDialog *)> act)
{
    // The dialog call blocks in its own event loop, so this has to be queued before that call; the
    // zero timer fires once the loop runs. The lambda copies `act`, since this function has
    // returned by then, but anything `act` holds by reference must live until the dialog closes.
    QTimer::singleShot(0, qApp, [act] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        act(dialog);
    });
}

// Types `name` into the dialog's name field in `folder` and accepts, as Enter in the field does.
void chooseName(QFileDialog *dialog, const QString &folder, const QString &name)
{
    // The folder is set before the name, so that a bare name such as "index" is looked up there
    // and not in the folder the dialog started in.
    dialog->setDirectory(folder);
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(field);
    field->setText(name);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
}

} // namespace

// Each test queues its action on a zero timer and then makes the blocking QtCommonDialogs call.
// The action runs inside that call, leaves what it saw in the test's local variables and closes
// the dialog, which lets the call return and the test compare.
class TestFilesDialogs : public QObject
{
    Q_OBJECT

private slots:
    void openName_data();
    void openName();
    void saveNameOffered();
    void messageBoxes_data();
    void questionAnswers_data();
    void questionAnswers();
    void messageBoxes();
};

void TestFilesDialogs::openName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");

    // ".html" is added only to a name that has no extension and does not exist as typed: "LEIAME"
    // exists and stays, "index" becomes "index.html", and "pagina.htm" has an extension, so it
    // comes back unchanged although it is missing.
    QTest::newRow("existing file without extension") << "LEIAME" << "LEIAME";
    QTest::newRow("no extension, the .html file exists") << "index" << "index.html";
    QTest::newRow("no extension, nothing exists") << "novo" << "novo.html";
    QTest::newRow("other extension, missing") << "pagina.htm" << "pagina.htm";
}

void TestFilesDialogs::openName()
{
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    for (const char *name : {"LEIAME", "index.html"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QtCommonDialogs dialogs;
    whenDialogOpens([&](QFileDialog *dialog) { chooseName(dialog, dir.path(), typed); });
    QCOMPARE(dialogs.openFileName().value_or(kCancelled), dir.filePath(chosen));
}

void TestFilesDialogs::saveNameOffered()
{
    QTemporaryDir dir;
    QtCommonDialogs dialogs;
    // A text the field would not hold: if the dialog never opened, the comparisons of `shown`
    // fail, instead of an empty string passing for an empty name field.
    QString shown = QStringLiteral("<not opened>");
    auto showAndCancel = [&](QFileDialog *dialog) {
        shown = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    };

    whenDialogOpens(showAndCancel);
    // The full path goes in, but the name field is expected to show the file name alone.
    QCOMPARE(dialogs.saveFileName(dir.filePath(QStringLiteral("velho.html"))).value_or(kCancelled), kCancelled);
    QCOMPARE(shown, QStringLiteral("velho.html"));

    // A document without a file (after the toolbar's New) is not offered the old name.
    whenDialogOpens(showAndCancel);
    // The same `dialogs` object is used again on purpose, so a name remembered from the call above
    // would show up here.
    QCOMPARE(dialogs.saveFileName(QString()).value_or(kCancelled), kCancelled);
    QCOMPARE(shown, QString());

    whenDialogOpens([&](QFileDialog *dialog) { chooseName(dialog, dir.path(), QStringLiteral("notas")); });
    QCOMPARE(dialogs.saveFileName(QString()).value_or(kCancelled), dir.filePath(QStringLiteral("notas.html")));
}

void TestFilesDialogs::messageBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("message") << QStringLiteral("message");
    QTest::newRow("error") << QStringLiteral("error");
    QTest::newRow("warning") << QStringLiteral("warning");
}

// A short text still gives a box wide enough for its caption; the focus shows on its button; and
// the window that asked has the keyboard again afterwards.
void TestFilesDialogs::messageBoxes()
{
    QFETCH(QString, kind);
    // Set before the box opens, because the box's title is compared with it.
    QApplication::setApplicationName(QStringLiteral("Orvelara HTML"));
    QWidget owner;
    auto *field = new QLineEdit(&owner);
    owner.show();
    owner.activateWindow();
    // A widget has the application's focus only in an active window, so the focus check at the end
    // needs the owner to be active first.
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    field->setFocus();
    QtCommonDialogs dialogs;
    dialogs.setOwner(&owner);

    int width = 0;
    int captionWidth = 0;
    bool focusShown = false;
    // The box is measured while its modal loop runs, and the numbers are copied out to be checked
    // after the call returns. Clicking Ok ends the loop.
    QTimer::singleShot(0, qApp, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Orvelara HTML"));
        width = box->width();
        captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
        // Qt sets this attribute on a window where focus moved by keyboard, and styles use it to
        // decide whether to draw the focus frame.
        focusShown = box->testAttribute(Qt::WA_KeyboardFocusChange);
        box->button(QMessageBox::Ok)->click();
    });
    const QString text = QStringLiteral("Complete os campos");
    if (kind == QLatin1String("message"))
        dialogs.showMessage(text);
    else if (kind == QLatin1String("error"))
        dialogs.showError(text);
    else
        dialogs.showWarning(text);

    // The margin leaves room beside the caption: one 90 pixels wide needs a box of more than 190.
    QVERIFY(width > captionWidth + 100);
    QVERIFY(focusShown);
    // Focus returns with the window activation events after the box closes, so this waits for it.
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

void TestFilesDialogs::questionAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer"); // 1 "&Sim", 0 "&Não", -1 none
    QTest::newRow("Enter takes the default, Sim") << QStringLiteral("enter") << 1;
    QTest::newRow("Não") << QStringLiteral("no") << 0;
    QTest::newRow("Esc answers neither") << QStringLiteral("escape") << -1;
}

void TestFilesDialogs::questionAnswers()
{
    QFETCH(QString, action);
    QFETCH(int, answer);
    QtCommonDialogs dialogs;
    QTimer::singleShot(0, qApp, [action] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        if (action == QLatin1String("no")) {
            // The button is found by its caption, access key mark included, so the test also fixes
            // that text.
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == QStringLiteral("&Não"))
                    button->click();
            }
        } else {
            QTest::keyClick(box, action == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
        }
    });
    const std::optional<bool> given = dialogs.ask(QStringLiteral("Deseja recuperá-lo?"));
    // Flattens the three possible answers into the data column's numbers: true is 1, false is 0
    // and an empty optional is -1.
    QCOMPARE(given ? int(*given) : -1, answer);
}

QTEST_MAIN(TestFilesDialogs)
#include "tst_files_dialogs.moc"
