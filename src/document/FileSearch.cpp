/*
 * Searches the files under a folder in the background and hands over those with matches in listing
 * order. FolderSearch starts run on its own thread, which lists the files and has searchOne search
 * them on several more; searchOne takes the editor's text for the open document and goes through
 * searchFile for the rest. Results done out of turn wait in m_early until the files listed before
 * them are done, then move to m_found, where takeFound collects them. The mutex guards that
 * handover, while the counters and flags are atomics.
 */
#include "document/FileSearch.h"

#include "document/DocumentText.h"
#include "document/ParallelWork.h"
#include "background/BackgroundWork.h"
#include "core/FileNameFilter.h"
#include "core/FileNames.h"
#include "core/linux/FolderWalk.h"

#include <sys/stat.h>

namespace {

// A row shows this much of a long line: a little before the match, the rest after it.
constexpr qsizetype kShownBefore = 60;
constexpr qsizetype kShownLength = 240;

FileIdentity identityFrom(const struct stat &info)
{
    // The time becomes one number of nanoseconds: 2 s and 5 ns give 2'000'000'005.
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

} // namespace

std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat info = {};
    if (path.isEmpty() || ::stat(FileNames::encode(path).constData(), &info) != 0)
        return std::nullopt;
    return identityFrom(info);
}

std::vector<FoundLine> findLines(const editor::TextStore &text, const TextMatcher &matcher)
{
    std::vector<FoundLine> lines;
    matcher.forEachMatch(text, [&](const TextMatch &match) {
        FoundLine found;
        found.match = match;
        const qsizetype line = text.lineOf(match.start);
        found.line = line + 1;
        const qsizetype lineStart = text.lineStart(line);
        const qsizetype lineEnd = text.lineEnd(line);
        // For a line from 1000 to 2000 with a match of 5 at 1500, from is 1440 and to is 1680.
        // Both ends are cut, so the mark starts at 60 + 1 = 61, the 1 being the ellipsis in front.
        const qsizetype from = qMax(lineStart, match.start - kShownBefore);
        const qsizetype to = qMin(lineEnd, qMax(match.start, from + kShownLength));
        // A line shown in part says so at the end it was cut.
        const QString cut = QStringLiteral("\u2026");
        found.lineText = (from > lineStart ? cut : QString()) + text.text(from, to) + (to < lineEnd ? cut : QString());
        found.markStart = match.start - from + (from > lineStart ? 1 : 0);
        // A match that runs past the part shown is marked up to its end; one that starts in the
        // line break gets a length of 0, not a negative one.
        found.markLength = qBound<qsizetype>(0, qMin(match.length, to - match.start), to - from);
        lines.push_back(std::move(found));
        return true;
    });
    return lines;
}

FileVerdict searchFile(const QString &path, const TextMatcher &matcher, SearchedFile &file)
{
    const std::optional<FileIdentity> identity = identityOf(path);
    if (!identity)
        return FileVerdict::Unreadable;
    // Taken before the file is read, so that a change made during the reading shows as a different
    // identity when replaceInFile compares it.
    file.identity = *identity;
    if (identity->size > kLargestSearched)
        return FileVerdict::TooLarge;
    const DocumentText::Loaded loaded = DocumentText::read(path);
    switch (loaded.file.status) {
    case DocumentFile::ReadStatus::Ok: break;
    case DocumentFile::ReadStatus::TooLarge: return FileVerdict::TooLarge;
    case DocumentFile::ReadStatus::CannotOpen:
    case DocumentFile::ReadStatus::OutOfMemory: return FileVerdict::Unreadable;
    }
    // Text found to be UTF-16 has zero bytes all through it; anything else with one near its
    // start is no page.
    if (loaded.file.nulPosition > 0 && loaded.file.nulPosition <= kBinaryHead
        && !TextEncoding::isUtf16(loaded.file.encoding))
        return FileVerdict::Binary;
    // A NUL byte after the first kBinaryHead bytes does not stop the search of the text before it,
    // though replaceInFile later answers EndsAtNul for such a file.
    file.found = findLines(loaded.store, matcher);
    return FileVerdict::Searched;
}

