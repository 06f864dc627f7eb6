#pragma once
// Find in files: each file under a folder read as Open reads it, in its own encoding and line
// breaks, and searched by a matcher on threads of their own; the files with matches are handed
// over as they are done, while the rest are still being searched.

#include "document/TextMatcher.h"
#include "core/TextEncoding.h"
#include "codec/BreakStyle.h"
#include "editor/TextStore.h"

#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class BackgroundWork;

// What tells that a file is still the one that was searched.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs;
    }
    friend bool operator!=(const FileIdentity &a, const FileIdentity &b) { return !(a == b); }
};

// Of the file a path names, its link followed; none when it cannot be looked at.
[[nodiscard]] std::optional<FileIdentity> identityOf(const QString &path);

// One match as its row shows it.
struct FoundLine
{
    TextMatch match;       // in the file's text, breaks CR LF
    qsizetype line = 0;    // from 1
    QString lineText;      // the line, or the part of a long line around the match with "…" where it is cut
    qsizetype markStart = 0;  // where the match lies in lineText
    qsizetype markLength = 0; // the part of it on this line
};

struct SearchedFile
{
    QString path;         // as opened
    QString relativePath; // to the folder searched
    FileIdentity identity;
    // The document open in the editor: its text there was searched, not its file.
    bool isOpenDocument = false;
    std::vector<FoundLine> found;
};

enum class FileVerdict {
    Searched,
    Binary,    // a NUL byte in the first kBinaryHead bytes of a file that is not UTF-16 text
    TooLarge,  // over kLargestSearched bytes
    Unreadable,
};
inline constexpr qsizetype kBinaryHead = 8 * 1024;
inline constexpr qint64 kLargestSearched = qint64(1) << 30;

// The matches of `text`, each with its line.
[[nodiscard]] std::vector<FoundLine> findLines(const editor::TextStore &text, const TextMatcher &matcher);

// Reads the file at `path` as Open reads it and fills `file` with its identity and matches.
FileVerdict searchFile(const QString &path, const TextMatcher &matcher, SearchedFile &file);

class FolderSearch
{
public:
    struct Request
    {
        QString folder;
        QString filter; // as FileNameFilter reads it
        bool subfolders = true;
        std::shared_ptr<const TextMatcher> matcher;
        // The document open in the editor, searched in its text rather than in its file.
        QString openDocumentPath;
        editor::TextStore openDocument;
        int threads = 1;
    };
    struct Progress
    {
        qsizetype done = 0;
        qsizetype total = -1; // while the folder is still being listed
        qsizetype skipped = 0;
    };

    // Starts at once, off the calling thread.
    explicit FolderSearch(Request request);
    // Stops and waits for the threads.
    ~FolderSearch();
    FolderSearch(const FolderSearch &) = delete;
    FolderSearch &operator=(const FolderSearch &) = delete;

    // No file starts being searched after this; those under way finish.
    void stop() { m_stop.store(true); }
    [[nodiscard]] bool finished() const { return m_finished.load(); }
    [[nodiscard]] Progress progress() const;
    // The files with matches found since the last call, in the order of the folder's listing: a
    // file is handed over once every file listed before it is done.
    [[nodiscard]] std::vector<SearchedFile> takeFound();

private:
    void run();
    void searchOne(qsizetype index, const QByteArray &path);

    const Request m_request;
    std::optional<FileIdentity> m_openIdentity;
    QByteArray m_root;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<qsizetype> m_done{0};
    std::atomic<qsizetype> m_total{-1};
    std::atomic<qsizetype> m_skipped{0};
    std::mutex m_mutex;
    // Under m_mutex: the files ready to hand over; those done out of turn, waiting for the ones
    // before them (a file without matches as none); whether each listed file is done; the first
    // one not handed over.
    std::vector<SearchedFile> m_found;
    std::map<qsizetype, SearchedFile> m_early;
    std::vector<bool> m_fileDone;
    qsizetype m_handedUpTo = 0;
    std::unique_ptr<BackgroundWork> m_work;
};
