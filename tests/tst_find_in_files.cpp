// Find and replace in files as plain functions, on a folder each test makes: files in every
// encoding and line-break style, a byte order mark, a binary, links, a file over the size limit,
// a file changed between the search and the replace, and the document open in the editor.

#include "FolderFiles.h"
#include "core/FileNameFilter.h"
#include "core/linux/FolderWalk.h"
#include "document/FileReplace.h"
#include "document/FileSearch.h"
#include "document/DocumentText.h"
#include "core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Spells out each UTF-16 unit low byte first, so the bytes don't depend on the machine's own
// order: "é" (U+00E9) becomes E9 00. A character above U+FFFF goes in as its two surrogates, one
// after the other.
QByteArray utf16le(const QString &text, bool mark)
{
    // The two mark bytes are given with their length and put in by hand, since the loop below
    // writes just what is in the text.
    QByteArray bytes = mark ? QByteArray("\xFF\xFE", 2) : QByteArray();
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// The site every test searches, by relative path and bytes.
const QList<QPair<QString, QByteArray>> &siteFiles()
{
    // Tests take entries from here by index as well (3 is sub/d.css, 4 is bin.js) to check that a
    // file kept its bytes, so a new entry belongs at the end. Bytes with a NUL inside need the
    // explicit length: without it QByteArray would stop at the first one.
    static const QList<QPair<QString, QByteArray>> files = {
        // Windows-1252, CR LF: "café" on line 2.
        {"a.html", QByteArray("<p>um\r\ncaf\xE9 com leite</p>\r\nCAFE\r\n")},
        // UTF-8 with a mark, LF.
        {"b.htm", QByteArray("\xEF\xBB\xBF<p>\nCaf\xC3\xA9 s\xC3\xB3\n</p>\n")},
        // UTF-16 LE with a mark, CR LF.
        {"c.php", utf16le(QStringLiteral("<?php\r\n// café\r\n?>\r\n"), true)},
        // UTF-8 without a mark, lone CR breaks.
        {"sub/d.css", QByteArray("/* \xE2\x82\xAC */\rp { content: \"cafe\" }\r")},
        // A binary named like a script.
        {"bin.js", QByteArray("cafe\0\x01\x02 cafe", 11)},
        // Not taken by the filter.
        {"notes.txt", QByteArray("cafe\n")},
    };
    return files;
}

// notes.txt is the one site file these patterns leave out, which lets the totals below tell "not
// taken" from "taken but skipped".
const QString kFilter = QStringLiteral("*.html;*.htm;*.php;*.css;*.js");

// Both folders are removed with the object, so each test works on its own files. It is handed
// around by reference because QTemporaryDir can't be copied.
struct Site
{
    QTemporaryDir dir;
    QTemporaryDir outside; // what the folder link points to
    QString path(const QString &relative) const { return dir.filePath(relative); }
};

// Builds the whole folder on disk: the plain files first, then the links to them and out of the
// folder. QVERIFY returns from the function it stands in, which is why this one returns void and
// fills the caller's Site.
void makeSite(Site &site)
{
    QVERIFY(site.dir.isValid() && site.outside.isValid());
    for (const auto &[name, bytes] : siteFiles())
        write(site.path(name), bytes);
    write(site.outside.filePath("far/far.html"), "cafe far away\n");
    write(site.outside.filePath("single.html"), "one more cafe\n");
    QVERIFY(QFile::link(site.outside.filePath("far"), site.path("linked-folder")));
    QVERIFY(QFile::link(site.outside.filePath("single.html"), site.path("sub/link-out.html")));
    // The same file twice: searched once, under its own name.
    QVERIFY(QFile::link(site.path("a.html"), site.path("sub/link-to-a.html")));
    // The target is never made. The name still matches the filter, so the search has to take the
    // file, fail to open it and count it as skipped.
    QVERIFY(QFile::link(site.path("missing.html"), site.path("dangling.html")));
    // Over the size limit without taking the disk: a sparse file.
    QFile large(site.path("large.html"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // One byte past the limit is the smallest size that must be refused. The "cafe" at its start
    // would show up as an extra row if the file were searched after all.
    QVERIFY(large.write("cafe") == 4 && large.resize(kLargestSearched + 1));
}

// What a finished search leaves behind, gathered in one place so that a test can compare rows and
// counters at leisure.
struct Outcome
{
    std::vector<SearchedFile> files; // by relative path
    FolderSearch::Progress progress;
};

// Runs one search to its end. The request comes by value because it is moved into the search, so a
// test can change its own copy and search again with it.
Outcome searchAll(FolderSearch::Request request)
{
    // Tests for null, not for empty: a request whose filter is set to an empty but non-null string
    // keeps it.
    if (request.filter.isNull())
        request.filter = kFilter;
    FolderSearch search(std::move(request));
    Outcome outcome;
    // The files are handed over while the threads still work, so this polls with a short sleep
    // instead of spinning.
    while (!search.finished()) {
        for (SearchedFile &file : search.takeFound())
            outcome.files.push_back(std::move(file));
        QThread::msleep(1);
    }
    // A file may be handed in after the loop's last take and before finished() turns true. Without
    // this second take it would be lost now and then.
    for (SearchedFile &file : search.takeFound())
        outcome.files.push_back(std::move(file));
    outcome.progress = search.progress();
    // Sorting by path gives the tests fixed indexes, such as files[0]. It also hides the order of
    // arrival, so filesComeInTheFoldersOrder has its own loop.
    std::sort(outcome.files.begin(), outcome.files.end(),
              [](const SearchedFile &a, const SearchedFile &b) { return a.relativePath < b.relativePath; });
    return outcome;
}

// Leaves subfolders at the request's default, which the tests that expect rows from "sub/" rely
// on. The matcher may be null here if the caller sets one before searching.
FolderSearch::Request folderRequest(const QString &folder, std::shared_ptr<const TextMatcher> matcher, int threads)
{
    FolderSearch::Request request;
    request.folder = folder;
    request.filter = kFilter;
    request.matcher = std::move(matcher);
    request.threads = threads;
    return request;
}

// The options are {matchCase, wholeWord}. Left out, both are off, and then "cafe" also finds
// "CAFÉ".
FolderSearch::Request request(const Site &site, const QString &text, FindOptions options = {}, int threads = 3)
{
    return folderRequest(site.dir.path(), std::make_shared<PlainTextMatcher>(text, options), threads);
}

// "relative:line:marked text" for each row, [the match] in brackets.
QStringList rows(const Outcome &outcome)
{
    // One row for each match, not for each line: two matches on one line give the line twice, with
    // the brackets in different places.
    QStringList result;
    for (const SearchedFile &file : outcome.files) {
        for (const FoundLine &line : file.found) {
            QString text = line.lineText;
            // The closing bracket goes in first, because an insertion moves what comes after it.
            // For "cafe!" with start 0 and length 4, "]" at 4 gives "cafe]!", then "[" at 0 gives
            // "[cafe]!".
            text.insert(line.markStart + line.markLength, QLatin1Char(']'));
            text.insert(line.markStart, QLatin1Char('['));
            // The line's text is the last argument, so a "%1" inside it is not taken for a place
            // to fill.
            result << QStringLiteral("%1:%2:%3").arg(file.relativePath).arg(line.line).arg(text);
        }
    }
    return result;
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the rows
// for the one of the same name. No state is kept between them: each makes the files it needs.
class TestFindInFiles : public QObject
{
    Q_OBJECT

private slots:
    void filterMatches_data();
    void filterMatches();
    void everyEncodingIsSearchedAsOpenReadsIt_data();
    void everyEncodingIsSearchedAsOpenReadsIt();
    void subfoldersCanBeLeftOut();
    void walkStops();
    void longLineShowsTheMatch();
    void replaceKeepsEachFilesFormat();
    void replacementGoesThroughTheGate();
    void changedFileIsLeftAlone_data();
    void changedFileIsLeftAlone();
    void textEndingAtNulIsNotWritten();
    void failedWriteLeavesThatFileWholeAndTheOthersDone();
    void openDocumentIsSearchedInItsText();
    void stoppedSearchEnds();
    void filesComeInTheFoldersOrder();
    void regularExpressionsAcrossBreaks();
    void regularExpressionReplacementHasGroups();
};

// The rows pin down that a pattern must cover the whole name ("index.html.bak" is refused by
// "*.html"), that blanks, commas and semicolons part the patterns, and that "?" stands for exactly
// one character.
void TestFindInFiles::filterMatches_data()
{
    QTest::addColumn<QString>("filter");
    // Names are bytes because that is what Linux gives. The last row has a lone E9, which is not
    // valid UTF-8 and must still match "*.html".
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("first pattern") << kFilter << QByteArray("index.html") << true;
    QTest::newRow("last pattern") << kFilter << QByteArray("app.js") << true;
    QTest::newRow("either case") << kFilter << QByteArray("INDEX.HTM") << true;
    QTest::newRow("other extension") << kFilter << QByteArray("index.html.bak") << false;
    QTest::newRow("no extension") << kFilter << QByteArray("html") << false;
    QTest::newRow("blanks and commas") << QStringLiteral(" *.css , *.txt ;") << QByteArray("a.txt") << true;
    QTest::newRow("question mark") << QStringLiteral("page?.html") << QByteArray("page1.html") << true;
    QTest::newRow("question mark is one") << QStringLiteral("page?.html") << QByteArray("page12.html") << false;
    QTest::newRow("empty takes all") << QString() << QByteArray("anything") << true;
    QTest::newRow("name not UTF-8") << QStringLiteral("*.html") << QByteArray("caf\xE9.html") << true;
}

void TestFindInFiles::filterMatches()
{
    QFETCH(QString, filter);
    QFETCH(QByteArray, name);
    QFETCH(bool, taken);
    QCOMPARE(FileNameFilter(filter).matches(name), taken);
}

void TestFindInFiles::everyEncodingIsSearchedAsOpenReadsIt_data()
{
    QTest::addColumn<int>("threads");
    // The same rows and counters are expected with one thread and with four, so a result that
    // hangs on how the work is shared out fails one of the two.
    QTest::newRow("one thread") << 1;
    QTest::newRow("four threads") << 4;
}

void TestFindInFiles::everyEncodingIsSearchedAsOpenReadsIt()
{
    QFETCH(int, threads);
    Site site;
    makeSite(site);
    const Outcome outcome = searchAll(request(site, QStringLiteral("cafe"), {}, threads));
    // Accents folded, either case; a page's own breaks make its lines; the link to a file is
    // searched, the folder link is not followed, the link to a file met already is left out; the
    // binary, the large file and the link that leads nowhere are counted, not searched; notes.txt
    // is not taken at all.
    const QStringList expected = {
        QStringLiteral("a.html:2:[café] com leite</p>"),
        QStringLiteral("a.html:3:[CAFE]"),
        QStringLiteral("b.htm:2:[Café] só"),
        QStringLiteral("c.php:2:// [café]"),
        QStringLiteral("sub/d.css:2:p { content: \"[cafe]\" }"),
        QStringLiteral("sub/link-out.html:1:one more [cafe]"),
    };
    QCOMPARE(rows(outcome), expected);
    QCOMPARE(outcome.progress.skipped, 3);
    // The eight are the four text files a.html, b.htm, c.php and sub/d.css, then bin.js,
    // large.html, dangling.html and sub/link-out.html. The skipped ones count as done too, so done
    // reaches total at the end.
    QCOMPARE(outcome.progress.total, 8);
    QCOMPARE(outcome.progress.done, 8);
    // Each match is where the text read as Open reads it has it.
    for (const SearchedFile &file : outcome.files) {
        const DocumentText::Loaded loaded = DocumentText::read(file.path);
        for (const FoundLine &line : file.found)
            QCOMPARE(loaded.store.text(line.match.start, line.match.start + line.match.length).toLower().left(3),
                     QStringLiteral("caf"));
    }
}

void TestFindInFiles::subfoldersCanBeLeftOut()
{
    Site site;
    makeSite(site);
    FolderSearch::Request options = request(site, QStringLiteral("cafe"));
    // Takes away sub/d.css and sub/link-out.html, so the total falls from 8 to 6. The three
    // skipped files lie in the top folder and are still counted.
    options.subfolders = false;
    const Outcome outcome = searchAll(options);
    QCOMPARE(rows(outcome), (QStringList{"a.html:2:[café] com leite</p>", "a.html:3:[CAFE]", "b.htm:2:[Café] só",
                                         "c.php:2:// [café]"}));
    QCOMPARE(outcome.progress.total, 6);
    QCOMPARE(outcome.progress.skipped, 3);
}

void TestFindInFiles::walkStops()
{
    Site site;
    makeSite(site);
    // The walk watches this flag and gives up once it is true; here it stays false, so the list is
    // complete.
    const std::atomic<bool> go{false};
    // The predicate takes every name, so notes.txt is listed as well. The walk itself drops
    // sub/link-to-a.html, whose file was met as a.html, but keeps dangling.html, bin.js and
    // large.html: turning those down is left to the search.
    const std::vector<QByteArray> all = FolderWalk::filesUnder(FileNames::encode(site.dir.path()), true,
                                                               [](QByteArrayView) { return true; }, go);
    QStringList names;
    for (const QByteArray &path : all)
        names << QString::fromUtf8(path.mid(site.dir.path().size() + 1));
    // Compared without sorting, so the order of the walk is part of the check. It also decides
    // which name of a file is met first.
    QCOMPARE(names, (QStringList{"a.html", "b.htm", "bin.js", "c.php", "dangling.html", "large.html", "notes.txt",
                                 "sub/d.css", "sub/link-out.html"}));
    // With the flag set before the walk starts, not even the first file may come back.
    const std::atomic<bool> stopped{true};
    QVERIFY(FolderWalk::filesUnder(FileNames::encode(site.dir.path()), true, [](QByteArrayView) { return true; },
                                   stopped).empty());
}

void TestFindInFiles::longLineShowsTheMatch()
{
    // The line is 10004 characters long with the match in the middle, so it has to be cut on both
    // sides to stay under the limit checked below.
    const QString line = QString(5000, QLatin1Char('x')) + QStringLiteral("alvo") + QString(5000, QLatin1Char('y'));
    const editor::TextStore text = editor::TextStore::fromText(QStringLiteral("um\r\n") + line + QStringLiteral("\r\nfim"));
    const std::vector<FoundLine> found = findLines(text, PlainTextMatcher(QStringLiteral("alvo"), {}));
    QCOMPARE(found.size(), size_t(1));
    QCOMPARE(found[0].line, 2);
    // "um" and its CR LF take 4 positions and the x's 5000, so the match starts at 5004. It is a
    // position in the whole text, whatever was cut from the row.
    QCOMPARE(found[0].match.start, 4 + 5000);
    QVERIFY(found[0].lineText.size() < 400);
    // markStart counts inside the shortened text, with the leading "…" included. A mark still
    // counted from the start of the full line would miss "alvo" here.
    QCOMPARE(found[0].lineText.mid(found[0].markStart, found[0].markLength), QStringLiteral("alvo"));
    QVERIFY(found[0].lineText.startsWith(QStringLiteral("\u2026x")) && found[0].lineText.endsWith(QStringLiteral("y\u2026")));
}

void TestFindInFiles::replaceKeepsEachFilesFormat()
{
    Site site;
    makeSite(site);
    // 0640 is unlike the mode a new file commonly gets, so a replace that forgot to copy the
    // permissions would show.
    QVERIFY(::chmod(QFile::encodeName(site.path("b.htm")).constData(), 0640) == 0);
    struct stat before = {};
    QVERIFY(::stat(QFile::encodeName(site.path("b.htm")).constData(), &before) == 0);
    const Outcome outcome = searchAll(request(site, QStringLiteral("café"), {true, false}));
    PlainTextMatcher matcher(QStringLiteral("café"), {true, false});
    std::atomic<qsizetype> done{0};
    const std::vector<FileReplaced> results =
        replaceInFiles(outcome.files, matcher, QStringLiteral("chá"), 2, done);
    // The counter moves by files, not by matches.
    QCOMPARE(done.load(), qsizetype(outcome.files.size()));
    for (const FileReplaced &result : results)
        QCOMPARE(int(result.verdict), int(ReplaceVerdict::Replaced));
    // "á" is written as the single byte E1, the file's own Windows-1252, and the CR LF breaks
    // stay.
    QCOMPARE(bytesOf(site.path("a.html")), QByteArray("<p>um\r\nch\xE1 com leite</p>\r\nCAFE\r\n"));
    QCOMPARE(bytesOf(site.path("b.htm")), QByteArray("\xEF\xBB\xBF<p>\nCaf\xC3\xA9 s\xC3\xB3\n</p>\n")); // "Café": case kept it out
    QCOMPARE(bytesOf(site.path("c.php")), utf16le(QStringLiteral("<?php\r\n// chá\r\n?>\r\n"), true));
    QCOMPARE(bytesOf(site.path("bin.js")), siteFiles()[4].second);
    QCOMPARE(bytesOf(site.path("sub/d.css")), siteFiles()[3].second);

    // Replacing "Café" in b.htm: mark, LF and permissions kept, a new file renamed into place.
    const Outcome second = searchAll(request(site, QStringLiteral("Café"), {true, false}));
    QCOMPARE(second.files.size(), size_t(1));
    // The replacement carries a CR LF on purpose: b.htm breaks its lines with LF, so a lone LF
    // must come out in the expected bytes below.
    const FileReplaced result = replaceInFile(second.files[0], PlainTextMatcher(QStringLiteral("Café"), {true, false}),
                                              QStringLiteral("Chá\r\nquente"));
    QCOMPARE(int(result.verdict), int(ReplaceVerdict::Replaced));
    QCOMPARE(result.count, 1);
    QCOMPARE(bytesOf(site.path("b.htm")), QByteArray("\xEF\xBB\xBF<p>\nCh\xC3\xA1\nquente s\xC3\xB3\n</p>\n"));
    struct stat after = {};
    QVERIFY(::stat(QFile::encodeName(site.path("b.htm")).constData(), &after) == 0);
    // The mask keeps the permission bits and drops those for the file's type.
    QCOMPARE(after.st_mode & 0777, before.st_mode & 0777);
    // The new file is made while the old one still exists, so the two can't share an inode number.
    // An equal number would mean the old file was written over in place.
    QVERIFY(after.st_ino != before.st_ino);
}

// The replacement must fit the file's encoding. In Windows-1252 "€" has a byte, 80, but the emoji
// U+1F600 has none and goes in as the character reference &#128512;, its code in decimal.
void TestFindInFiles::replacementGoesThroughTheGate()
{
    Site site;
    makeSite(site);
    FolderSearch::Request options = request(site, QStringLiteral("leite"));
    const Outcome outcome = searchAll(options);
    QCOMPARE(outcome.files.size(), size_t(1));
    const FileReplaced result = replaceInFile(outcome.files[0], PlainTextMatcher(QStringLiteral("leite"), {}),
                                              QStringLiteral("€ 😀"));
    QCOMPARE(int(result.verdict), int(ReplaceVerdict::Replaced));
    QCOMPARE(bytesOf(site.path("a.html")), QByteArray("<p>um\r\ncaf\xE9 com \x80 &#128512;</p>\r\nCAFE\r\n"));
    // Once written, the file is no longer the one searched.
    QCOMPARE(int(replaceInFile(outcome.files[0], PlainTextMatcher(QStringLiteral("leite"), {}), QStringLiteral("x")).verdict),
             int(ReplaceVerdict::Changed));
}

// Both rows still contain "café", so finding the text again is not enough to go on: the file has
// to be the one that was searched.
void TestFindInFiles::changedFileIsLeftAlone_data()
{
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<bool>("sameTime");
    QTest::newRow("text added") << QByteArray("<p>um\r\ncaf\xE9 com leite</p>\r\nCAFE\r\nmais\r\n") << false;
    // Same size, and its time set back: the matches moved.
    QTest::newRow("same size and time") << QByteArray("<p>um\r\nleite com caf\xE9</p>\r\nCAFE\r\n") << true;
}

void TestFindInFiles::changedFileIsLeftAlone()
{
    QFETCH(QByteArray, changed);
    QFETCH(bool, sameTime);
    Site site;
    makeSite(site);
    const Outcome outcome = searchAll(request(site, QStringLiteral("café")));
    const QByteArray path = QFile::encodeName(site.path("a.html"));
    struct stat searched = {};
    // The times must be read before the file is written over, since they are what the sameTime row
    // puts back.
    QVERIFY(::stat(path.constData(), &searched) == 0);
    write(site.path("a.html"), changed);
    if (sameTime) {
        // utimensat takes the access time first, then the modification time, both to the
        // nanosecond. With the size equal too, neither size nor modification time can tell the two
        // versions apart.
        const struct timespec times[2] = {searched.st_atim, searched.st_mtim};
        QVERIFY(::utimensat(AT_FDCWD, path.constData(), times, 0) == 0);
    }
    std::atomic<qsizetype> done{0};
    const PlainTextMatcher matcher(QStringLiteral("café"), {});
    const std::vector<FileReplaced> results = replaceInFiles(outcome.files, matcher, QStringLiteral("chá"), 3, done);
    QStringList verdicts;
    // results[i] belongs to files[i], whatever thread did the work. A replaced file shows its
    // count and any other the reason, so one list checks the refusal and the files that went
    // through.
    for (size_t i = 0; i < results.size(); ++i)
        verdicts << outcome.files[i].relativePath + QLatin1Char('=')
                        + (results[i].verdict == ReplaceVerdict::Replaced ? QString::number(results[i].count)
                                                                          : reasonText(results[i].verdict));
    QCOMPARE(verdicts, (QStringList{"a.html=o arquivo mudou desde a busca", "b.htm=1", "c.php=1", "sub/d.css=1",
                                    "sub/link-out.html=1"}));
    QCOMPARE(bytesOf(site.path("a.html")), changed);
    // Written as UTF-8 with its lone CR breaks kept: "á" is two bytes here, where a.html would
    // have had one.
    QCOMPARE(bytesOf(site.path("sub/d.css")), QByteArray("/* \xE2\x82\xAC */\rp { content: \"ch\xC3\xA1\" }\r"));
}

void TestFindInFiles::textEndingAtNulIsNotWritten()
{
    Site site;
    makeSite(site);
    // A NUL past the first 8 KB: the text before it is searched, as Open shows it, but a write
    // would lose what follows.
    const QByteArray bytes = QByteArray(kBinaryHead + 10, 'a') + " cafe " + QByteArray("\0tail", 5);
    write(site.path("late-nul.js"), bytes);
    const Outcome outcome = searchAll(request(site, QStringLiteral("cafe"), {true, true}));
    // Other files of the site hold "cafe" as well, so the file is looked up by name and not by
    // index.
    const auto late = std::find_if(outcome.files.begin(), outcome.files.end(),
                                   [](const SearchedFile &f) { return f.relativePath == QLatin1String("late-nul.js"); });
    QVERIFY(late != outcome.files.end());
    QCOMPARE(late->found.size(), size_t(1));
    QCOMPARE(int(replaceInFile(*late, PlainTextMatcher(QStringLiteral("cafe"), {true, true}), QStringLiteral("x")).verdict),
             int(ReplaceVerdict::EndsAtNul));
    QCOMPARE(bytesOf(site.path("late-nul.js")), bytes);
}

void TestFindInFiles::failedWriteLeavesThatFileWholeAndTheOthersDone()
{
    // The files are written together and put in place at the end: one whose new text cannot be
    // written (past the file size limit) is told of on its own and stays as it was.
    QTemporaryDir dir;
    // With 96 KB of letters before the match, the new text can't fit under the 64 KB limit set
    // below, while the other two files are a few bytes long.
    const QByteArray big = QByteArray(96 * 1024, 'a') + " cafe\r\n";
    write(dir.filePath("a.html"), "<p>cafe\r\n");
    write(dir.filePath("big.html"), big);
    write(dir.filePath("sub/c.html"), "cafe\ncafe\n");
    // An uncommon mode again, so that the check at the end proves it was carried over to the new
    // file.
    QVERIFY(::chmod(QFile::encodeName(dir.filePath("sub/c.html")).constData(), 0604) == 0);
    const Outcome outcome =
        searchAll(folderRequest(dir.path(), std::make_shared<PlainTextMatcher>(QStringLiteral("cafe"), FindOptions{}), 2));
    QCOMPARE(outcome.files.size(), size_t(3));

    struct rlimit unlimited = {};
    // The limit holds for the whole process, so the old one is kept to be put back. Only the soft
    // limit is lowered: a process without privileges may raise that again up to the hard one, but
    // not the hard one itself.
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    struct rlimit limited = unlimited;
    limited.rlim_cur = 64 * 1024;
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // fails with an error instead, which is the case under test, so this has to come before the
    // limit.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::atomic<qsizetype> done{0};
    const std::vector<FileReplaced> results =
        replaceInFiles(outcome.files, PlainTextMatcher(QStringLiteral("cafe"), {}), QStringLiteral("ch\u00E1"), 3, done);
    // Put back before any result is checked: a failed check returns at once, and the tests that
    // follow would run under the small limit.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    ::signal(SIGXFSZ, oldHandler);

    QCOMPARE(results.size(), size_t(3));
    QCOMPARE(int(results[0].verdict), int(ReplaceVerdict::Replaced));
    QCOMPARE(int(results[1].verdict), int(ReplaceVerdict::WriteFailed));
    QCOMPARE(int(results[2].verdict), int(ReplaceVerdict::Replaced));
    QCOMPARE(results[2].count, 2);
    // The file that failed counts as done as well, so the counter still reaches the number of
    // files.
    QCOMPARE(done.load(), 3);
    // The file was plain ASCII and gets "á" as the one byte E1: text with no sign of UTF-8 is
    // written as Windows-1252.
    QCOMPARE(bytesOf(dir.filePath("a.html")), QByteArray("<p>ch\xE1\r\n"));
    QCOMPARE(bytesOf(dir.filePath("big.html")), big);
    QCOMPARE(bytesOf(dir.filePath("sub/c.html")), QByteArray("ch\xE1\nch\xE1\n"));
    struct stat info = {};
    QVERIFY(::stat(QFile::encodeName(dir.filePath("sub/c.html")).constData(), &info) == 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0604));
    // No new file is left behind, whether it took its old one's place or not.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.html", "big.html"}));
    // Hidden entries are listed too, since a temporary file whose name starts with a dot would
    // otherwise go unseen.
    QCOMPARE(QDir(dir.filePath("sub")).entryList(QDir::Files | QDir::Hidden), (QStringList{"c.html"}));
}

void TestFindInFiles::openDocumentIsSearchedInItsText()
{
    Site site;
    makeSite(site);
    FolderSearch::Request options = request(site, QStringLiteral("cafe"), {true, true});
    options.openDocumentPath = site.path("sub/d.css");
    options.openDocument = editor::TextStore::fromText(QStringLiteral("edited\r\ncafe and cafe\r\n"));
    const Outcome outcome = searchAll(options);
    QCOMPARE(rows(outcome), (QStringList{"sub/d.css:2:[cafe] and cafe", "sub/d.css:2:cafe and [cafe]",
                                         "sub/link-out.html:1:one more [cafe]"}));
    // The flag travels with the result, and the replace goes by the result too: the open document
    // is passed over with a count of 0 while the others are written.
    QVERIFY(outcome.files[0].isOpenDocument);
    QVERIFY(!outcome.files[1].isOpenDocument);
    std::atomic<qsizetype> done{0};
    const PlainTextMatcher matcher(QStringLiteral("cafe"), {true, true});
    const std::vector<FileReplaced> results = replaceInFiles(outcome.files, matcher, QStringLiteral("x"), 2, done);
    QCOMPARE(results[0].count, 0);
    QCOMPARE(bytesOf(site.path("sub/d.css")), siteFiles()[3].second); // the editor changes it, not the disk
    QCOMPARE(results[1].count, 1);
}

// Two thousand files give the two threads far more work than they can do before stop() is called,
// so a stop that was ignored would show as done reaching 2000.
void TestFindInFiles::stoppedSearchEnds()
{
    QTemporaryDir dir;
    for (int i = 0; i < 2000; ++i)
        write(dir.filePath(QStringLiteral("p%1.html").arg(i)), QByteArray(2000, 'a') + " cafe\n");
    FolderSearch search(folderRequest(dir.path(), std::make_shared<PlainTextMatcher>(QStringLiteral("cafe"), FindOptions{}), 2));
    search.stop();
    // Stopping is a request and the threads need a moment to end, so this asks again until
    // finished() is true or the time runs out. Nothing is taken from the search, so its end must
    // not wait for that.
    QTRY_VERIFY(search.finished());
    QVERIFY(search.progress().done < 2000);
}

void TestFindInFiles::filesComeInTheFoldersOrder()
{
    QTemporaryDir dir;
    QStringList expected;
    for (int i = 0; i < 300; ++i) {
        // Padded to three digits (p007.html), so the order by name is the order by number.
        const QString name = QStringLiteral("p%1.html").arg(i, 3, 10, QLatin1Char('0'));
        // Files of very different sizes, so that the threads finish them out of turn.
        write(dir.filePath(name), QByteArray((i % 7) * 20000, 'a') + " cafe\n");
        expected << name;
    }
    FolderSearch search(folderRequest(dir.path(), std::make_shared<PlainTextMatcher>(QStringLiteral("cafe"), FindOptions{}), 6));
    QStringList handed;
    for (bool finished = false; !finished;) {
        // finished() is read before the take. When it says true, the files are all there and this
        // last round collects them; asked after the take, files handed in between the two calls
        // would be missed.
        finished = search.finished();
        for (const SearchedFile &file : search.takeFound())
            handed << file.relativePath;
    }
    QCOMPARE(handed, expected);
}

void TestFindInFiles::regularExpressionsAcrossBreaks()
{
    QTemporaryDir dir;
    write(dir.filePath("w.html"), "um\r\ndois tr\xEAs\r\n"); // Windows-1252, CR LF
    write(dir.filePath("u.htm"), "x\num\ndois\n");          // ASCII, LF
    write(dir.filePath("r.css"), "um\rdois\r");              // CR
    FolderSearch::Request options = folderRequest(dir.path(), nullptr, 2);
    // One \n is one break of the file's own kind; the mark stays on the match's first line.
    options.matcher = std::make_shared<RegexTextMatcher>(QStringLiteral("um\\ndois"), FindOptions{});
    QCOMPARE(rows(searchAll(options)), (QStringList{"r.css:1:[um]", "u.htm:2:[um]", "w.html:1:[um]"}));
    // ^ at every line's start; accents are not folded.
    options.matcher = std::make_shared<RegexTextMatcher>(QStringLiteral("^d\\w+ tr.s$"), FindOptions{});
    QCOMPARE(rows(searchAll(options)), QStringList{"w.html:2:[dois três]"});
    options.matcher = std::make_shared<RegexTextMatcher>(QStringLiteral("tres"), FindOptions{});
    // "." in the pattern above stood for "ê", but a plain "e" does not: unlike the plain search,
    // an expression takes accents as written even with case ignored.
    QVERIFY(rows(searchAll(options)).isEmpty());

    const RegexTextMatcher bad(QStringLiteral("(um"), {});
    QVERIFY(!bad.isValid());
    QVERIFY2(bad.errorText().startsWith(QStringLiteral("Expressão inválida: ")), qPrintable(bad.errorText()));
    const RegexTextMatcher good(QStringLiteral("(um)"), {});
    // An empty text means the replacement can be used: "$1" is the one group and "$$" a dollar
    // sign. "$2" names a group the expression lacks and must be refused before a file is touched.
    QVERIFY(good.replacementError(QStringLiteral("$1 $$")).isEmpty());
    QVERIFY(!good.replacementError(QStringLiteral("$2")).isEmpty());
}

void TestFindInFiles::regularExpressionReplacementHasGroups()
{
    QTemporaryDir dir;
    write(dir.filePath("w.html"), "<p>um\r\ndois</p>\r\n<p>um\r\ntr\xEAs</p>\r\n");
    write(dir.filePath("u.htm"), "\xEF\xBB\xBFum\ndois\n");
    FolderSearch::Request options = folderRequest(dir.path(), nullptr, 2);
    // Group 1 has the name a and holds "um", group 2 is the word after the break. \R takes CR LF
    // as one break as well as a lone LF, so one expression serves both files.
    const auto matcher = std::make_shared<RegexTextMatcher>(QStringLiteral("(?<a>um)\\R(\\w+)"), FindOptions{});
    options.matcher = matcher;
    const Outcome outcome = searchAll(options);
    std::atomic<qsizetype> done{0};
    const std::vector<FileReplaced> results =
        replaceInFiles(outcome.files, *matcher, QStringLiteral("$2 ${a} $$ 😀"), 2, done);
    QCOMPARE(results.size(), size_t(2));
    QCOMPARE(results[0].count, 1);
    QCOMPARE(results[1].count, 2);
    // The literal is split after the mark because "d" is a hex digit: in one piece, \xBF would run
    // on into "dois". In UTF-8 the emoji is written as itself; in w.html below it becomes a
    // reference.
    QCOMPARE(bytesOf(dir.filePath("u.htm")), QByteArray("\xEF\xBB\xBF" "dois um $ \xF0\x9F\x98\x80\n"));
    QCOMPARE(bytesOf(dir.filePath("w.html")),
             QByteArray("<p>dois um $ &#128512;</p>\r\n<p>tr\xEAs um $ &#128512;</p>\r\n"));
}

// Runs without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestFindInFiles)
#include "tst_find_in_files.moc"
