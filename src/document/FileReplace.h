#pragma once
// Replace in files: what a find in files found, replaced in each file and the file written as
// Save writes it (a new file renamed into place, its encoding, byte order mark, line breaks and
// permissions kept), but only where the file is still as it was when it was searched.

#include "document/FileSearch.h"
#include "document/TextMatcher.h"
#include "core/TextEncoding.h"

#include <QString>

#include <atomic>
#include <vector>

enum class ReplaceVerdict {
    Replaced,
    Changed,      // the file is no longer what was searched: left alone
    EndsAtNul,    // its text ends at a NUL byte before its end: writing it would drop the rest
    CannotOpen,
    CannotCreate, // as Save fails
    WriteFailed,
};

struct FileReplaced
{
    ReplaceVerdict verdict = ReplaceVerdict::CannotOpen;
    qsizetype count = 0; // matches replaced
};

// Why a file was left alone, as the closing message lists it.
[[nodiscard]] QString reasonText(ReplaceVerdict verdict);

// The replacements of `matches` (ascending, not overlapping) in `text`, each let in through the
// gate of a document in `encoding`, in the same order.
[[nodiscard]] std::vector<QString> replacementsFor(const editor::TextStore &text, const std::vector<TextMatch> &matches,
                                                   const TextMatcher &matcher, const QString &replaceText,
                                                   TextEncoding::Encoding encoding);
// Puts each replacement in place of its match, from the last to the first.
void replaceMatches(editor::TextStore &text, const std::vector<TextMatch> &matches,
                    const std::vector<QString> &replacements);

[[nodiscard]] std::vector<TextMatch> matchesOf(const SearchedFile &file);

// Reads `file` again and, when it is the file that was searched with the same matches in it,
// replaces them and writes it.
[[nodiscard]] FileReplaced replaceInFile(const SearchedFile &file, const TextMatcher &matcher, const QString &replaceText);

// replaceInFile for each of `files` (documents open in the editor are left to it) on up to
// `threads` threads, counting the files done in `done`.
[[nodiscard]] std::vector<FileReplaced> replaceInFiles(const std::vector<SearchedFile> &files, const TextMatcher &matcher,
                                                       const QString &replaceText, int threads,
                                                       std::atomic<qsizetype> &done);
