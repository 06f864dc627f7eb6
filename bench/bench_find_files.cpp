// Find and replace in files on the generated site (bench/gen_site.py), in process: run by hand
// (bench/find_files.sh). Prints one line per figure with its reference and target.
//   bench_find_files SITE WORK   WORK: an empty folder on the same disk for the replace runs
//
// find: FolderSearch of a word over the site's 10,000 pages against `rg -c` with as many threads;
// key: a key at the end of a 100 KB page while that search runs in the Localizar em arquivos
// window, against the same key with no search; replace: Replace All of the word in the 1,000 pages
// that hold it, against `cp` of those files.

#include "TestSupport.h"

#include "dialogs/LocalizarArquivos.h"
#include "dialogs/SearchResults.h"
#include "document/FileReplace.h"
#include "document/FileSearch.h"
#include "document/ParallelWork.h"
#include "mainwindow/FileSearchCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

const QString kWord = QStringLiteral("lanterna");

// Sorts its own copy, so the caller's samples keep their order. Index size / 2 is the 3rd of 5
// values and, for an even count, the upper of the two middle ones: the 21st of 40. An empty sample
// gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double percentile90(std::vector<double> values)
{
    // The index rounds down and stays inside the vector: 40 samples give index 36, the 37th
    // smallest, and a single sample gives index 0.
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() * 9 / 10];
}

// A reference of 0, as an empty sample gives, prints a ratio of 0.00 in place of a division by
// zero. The target is only printed; no figure is judged against it here.
void row(const char *what, double value, double reference, const char *referenceName, double target)
{
    std::printf("%-58s %9.1f ms  %9.1f ms %-22s ratio %5.2f  target <= %.1f\n", what, value, reference,
                referenceName, reference > 0 ? value / reference : 0.0, target);
    std::fflush(stdout);
}

double msOf(const std::function<void()> &run)
{
    QElapsedTimer clock;
    clock.start();
    run();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs a program to its end; its standard output.
QByteArray runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // -1 waits without a limit, where the default gives up after 30 seconds. A program that cannot
    // be started returns here at once, with empty output.
    process.waitForFinished(-1);
    return process.readAllStandardOutput();
}

struct Found
{
    qsizetype matches = 0;
    std::vector<SearchedFile> files;
};

