// The page check: the problems Tidy's own program reports for a page, in Portuguese, at the places
// the status bar counts, and the count above them.

#include "core/PageCheck.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <thread>

using PageCheck::Problem;

namespace {

// One row of the program's output, still as text. The prefix is in the language of the run, which
// is why only the English run is used to tell the kinds apart.
struct Reported
{
    qsizetype line;
    qsizetype column;
    QString prefix;
    QString message;
};

// What `tidy -e` prints for `page` in `language`, every error shown, one row per problem.
std::vector<Reported> tidyProgram(const QByteArray &page, const QString &language)
{
    // Removed with the page in it when the function returns.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pagina.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        qFatal("cannot write the page");
    // Closing flushes the page to disk, so the other process reads all of it.
    file.close();
    QProcess tidy;
    // The high limit for shown errors keeps the program from cutting its list short, which one of
    // the pages below depends on.
    tidy.start(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q"), QStringLiteral("-language"),
                                        language, QStringLiteral("--show-errors"), QStringLiteral("1000000"), path});
    // Also false when the program could not be started. Without its report there is nothing to
    // compare with, so the whole run ends here.
    if (!tidy.waitForFinished(30000))
        qFatal("the tidy program did not run (is the tidy package installed?)");
    // Tidy prints its report on standard error.
    const QString output = QString::fromUtf8(tidy.readAllStandardError());
    static const QRegularExpression row(QStringLiteral("^(?:line|linha) (\\d+) (?:column|coluna) (\\d+) - ([^:]+): (.*)$"));
    std::vector<Reported> reported;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        // Lines of any other form are passed over.
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            reported.push_back({match.captured(1).toLongLong(), match.captured(2).toLongLong(), match.captured(3),
                                match.captured(4).trimmed()});
    }
    return reported;
}

// The program's report as problems: kinds from its English prefixes, messages from its Portuguese run.
std::vector<Problem> expectedProblems(const QByteArray &page)
{
    const std::vector<Reported> english = tidyProgram(page, QStringLiteral("en"));
    const std::vector<Reported> portuguese = tidyProgram(page, QStringLiteral("pt_br"));
    // The two reports are paired by index below, which holds only if both have the same number of
    // rows.
    if (english.size() != portuguese.size())
        qFatal("the two runs of tidy differ");
    std::vector<Problem> problems;
    for (std::size_t i = 0; i < english.size(); ++i) {
        // Rows with any other prefix are left out of the comparison. The skip uses the English
        // row, and the index still points at its Portuguese partner.
        if (english[i].prefix != QLatin1String("Warning") && english[i].prefix != QLatin1String("Error"))
            continue;
        problems.push_back({english[i].line, english[i].column,
                            english[i].prefix == QLatin1String("Error") ? Problem::Kind::Error : Problem::Kind::Warning,
                            portuguese[i].message});
    }
    // Ordered by line, then column. The sort is stable, so problems at the same place keep the
    // order in which the program printed them.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem &a, const Problem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return problems;
}

// One text row per problem, so a failed comparison shows what differs, which a comparison of the
// vectors would not.
QString described(const std::vector<Problem> &problems)
{
    QStringList rows;
    for (const Problem &problem : problems)
        rows << QStringLiteral("%1:%2 %3 %4").arg(problem.line).arg(problem.column)
                    .arg(PageCheck::kindName(problem.kind), problem.message);
    return rows.join(QLatin1Char('\n'));
}

// Bytes in UTF-8: the accented letter takes two, which matters where sizes are compared with the
// progress.
const QByteArray kGoodPage = "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                             "<title>Boa</title>\n</head>\n<body>\n<p>Ol\xc3\xa1.</p>\n</body>\n</html>\n";

} // namespace

// Only reportsAsTheTidyProgram starts the external program; the other tests compare PageCheck with
// places and texts written down here.
class TestPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void reportsAsTheTidyProgram_data();
    void reportsAsTheTidyProgram();
    void placesCountAsTheStatusBar_data();
    void placesCountAsTheStatusBar();
    void messagesAreInPortuguese();
    void countText_data();
    void countText();
    void stopEndsTheCheckWithoutProblems();
    void progressReachesTheEnd();
    void checksOnSeveralThreadsAtOnce();
};