FolderSearch::FolderSearch(Request request)
    : m_request(std::move(request)), m_openIdentity(identityOf(m_request.openDocumentPath)),
      m_root(FileNames::encode(FileNames::absolutePath(m_request.folder)))
{
    // searchOne counts on a root without a slash at its end: "/docs//" becomes "/docs", while "/"
    // stays.
    while (m_root.size() > 1 && m_root.endsWith('/'))
        m_root.chop(1);
    // Comes last because the thread may use the other members at once.
    m_work = std::make_unique<BackgroundWork>([this] { run(); });
    if (!m_work->started()) // no thread to be had: the search is done here, at once
        run();
}

FolderSearch::~FolderSearch()
{
    // run uses the members until it returns, so it is told to stop and waited for before they go.
    stop();
    m_work.reset();
}

void FolderSearch::run()
{
    const FileNameFilter filter(m_request.filter);
    const std::vector<QByteArray> files = FolderWalk::filesUnder(
        m_root, m_request.subfolders, [&filter](QByteArrayView name) { return filter.matches(name); }, m_stop);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_fileDone.assign(files.size(), false);
    }
    m_total.store(qsizetype(files.size()));
    runOnThreads(qsizetype(files.size()), m_request.threads, [&](qsizetype i) { searchOne(i, files[size_t(i)]); },
                 m_stop, "FolderSearch");
    {
        // Files after one left unsearched by a stop are handed over all the same.
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The map is sorted by index, so the listing order holds here too. If file 2 was left
        // unsearched, files 3 and 4 wait in m_early until this point.
        for (auto &[index, file] : m_early)
            m_found.push_back(std::move(file));
        m_early.clear();
    }
    // Set after the last handover: a caller that sees finished() and then calls takeFound once
    // more misses nothing.
    m_finished.store(true);
}

void FolderSearch::searchOne(qsizetype index, const QByteArray &path)
{
    SearchedFile file;
    file.path = FileNames::decode(path);
    // Skips the root and its slash: under "/docs", 6 bytes go and "/docs/a/b.html" gives
    // "a/b.html". The root "/" is itself the slash.
    const qsizetype prefix = m_root == "/" ? 1 : m_root.size() + 1;
    file.relativePath = FileNames::decode(QByteArrayView(path).sliced(qMin(path.size(), prefix)));
    const std::optional<FileIdentity> identity = identityOf(file.path);
    FileVerdict verdict = FileVerdict::Unreadable;
    // Device and inode tell the open document even when it is listed under another name, such as a
    // link.
    if (identity && m_openIdentity && identity->device == m_openIdentity->device
        && identity->inode == m_openIdentity->inode) {
        file.identity = *identity;
        file.isOpenDocument = true;
        file.found = findLines(m_request.openDocument, *m_request.matcher);
        verdict = FileVerdict::Searched;
    } else {
        verdict = searchFile(file.path, *m_request.matcher, file);
    }
    if (verdict != FileVerdict::Searched)
        m_skipped.fetch_add(1);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!file.found.empty())
            m_early.emplace(index, std::move(file));
        // Marked done with or without matches, or a file without them would hold back those after
        // it.
        m_fileDone[size_t(index)] = true;
        // If file 1 is done before file 0, it waits; once file 0 is done, this loop hands over
        // both and stops at the first file not done.
        for (; m_handedUpTo < qsizetype(m_fileDone.size()) && m_fileDone[size_t(m_handedUpTo)]; ++m_handedUpTo) {
            const auto ready = m_early.find(m_handedUpTo);
            if (ready != m_early.end()) {
                m_found.push_back(std::move(ready->second));
                m_early.erase(ready);
            }
        }
    }
    m_done.fetch_add(1);
}

FolderSearch::Progress FolderSearch::progress() const
{
    return {m_done.load(), m_total.load(), m_skipped.load()};
}

std::vector<SearchedFile> FolderSearch::takeFound()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Leaves m_found empty, so a file is handed over once.
    return std::exchange(m_found, {});
}
