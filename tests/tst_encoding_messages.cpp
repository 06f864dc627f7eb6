// What the window tells of how a page's encoding was found, through the real Open: a page that
// looks like UTF-8 save for a few bytes, opened in Windows-1252 with the caret at the first of them;
// a page whose declaration names another encoding than its bytes.

#include "TestSupport.h"
#include "core/TextEncoding.h"
#include "document/DocumentSession.h"
#include "mainwindow/EncodingMenu.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <memory>

namespace {

using TextEncoding::Encoding;

QString damaged(int invalid, int line, int column)
{
    return QStringLiteral("O arquivo parece UTF-8, mas tem %1 byte(s) inválido(s); o primeiro está na linha %2, "
                          "coluna %3. Ele foi aberto como Windows-1252 para que nenhum byte se perca.")
        .arg(invalid)
        .arg(line)
        .arg(column);
}

QString disagreeing(const QString &declared, const QString &read)
{
    return QStringLiteral("A página declara a codificação %1, mas o texto está em %2.").arg(declared, read);
}

// A paragraph of Portuguese in UTF-8, with `count` accented letters, and its CR LF.
QByteArray utf8Paragraph(int count)
{
    QByteArray bytes("<p>");
    for (int i = 0; i < count; ++i)
        bytes += "a\xC3\xA7\xC3\xA3o ";
    return bytes + "</p>\r\n";
}

QByteArray meta(const char *charset)
{
    return QByteArray("<meta charset=\"") + charset + "\">\r\n";
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(TextEncoding::Encoding)
Q_DECLARE_METATYPE(QList<QByteArray>)

class TestEncodingMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }
    void init();

    void openTells_data();
    void openTells();
    void reloadTellsAsOpenDoes();
    void reopenInAChosenEncodingTellsNothing();
    void asciiPageTakesItsFolders_data();
    void asciiPageTakesItsFolders();

private:
    QString open(const QByteArray &bytes);

    EditorFixture m_editor;
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestEncodingMessages::init()
{
    m_dialogs.reset();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setDocument(QString());
}

QString TestEncodingMessages::open(const QByteArray &bytes)
{
    const QString path = m_dir->filePath(QStringLiteral("pagina.html"));
    if (!writeBytes(path, bytes))
        return {};
    m_dialogs.openAnswers = {path};
    activateControl(QStringLiteral("Abrir1"));
    return path;
}

void TestEncodingMessages::openTells_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QStringList>("warnings");
    // Where the caret goes, in the text; -1: where a newly opened page has it, at the start.
    QTest::addColumn<int>("caret");

    const QByteArray paragraph = utf8Paragraph(30); // 60 sequences, 219 bytes
    // One Windows-1252 letter among the UTF-8 ones, on line 3: "<p>n" before it.
    const QByteArray oneStray = paragraph + paragraph + "<p>n\xE3o</p>\r\n" + paragraph;
    QTest::newRow("one Windows-1252 letter among UTF-8 ones")
        << oneStray << Encoding::Windows1252 << QStringList{damaged(1, 3, 5)} << int(2 * paragraph.size() + 4);
    QTest::newRow("a lone LF before it counts as a line and a CR LF in the text")
        << QByteArray("<p>\n") + paragraph + "\xFF" << Encoding::Windows1252 << QStringList{damaged(1, 3, 1)}
        << int(5 + paragraph.size());
    QTest::newRow("a cut sequence and a stray byte")
        << paragraph + "\xE2\x82 \xFF" << Encoding::Windows1252 << QStringList{damaged(3, 2, 1)}
        << int(paragraph.size());
    QTest::newRow("a Windows-1252 page") << QByteArray("<p>n\xE3o \xE9 f\xE1" "cil</p>") << Encoding::Windows1252
                                         << QStringList() << -1;
    QTest::newRow("a valid UTF-8 page") << paragraph << Encoding::Utf8 << QStringList() << -1;
    // A large page whose first bytes are no UTF-8 already is read in Windows-1252 at once, and one
    // that is UTF-8 up to far into it is read in UTF-8 first: both are looked at whole.
    const QByteArray large = paragraph.repeated(int(TextEncoding::kPartedText / paragraph.size()) + 1);
    QTest::newRow("large, the stray byte in its head")
        << QByteArray("<p>\xE9</p>\r\n") + large << Encoding::Windows1252 << QStringList{damaged(1, 1, 4)} << 3;
    const int lines = int(large.count('\n'));
    QTest::newRow("large, the stray byte at its end")
        << large + "\xE9" << Encoding::Windows1252 << QStringList{damaged(1, lines + 1, 1)} << int(large.size());
    QTest::newRow("large Windows-1252 page")
        << QByteArray("<p>n\xE3o</p>\r\n").repeated(int(TextEncoding::kPartedText / 12) + 1) << Encoding::Windows1252
        << QStringList() << -1;

