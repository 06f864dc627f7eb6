// The program speaks Brazilian Portuguese in Qt's own dialogs too: the strings Qt's translation
// leaves in English, and the file dialog's sizes and dates.

#include "TestSupport.h"
#include "widgets/FileDialogFormats.h"
#include "core/CharacterLocale.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeView>
#include <clocale>
#include <langinfo.h>

// Checks that the program's start-up leaves Qt speaking Brazilian Portuguese, and that the
// character type becomes UTF-8 whatever the session's locale. The editor fixture runs from
// initTestCase to cleanupTestCase, so the translation tests see the locale and translators of the
// started program. The file dialog test builds its own files and a Qt-drawn dialog, then compares
// the text worked out for the size and date columns. The character type test changes the
// process-wide C locale and puts it back before comparing anything.
class TestLocale : public QObject
{
    Q_OBJECT

private:
    EditorFixture m_editor;

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }

    void defaultLocaleIsBrazilian()
    {
        // QLocale() without arguments is the application's default locale, not necessarily the
        // session's.
        QCOMPARE(QLocale().language(), QLocale::Portuguese);
        QCOMPARE(QLocale().territory(), QLocale::Brazil);
    }

    void missingQtStringsAreTranslated_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("translation");
        // Translations are looked up by context, source and disambiguation together, so this row
        // must carry "All other platforms"; the same source without it is another key.
        QTest::newRow("Folder") << "QAbstractFileIconProvider" << "Folder" << "All other platforms" << "Pasta";
        QTest::newRow("Drive") << "QAbstractFileIconProvider" << "Drive" << "" << "Unidade";
        QTest::newRow("Unknown") << "QAbstractFileIconProvider" << "Unknown" << "" << "Desconhecido";
        // Qt's own translation still answers what it has.
        QTest::newRow("Qt's: Look in") << "QFileDialog" << "Look in:" << "" << "Procurar em:";
    }
    void missingQtStringsAreTranslated()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, comment);
        QFETCH(QString, translation);
        // An untranslated string comes back as its source, which shows that Qt's own translation
        // is absent. Only the QFileDialog row depends on it, and QSKIP in a test function leaves
        // out just the current row.
        if (context == QLatin1String("QFileDialog")
            && QCoreApplication::translate("QFileDialog", "Look in:") == QLatin1String("Look in:"))
            QSKIP("Qt's Portuguese translation (qt6-translations-l10n) is not installed");
        // The byte arrays are named locals because translate() takes raw pointers into them. An
        // empty comment column becomes a null pointer, meaning no disambiguation.
        const QByteArray c = context.toLatin1(), s = source.toLatin1(), d = comment.toLatin1();
        QCOMPARE(QCoreApplication::translate(c.constData(), s.constData(), d.isEmpty() ? nullptr : d.constData()),
                 translation);
    }

    // What the file dialog's type column shows for a folder, through Qt's own provider.
    void folderTypeIsPortuguese()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QCOMPARE(QFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("Pasta"));
    }

    void fileDialogColumns_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("size");
        QTest::newRow("bytes") << qint64(20) << "20 bytes";
        // 2999 / 1024 = 2.929, shown with two decimals and a decimal comma; in the next row
        // 5000000 / 1048576 = 4.768 gives 4,77.
        QTest::newRow("kibibytes") << qint64(2999) << "2,93 KiB";
        QTest::newRow("mebibytes") << qint64(5000000) << "4,77 MiB";
    }
    void fileDialogColumns()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, size);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Pasta")));
        QFile file(dir.filePath(QStringLiteral("pagina.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing comes before setFileTime because a change of size stamps the file with the
        // current time. The file must still be open for the time to be set.
        QVERIFY(file.resize(bytes));
        const QDateTime stamp(QDate(2026, 12, 16), QTime(4, 46, 34));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        file.close();

        QFileDialog dialog(nullptr, QString(), dir.path());
        // Only Qt's own dialog has the tree view searched for below; a native one has no such
        // child.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        useLocaleFileColumns(dialog);
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(view);
        // Columns 1 and 3 are size and date. The texts below are asked of fileColumnText directly,
        // so this is what shows that the dialog really uses the delegates.
        for (int column : {1, 3})
            QVERIFY(qobject_cast<FileColumnDelegate *>(view->itemDelegateForColumn(column)));

        auto *model = qobject_cast<QFileSystemModel *>(view->model());
        QVERIFY(model);
        const QModelIndex fileIndex = model->index(file.fileName());
        QVERIFY(fileIndex.isValid());
        QTRY_COMPARE(model->size(fileIndex), bytes); // the model reads file details in a thread
        QCOMPARE(fileColumnText(fileIndex.siblingAtColumn(1), QString()), size);
        QCOMPARE(fileColumnText(fileIndex.siblingAtColumn(3), QString()), QStringLiteral("16/12/2026 04:46"));
        // A folder has no size; the name and type columns are left as Qt shows them.
        const QModelIndex folderIndex = model->index(dir.filePath(QStringLiteral("Pasta")));
        // The second argument is the text Qt would show, and must come back unchanged wherever no
        // format of the program's applies.
        QCOMPARE(fileColumnText(folderIndex.siblingAtColumn(1), QStringLiteral("x")), QStringLiteral("x"));
        QCOMPARE(fileColumnText(fileIndex.siblingAtColumn(0), QStringLiteral("y")), QStringLiteral("y"));
        QCOMPARE(fileColumnText(fileIndex.siblingAtColumn(2), QStringLiteral("z")), QStringLiteral("z"));
    }

    // A session with no locale (LANG unset) still gets UTF-8 characters, and only the character
    // type changes: numbers, messages and the rest stay as the session set them.
    void characterTypeIsUtf8_data()
    {
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("characterType");
        QTest::newRow("no locale") << QByteArray("C") << QByteArray("C.UTF-8");
        QTest::newRow("POSIX") << QByteArray("POSIX") << QByteArray("C.UTF-8");
        QTest::newRow("already UTF-8") << QByteArray("C.UTF-8") << QByteArray("C.UTF-8");
    }
    void characterTypeIsUtf8()
    {
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, characterType);
        // setlocale returns a pointer that a later call may overwrite; QByteArray takes a copy.
        const QByteArray before = std::setlocale(LC_ALL, nullptr);
        QVERIFY(std::setlocale(LC_ALL, session.constData()));
        const QByteArray numeric = std::setlocale(LC_NUMERIC, nullptr);
        useUtf8CharacterType();
        const QByteArray ctype = std::setlocale(LC_CTYPE, nullptr);
        const QByteArray codeset = nl_langinfo(CODESET);
        const QByteArray numericAfter = std::setlocale(LC_NUMERIC, nullptr);
        // Restored before the comparisons, since a failed QCOMPARE returns at once and would leave
        // the changed locale to the tests that follow. The codeset is read earlier because it
        // depends on the LC_CTYPE in force.
        std::setlocale(LC_ALL, before.constData());
        QCOMPARE(ctype, characterType);
        QCOMPARE(codeset, QByteArray("UTF-8"));
        QCOMPARE(numericAfter, numeric);
    }
};

QTEST_MAIN(TestLocale)
#include "tst_locale.moc"