// Runs one FolderSearch to its end and gathers its files by polling. The sleep between polls can
// add about a millisecond to the time a caller measures.
Found searchSite(const QString &folder, const std::shared_ptr<const TextMatcher> &matcher, int threads)
{
    FolderSearch::Request request;
    request.folder = folder;
    request.filter = QStringLiteral("*.html;*.htm;*.php;*.css;*.js");
    request.matcher = matcher;
    request.threads = threads;
    FolderSearch search(std::move(request));
    Found found;
    for (bool finished = false; !finished;) {
        // Read before takeFound, so that one more take follows once the search has finished. Read
        // after it, files found between the last take and the end would be lost.
        finished = search.finished();
        for (SearchedFile &file : search.takeFound()) {
            // Counted before the move below, after which file.found can no longer be relied on.
            found.matches += qsizetype(file.found.size());
            found.files.push_back(std::move(file));
        }
        if (!finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return found;
}

// Our two searches and rg take turns in each of five rounds, so that a slow spell of the machine
// weighs on all three medians. The folded and the exact search are set against the same rg times;
// rg itself matches case by default.
void findFigures(const QString &site, int threads)
{
    const auto folded = std::make_shared<PlainTextMatcher>(kWord, FindOptions{});
    const auto exact = std::make_shared<PlainTextMatcher>(kWord, FindOptions{true, false});
    const QStringList rgArguments{QStringLiteral("-c"), QStringLiteral("-j"), QString::number(threads), kWord, site};
    runProgram(QStringLiteral("rg"), rgArguments); // both read the site from the page cache
    const Found first = searchSite(site, folded, threads);
    const QList<QByteArray> rgFiles = runProgram(QStringLiteral("rg"), rgArguments).trimmed().split('\n');
    std::printf("site %s: %lld matches in %zu files found; rg -c lists %lld files; %d threads\n", qPrintable(site),
                qlonglong(first.matches), first.files.size(), qlonglong(rgFiles.size()), threads);
    std::vector<double> ours, oursExact, rg;
    for (int i = 0; i < 5; ++i) {
        ours.push_back(msOf([&] { searchSite(site, folded, threads); }));
        oursExact.push_back(msOf([&] { searchSite(site, exact, threads); }));
        rg.push_back(msOf([&] { runProgram(QStringLiteral("rg"), rgArguments); }));
    }
    row("find a word in the site (case and accents folded)", median(ours), median(rg), "rg -c, same threads", 2);
    row("find a word in the site (Diferenciar maiúsculas)", median(oursExact), median(rg), "rg -c, same threads", 2);
}

// Times keys typed at the end of the page: a thread posts a key at random moments and the time
// until the editing area next paints is taken, for as long as `going` says.
class KeyTimer : public QObject
{
public:
    // The filter sits on the viewport because that is the widget of a scroll area that receives
    // its paint events. It is taken off again through memo(), so a KeyTimer must be gone before
    // the editor is.
    KeyTimer() { memo()->viewport()->installEventFilter(this); }
    ~KeyTimer() override { memo()->viewport()->removeEventFilter(this); }

    // One key is under way at a time: the poster thread notes the time and queues the key, the
    // window's thread types it, textChanged sets m_typed, and the next paint records the sample
    // and sets m_shown, which lets the poster go on. When `going` turns false first, fewer than
    // `samples` times come back, perhaps none.
    std::vector<double> run(int samples, const std::function<bool()> &going)
    {
        std::vector<double> times;
        std::atomic<bool> stop{false};
        std::thread poster([&] {
            // A fixed seed repeats the same pauses, of 15 to 44 ms, in each run, so keys alone and
            // keys during a search are spaced alike.
            std::mt19937 random(7);
            while (!stop.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(15 + random() % 30));
                // The time is stored and m_shown cleared before the key is queued. Cleared
                // afterwards, m_shown could wipe out a paint that had already come, and the poster
                // would wait for one that never does.
                m_posted.store(std::chrono::steady_clock::now().time_since_epoch().count());
                m_shown.store(false);
                // Taken when the window's thread comes to it, as a key from the X server would be.
                QMetaObject::invokeMethod(memo(), [] {
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                    QCoreApplication::sendEvent(memo(), &press);
                    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                    QCoreApplication::sendEvent(memo(), &release);
                }, Qt::QueuedConnection);
                // Watches stop as well: once the loop below has ended, the paint may not come, and
                // join would wait for ever.
                while (!m_shown.load() && !stop.load())
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        const QMetaObject::Connection typed = connect(memo(), &TMemo::textChanged, this, [this] { m_typed = true; });
        while (int(m_times.size()) < samples && going())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        stop.store(true);
        poster.join();
        disconnect(typed);
        // The last key may still be in the queue. It is delivered here, after the disconnect, so
        // that it is not typed in the middle of the next run.
        QCoreApplication::processEvents();
        // The swap also leaves m_times empty, as the next run's count of samples needs.
        times.swap(m_times);
        return times;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Paints with no typed text before them, such as a blink of the caret, are passed over.
        // Clearing m_typed keeps a second paint from counting the same key twice.
        if (event->type() == QEvent::Paint && m_typed) {
            m_typed = false;
            // Taken as the paint event arrives, before the area draws, so the sample holds the
            // wait in the queue and the handling of the key but not the drawing. The clock's ticks
            // are read as nanoseconds.
            const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
            m_times.push_back(double(now - m_posted.load()) / 1e6);
            m_shown.store(true);
        }
        return false;
    }

private:
    // These two are shared with the poster thread and so are atomic; m_typed and m_times are
    // touched by the window's thread alone.
    std::atomic<long long> m_posted{0};
    std::atomic<bool> m_shown{false};
    bool m_typed = false;
    std::vector<double> m_times;
};

void keyFigures(const QString &site)
{
    const QByteArray block = "<p class=\"texto\">A edi\xc3\xa7\xc3\xa3o de p\xc3\xa1ginas \xc3\xa9 simples.</p>\r\n";
    // The block is 57 bytes in UTF-8, so 102,400 / 57 gives 1,796 whole copies, 102,372 bytes.
    setDocument(QString::fromUtf8(block.repeated(100 * 1024 / block.size())));
    memo()->setSelection(memo()->length(), memo()->length());
    memo()->ensureCaretVisible();
    QCoreApplication::processEvents();
    KeyTimer keys;
    const std::vector<double> alone = keys.run(40, [] { return true; });

    TFmLocalizarArquivos *window = FmHTML->fileSearch().window();
    window->EditPadrao->setText(kWord);
    window->EditPasta->setText(site);
    std::vector<double> during;
    int searches = 0;
    QElapsedTimer searching;
    qint64 searchMs = 0;
    // One search may end before 40 keys are timed, so searches are repeated until the samples are
    // in, 20 at the most. The first pass is certain, so the division by `searches` below is never
    // by zero.
    while (during.size() < 40 && searches < 20) {
        searching.start();
        window->BotLocalizar->click();
        ++searches;
        const std::vector<double> some = keys.run(40 - int(during.size()), [] { return FmHTML->fileSearch().isRunning(); });
        during.insert(during.end(), some.begin(), some.end());
        // The keys may be done first. The search is still waited for, so that the next click
        // starts a new one and searchMs holds whole searches.
        while (FmHTML->fileSearch().isRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        searchMs += searching.elapsed();
    }
    std::printf("%zu keys during %d searches of the site in the window (%.0f ms each, %lld rows), %zu keys alone\n",
                during.size(), searches, double(searchMs) / searches, qlonglong(window->results->rowCount()), alone.size());
    row("key at the end of a 100 KB page during the search (median)", median(during), median(alone),
        "ms the key alone", 2);
    row("the same, 90th percentile", percentile90(during), percentile90(alone), "ms the key alone", 2);
    window->hide();
}

void replaceFigures(const QString &site, const QString &work, int threads)
{
    QStringList pages;
    for (QDirIterator it(site, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("0.html")))
            pages << path; // every tenth page holds the word
    }
    // The iterator promises no order; sorted, the pages reach cp in the same order on each
    // machine.
    pages.sort();
    std::vector<double> ours, copies, syncedCopies;
    const auto matcher = std::make_shared<PlainTextMatcher>(kWord, FindOptions{true, true});
    qsizetype replaced = 0, files = 0;
    for (int run = 0; run < 3; ++run) {
        const QString reference = work + QStringLiteral("/cp%1").arg(run);
        const QString target = work + QStringLiteral("/pages%1").arg(run);
        QDir().mkpath(reference);
        QDir().mkpath(target);
        // A fresh copy for each run, since replacing changes the pages. They land side by side in
        // one folder, so pages from different folders must not share a name.
        runProgram(QStringLiteral("cp"), QStringList(pages) << target); // the pages to replace in
        // Writes still pending from the copy above would otherwise compete with the cp being
        // timed; the syncs further down do the same for the steps after them.
        runProgram(QStringLiteral("sync"), {});
        copies.push_back(msOf([&] { runProgram(QStringLiteral("cp"), QStringList(pages) << reference); }));
        runProgram(QStringLiteral("sync"), {});
        // The same copy made durable, as each save is (its file and folder synced): for comparison.
        const QString durable = work + QStringLiteral("/synced%1").arg(run);
        QDir().mkpath(durable);
        syncedCopies.push_back(msOf([&] {
            runProgram(QStringLiteral("cp"), QStringList(pages) << durable);
            runProgram(QStringLiteral("sync"), {});
        }));
        QDir(durable).removeRecursively();
        runProgram(QStringLiteral("sync"), {});
        // The search is left out of the time: replaceInFiles starts from the places already found.
        const Found found = searchSite(target, matcher, threads);
        std::atomic<qsizetype> done{0};
        std::vector<FileReplaced> results;
        ours.push_back(msOf([&] { results = replaceInFiles(found.files, *matcher, QStringLiteral("lampião"), threads, done); }));
        // Reset in each run, so the line printed at the end tells of the last run and not the sum
        // of three.
        replaced = 0;
        files = 0;
        for (const FileReplaced &result : results) {
            replaced += result.count;
            files += result.verdict == ReplaceVerdict::Replaced;
        }
        QDir(reference).removeRecursively();
        QDir(target).removeRecursively();
    }
    std::printf("replace: %lld matches in %lld of %lld pages, each written as Save writes it (synced)\n",
                qlonglong(replaced), qlonglong(files), qlonglong(pages.size()));
    row("replace a word in 1,000 pages of the site", median(ours), median(copies), "cp of those files", 2);
    std::printf("%-58s %9.1f ms  %9.1f ms %-22s ratio %5.2f  (no target)\n", "the same against a copy made durable",
                median(ours), median(syncedCopies), "cp, then sync", median(ours) / qMax(0.001, median(syncedCopies)));
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir state;
    // Set before QApplication and the editor exist, so that the state they write goes to the
    // temporary folder. Declared first, `state` is also destroyed last.
    qputenv("XDG_STATE_HOME", state.filePath(QStringLiteral("state")).toLocal8Bit());
    QApplication app(argc, argv);
    // Checked after QApplication is made, because it takes its own options, such as -platform, out
    // of argc and argv.
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_find_files SITE WORK\n");
        return 2;
    }
    const QString site = QString::fromLocal8Bit(argv[1]);
    const QString work = QString::fromLocal8Bit(argv[2]);
    const int threads = searchThreads();
    findFigures(site, threads);
    EditorFixture editor;
    editor.start();
    if (!QTest::qWaitForWindowExposed(FmHTML))
        std::printf("the window was not shown: key figures mean nothing\n");
    keyFigures(site);
    editor.stop();
    // Runs after the editor has stopped, so no window work shares the machine with the replacing.
    replaceFigures(site, work, threads);
    return 0;
}