    QTest::newRow("declares ISO-8859-1, is UTF-8") << meta("iso-8859-1") + paragraph << Encoding::Utf8
                                                   << QStringList{disagreeing("Windows-1252", "UTF-8")} << -1;
    QTest::newRow("declares UTF-8, is Windows-1252") << meta("utf-8") + "<p>n\xE3o \xE9</p>" << Encoding::Windows1252
                                                     << QStringList{disagreeing("UTF-8", "Windows-1252")} << -1;
    QTest::newRow("declares UTF-8, is UTF-8 with a stray byte")
        << meta("utf-8") + paragraph + "\xE9" << Encoding::Windows1252 << QStringList{damaged(1, 3, 1)}
        << int(meta("utf-8").size() + paragraph.size());
    QTest::newRow("declares UTF-8, is UTF-8") << meta("UTF8") + paragraph << Encoding::Utf8 << QStringList() << -1;
    QTest::newRow("declares ISO-8859-1, is ASCII") << meta("latin1") + "<p>ok</p>" << Encoding::Windows1252
                                                   << QStringList() << -1;
    QTest::newRow("declares ISO-8859-1, is Windows-1252") << meta("iso-8859-1") + "<p>n\xE3o</p>"
                                                          << Encoding::Windows1252 << QStringList() << -1;
    // A browser follows a mark before any declaration: the page shows right.
    QTest::newRow("a UTF-8 mark, declares ISO-8859-1") << "\xEF\xBB\xBF" + meta("iso-8859-1") + paragraph
                                                       << Encoding::Utf8Bom << QStringList() << -1;
    // A declaration of an encoding this editor does not read names nothing.
    QTest::newRow("declares Shift_JIS, is UTF-8") << meta("shift_jis") + paragraph << Encoding::Utf8 << QStringList()
                                                  << -1;
}

void TestEncodingMessages::openTells()
{
    QFETCH(QByteArray, file);
    QFETCH(Encoding, encoding);
    QFETCH(QStringList, warnings);
    QFETCH(int, caret);
    const QString path = open(file);
    QCOMPARE(FmHTML->DocumentFileName, path);
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(m_dialogs.warnings, warnings);
    QCOMPARE(memo()->encoding(), encoding);
    QCOMPARE(memo()->selectionStart(), qMax(caret, 0));
    QCOMPARE(memo()->selectionEnd(), qMax(caret, 0));
    // The caret stands before the first invalid byte, read as its Windows-1252 character.
    if (caret >= 0) {
        const QByteArray text = QByteArray(file).replace("\r\n", "\n").replace('\n', "\r\n");
        QCOMPARE(memo()->text(caret, caret + 1), QString::fromLatin1(text.mid(caret, 1)));
        QVERIFY(uchar(text.at(caret)) >= 0x80);
    }
}

// Another program spoiled the page with a stray byte: read again, it is told of as at Open.
void TestEncodingMessages::reloadTellsAsOpenDoes()
{
    const QByteArray paragraph = utf8Paragraph(10);
    const QString path = open(paragraph);
    QCOMPARE(m_dialogs.warnings, QStringList());
    QVERIFY(writeBytes(path, paragraph + "<p>\x80</p>"));
    m_dialogs.askAnswers = {true};
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(FmHTML, &activate);
    QCoreApplication::processEvents(); // the check runs once the activation is through
    QCOMPARE(memo()->WholeText(), QString::fromLatin1(paragraph + "<p>\x80</p>").replace(QChar(0x80), QChar(0x20AC)));
    QCOMPARE(m_dialogs.warnings, QStringList{damaged(1, 2, 4)});
    QCOMPARE(memo()->encoding(), Encoding::Windows1252);
    QCOMPARE(memo()->selectionStart(), int(paragraph.size() + 3));
}