void TestPageCheck::reportsAsTheTidyProgram_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("a clean page") << kGoodPage;
    QTest::newRow("no doctype, no title") << QByteArray("<p>texto\n");
    QTest::newRow("unknown elements and unclosed ones")
        << QByteArray("<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n<zz>a</zz>\n"
                      "<div><span>b</div>\n<p>c<p>d\n</body></html>\n");
    QTest::newRow("attributes, entities, anchors")
        << QByteArray("<!DOCTYPE html>\n<html><head><title>a</title></head><body>\n"
                      "<table><tr><td>x</td></tr></table><img src=\"a.png\">\n<p>a &foo; b\n"
                      "<a name=\"k\"></a><a name=\"k\"></a><font color=red>x</font>\n</body>\n</html>\n");
    QTest::newRow("a stray end tag, a bad attribute")
        << QByteArray("<!DOCTYPE html>\n<html><head><title>a</title></head><body>\n</b>\n"
                      "<p class=\"x\" class=\"y\" onclick=>q</p>\n<p id=\"a b\">r</p>\n</body></html>\n");
    QTest::newRow("an old page in capitals")
        << QByteArray("<HTML>\n<HEAD> <Title>T\xc3\xadtulo</Title>\n</HEAD>\n<Body BgColor=\"#FFFFFF\">\n\n\n</Body>\n</HTML>\n");
    // 18 unknown elements, each opened and none closed.
    QTest::newRow("more errors than the program shows by default")
        << QByteArray("<!DOCTYPE html><html><head><title>x</title></head><body>\n")
               + QByteArray("<q1><q2><q3><q4><q5><q6><q7><q8><q9>\n").repeated(2) + "</body></html>\n";
    // No bytes at all: the program gets an empty file and the check an empty array.
    QTest::newRow("an empty page") << QByteArray();
}

void TestPageCheck::reportsAsTheTidyProgram()
{
    QFETCH(QByteArray, page);
    const PageCheck::Result result = PageCheck::check(page);
    // An empty list could also come from a check that stopped or failed, so both are ruled out
    // before the problems are compared.
    QVERIFY(!result.stopped);
    QVERIFY(!result.failed);
    const std::vector<Problem> expected = expectedProblems(page);
    QCOMPARE(described(result.problems), described(expected));
    QVERIFY(result.problems == expected);
}

void TestPageCheck::placesCountAsTheStatusBar_data()
{
    // Each page has one element Tidy does not know, <zz>; the place is where the status bar shows
    // the caret before its "<": a tab, an accented letter and an emoji each one column.
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<qsizetype>("line");
    QTest::addColumn<qsizetype>("column");
    const QByteArray head = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
    const QByteArray foot = "\n</body></html>\n";
    QTest::newRow("plain") << head + "<p>ab<zz>" + foot << qsizetype(3) << qsizetype(6);
    QTest::newRow("a tab") << head + "<p>\t<zz>" + foot << qsizetype(3) << qsizetype(5);
    QTest::newRow("two tabs at the start") << head + "\t\t<zz>" + foot << qsizetype(3) << qsizetype(3);
    // Three letters of two bytes each: counted in bytes the column would be 10, not 7.
    QTest::newRow("accented letters") << head + "<p>\xc3\xa1\xc3\xa7\xc3\xa3<zz>" + foot << qsizetype(3) << qsizetype(7);
    // Four bytes in UTF-8 and two units in a QString, but one column.
    QTest::newRow("an emoji") << head + "<p>\xf0\x9f\x98\x80<zz>" + foot << qsizetype(3) << qsizetype(5);
    // The reference counts with its 8 written characters, not as the one letter it stands for: 3 +
    // 8 + 1 = 12.
    QTest::newRow("a reference counts as written") << head + "<p>&atilde;<zz>" + foot << qsizetype(3) << qsizetype(12);
    QTest::newRow("after a tag split over lines") << head + "<p\nclass=\"a\">x<zz>" + foot << qsizetype(4) << qsizetype(12);
}

