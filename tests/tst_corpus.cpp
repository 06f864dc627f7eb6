// Real pages: every .html and .htm file under a folder is opened and saved again through the file
// commands, and the saved bytes must be the file's own, breaks made CR LF and cut at the first NUL
// (in units of two bytes for a UTF-16 page);
// a page that is plainly UTF-8 opens as UTF-8.

#include "FileFormat.h"
#include "TestSupport.h"

#include <algorithm>

#include <QDir>
#include <QStringDecoder>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Regular files named *.html or *.htm in any case; links to folders are not followed, so a loop
// of links cannot hold the walk.
QStringList pagesUnder(const QString &root)
{
    QStringList pages;
    QDirIterator it(root, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isFile() && info.isReadable())
            pages << info.absoluteFilePath();
    }
    pages.sort();
    return pages;
}

// The encoding a page must open in when it is plainly UTF-8, judged by Qt's own decoder; nothing for
// the pages the other rules decide.
std::optional<TextEncoding::Encoding> plainUtf8(const QByteArray &bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    const QByteArray text = nul < 0 ? bytes : bytes.left(nul);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder(text);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Encoding::Utf8Bom;
    if (std::any_of(text.begin(), text.end(), [](char byte) { return uchar(byte) >= 0x80; }))
        return TextEncoding::Encoding::Utf8;
    return std::nullopt;
}

} // namespace

class TestCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_editor.start(); }
    void cleanupTestCase() { m_editor.stop(); }

    void savedAsOpened_data();
    void savedAsOpened();

private:
    // Opens and saves back each page; returns the pages whose saved bytes differ or that failed.
    QStringList roundTrip(const QStringList &pages, const QString &saveTo);

    EditorFixture m_editor;
    ScriptedDialogs &m_dialogs = m_editor.dialogs;
};

QStringList TestCorpus::roundTrip(const QStringList &pages, const QString &saveTo)
{
    QStringList failed;
    for (const QString &page : pages) {
        m_dialogs.reset();
        m_dialogs.openAnswers = {page};
        m_dialogs.saveAnswers = {saveTo};
        QFile::remove(saveTo);
        // Save As, not Save: Save would write over the original.
        if (!activateControl(QStringLiteral("Abrir1")) || !activateControl(QStringLiteral("SalvarComo1"))) {
            failed << page + QStringLiteral(": no file command");
            continue;
        }
        const std::optional<TextEncoding::Encoding> utf8 = plainUtf8(readAll(page));
        if (!m_dialogs.errors.isEmpty())
            failed << page + QStringLiteral(": ") + m_dialogs.errors.join(QLatin1Char(';'));
        else if (utf8 && memo()->encoding() != *utf8)
            failed << page + QStringLiteral(": not opened as ") + TextEncoding::name(*utf8);
        else if (readAll(saveTo) != normalisedPage(readAll(page)))
            failed << page;
    }
    return failed;
}

void TestCorpus::savedAsOpened_data()
{
    QTest::addColumn<QString>("root"); // "@" builds a small tree of awkward pages first
    QTest::addColumn<int>("count"); // of pages found; -1 for whatever the machine has
    QTest::newRow("the machine's documentation") << "/usr/share/doc" << -1;
    QTest::newRow("awkward pages") << "@" << 8;
    QTest::newRow("no such folder") << "/nonexistent/orvel-corpus" << 0;
}

void TestCorpus::savedAsOpened()
{
    QFETCH(QString, root);
    QFETCH(int, count);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    if (root == QLatin1String("@")) {
        root = work.filePath(QStringLiteral("pages"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/sub")));
        QVERIFY(writeFile(root + QStringLiteral("/lf.html"), "<p>a</p>\n<p>b</p>\n"));
        QVERIFY(writeFile(root + QStringLiteral("/cr.HTM"), "a\rb\n\rc"));
        QVERIFY(writeFile(root + QStringLiteral("/nul.htm"), QByteArray("antes\0depois", 12)));
        QVERIFY(writeFile(root + QStringLiteral("/empty.html"), ""));
        QVERIFY(writeFile(root + QStringLiteral("/sub/high.html"), "\x80\x81\xff\r\n\xe7"));
        QVERIFY(writeFile(root + QStringLiteral("/sub/utf8.html"), "<p>a\xC3\xA7\xC3\xA3o \xF0\x9F\x98\x80</p>\n"));
        QVERIFY(writeFile(root + QStringLiteral("/sub/bom.html"), "\xEF\xBB\xBF<p>\xC3\xA7</p>\r"));
        QVERIFY(writeFile(root + QStringLiteral("/sub/utf16.html"), QByteArray("\xFF\xFE<\0\n\0\x16\x04\r\0\0\0x\0", 14)));
        QVERIFY(writeFile(root + QStringLiteral("/sub/not-a-page.txt"), "x\n"));
        QVERIFY(QFile::link(root, root + QStringLiteral("/sub/loop")));
    }
    const QStringList pages = pagesUnder(root);
    if (count >= 0)
        QVERIFY2(pages.size() == count, qPrintable(pages.join(QLatin1Char('\n'))));
    const QStringList failed = roundTrip(pages, work.filePath(QStringLiteral("saved.html")));
    qInfo("%lld pages under %s opened and saved back", qlonglong(pages.size()), qPrintable(root));
    QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestCorpus)
#include "tst_corpus.moc"