// Reopened in an encoding the user chose, the page is what was asked for, and nothing is told.
void TestEncodingMessages::reopenInAChosenEncodingTellsNothing()
{
    open(meta("iso-8859-1") + utf8Paragraph(10));
    QCOMPARE(m_dialogs.warnings, QStringList{disagreeing("Windows-1252", "UTF-8")});
    m_dialogs.reset();
    QMenu menu;
    addEncodingMenu(menu, *FmHTML);
    QAction *reopen = nullptr;
    for (QAction *action : menu.actions()) {
        if (action->menu() && action->text() == QStringLiteral("Reabrir com codi&ficação")) {
            for (QAction *entry : action->menu()->actions()) {
                if (entry->text() == QStringLiteral("Windows-1252"))
                    reopen = entry;
            }
        }
    }
    QVERIFY(reopen);
    reopen->trigger();
    QCOMPARE(memo()->encoding(), Encoding::Windows1252);
    QCOMPARE(m_dialogs.errors, QStringList());
    QCOMPARE(m_dialogs.warnings, QStringList());
}

void TestEncodingMessages::asciiPageTakesItsFolders_data()
{
    // The pages beside the fragment (name: bytes), the encoding the fragment takes, and the bytes of
    // "ç" typed at its end and saved.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QByteArray>>("pages");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QByteArray>("typed");
    const QByteArray utf8 = utf8Paragraph(3);
    const QByteArray windows1252("<p>n\xE3o</p>");
    QTest::newRow("a UTF-8 site") << QStringList{"a.html", "b.htm", "c.php"} << QList<QByteArray>{utf8, utf8, windows1252}
                                  << Encoding::Utf8 << QByteArray("\xC3\xA7");
    QTest::newRow("a Windows-1252 site") << QStringList{"a.html", "b.html", "c.html"}
                                         << QList<QByteArray>{windows1252, windows1252, utf8} << Encoding::Windows1252
                                         << QByteArray("\xE7");
    QTest::newRow("no other page") << QStringList() << QList<QByteArray>() << Encoding::Windows1252 << QByteArray("\xE7");
    QTest::newRow("only files that are no pages") << QStringList{"a.txt", "b.css"} << QList<QByteArray>{utf8, utf8}
                                                  << Encoding::Windows1252 << QByteArray("\xE7");
    QTest::newRow("pages of plain ASCII") << QStringList{"a.html", "b.html"} << QList<QByteArray>{"<p>a</p>", "<p>b</p>"}
                                          << Encoding::Windows1252 << QByteArray("\xE7");
}

// A fragment of plain ASCII with no declaration is written, once a letter is typed into it, in the
// encoding most pages of its folder have; its own bytes are the same in either.
void TestEncodingMessages::asciiPageTakesItsFolders()
{
    QFETCH(QStringList, names);
    QFETCH(QList<QByteArray>, pages);
    QFETCH(Encoding, encoding);
    QFETCH(QByteArray, typed);
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(writeBytes(m_dir->filePath(names.at(i)), pages.at(i)));
    const QByteArray fragment("<div>menu</div>\n");
    const QString path = open(fragment);
    QCOMPARE(m_dialogs.warnings, QStringList());
    QCOMPARE(memo()->encoding(), encoding);
    QVERIFY(!memo()->isModified());
    memo()->select(memo()->length(), memo()->length());
    memo()->ReplaceSelection(QStringLiteral("\u00e7"));
    ACTIVATE("Salvar1");
    QCOMPARE(m_dialogs.errors, QStringList());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), fragment + typed);
}

QTEST_MAIN(TestEncodingMessages)
#include "tst_encoding_messages.moc"