void TestPageCheck::placesCountAsTheStatusBar()
{
    QFETCH(QByteArray, page);
    QFETCH(qsizetype, line);
    QFETCH(qsizetype, column);
    const PageCheck::Result result = PageCheck::check(page);
    // The page may give other problems too, so the first error that names the element is the one
    // measured.
    const auto unknown = std::find_if(result.problems.begin(), result.problems.end(), [](const Problem &problem) {
        return problem.kind == Problem::Kind::Error && problem.message.contains(QLatin1String("<zz>"));
    });
    QVERIFY2(unknown != result.problems.end(), qPrintable(described(result.problems)));
    QCOMPARE(unknown->line, line);
    QCOMPARE(unknown->column, column);
}

void TestPageCheck::messagesAreInPortuguese()
{
    // Has no doctype and one unknown element, to bring out the two messages looked for. Others may
    // appear beside them.
    const PageCheck::Result result = PageCheck::check("<p>x<zz>\n");
    QStringList messages;
    for (const Problem &problem : result.problems)
        messages << problem.message;
    QVERIFY2(messages.contains(QStringLiteral("faltando declaração <!DOCTYPE>")), qPrintable(messages.join('\n')));
    QVERIFY2(messages.contains(QStringLiteral("<zz> não é reconhecido!")), qPrintable(messages.join('\n')));
}

// The singular is used for exactly 1, a part with 0 is left out, and with both at 0 a sentence
// takes the place of the count.
void TestPageCheck::countText_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << 0 << QStringLiteral("Nenhum problema encontrado.");
    QTest::newRow("one of each") << 1 << 1 << QStringLiteral("1 erro, 1 aviso");
    QTest::newRow("many of each") << 3 << 5 << QStringLiteral("3 erros, 5 avisos");
    QTest::newRow("errors only") << 2 << 0 << QStringLiteral("2 erros");
    QTest::newRow("one warning only") << 0 << 1 << QStringLiteral("1 aviso");
    QTest::newRow("one error, many warnings") << 1 << 12 << QStringLiteral("1 erro, 12 avisos");
}

void TestPageCheck::countText()
{
    QFETCH(int, errors);
    QFETCH(int, warnings);
    QFETCH(QString, text);
    std::vector<Problem> problems(std::size_t(errors), Problem{1, 1, Problem::Kind::Error, QString()});
    // The warnings go in among the errors, so counting cannot rely on the kinds being grouped: 3
    // and 5 give one error, five warnings, two errors.
    problems.insert(problems.begin() + errors / 2, std::size_t(warnings), Problem{2, 1, Problem::Kind::Warning, QString()});
    QCOMPARE(PageCheck::countText(problems), text);
}

void TestPageCheck::stopEndsTheCheckWithoutProblems()
{
    const QByteArray page = QByteArray("<p><zz>\n").repeated(100000);
    PageCheck::Progress progress;
    // Set before the check begins, so it must end early however fast the machine is.
    progress.stop = true;
    const PageCheck::Result result = PageCheck::check(page, &progress);
    QVERIFY(result.stopped);
    QVERIFY(result.problems.empty());
    // The page has 800000 bytes, and the check must have given up before reading them all.
    QVERIFY(progress.read < page.size());
}

void TestPageCheck::progressReachesTheEnd()
{
    const QByteArray page = kGoodPage.repeated(20000);
    PageCheck::Progress progress;
    const PageCheck::Result result = PageCheck::check(page, &progress);
    QVERIFY(!result.stopped);
    // Progress counts bytes, not characters, so it ends at the size of the array.
    QCOMPARE(progress.read.load(), page.size());
}

void TestPageCheck::checksOnSeveralThreadsAtOnce()
{
    const QByteArray page = QByteArray("<p>x<zz>\n").repeated(50);
    // The result of a check running alone is the measure for the parallel ones.
    const QString expected = described(PageCheck::check(page).problems);
    // Sized before any thread starts, so each thread writes its own element and the vector never
    // moves.
    std::vector<QString> seen(4);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it; the rest is shared by
    // reference and outlives the threads, which are joined below.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = described(PageCheck::check(page).problems); });
    for (std::thread &thread : threads)
        thread.join();
    // Without this, checks that all found nothing would agree and pass.
    QVERIFY(expected.contains(QLatin1String("<zz>")));
    for (const QString &text : seen)
        QCOMPARE(text, expected);
}

// No widgets are used, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(TestPageCheck)
#include "tst_page_check.moc"
