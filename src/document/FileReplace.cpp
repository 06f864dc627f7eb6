/*
 * Replaces the matches of an earlier search in their files. replaceInFiles spreads the files over
 * threads, and replaceInFile checks a file's identity, reads it, runs the matcher again and
 * compares the matches with those the search kept. The replacements are worked out from the
 * untouched text before replaceMatches edits it, and the text is written in the encoding and line
 * breaks it was read with. A failed check ends that file with a verdict and nothing written.
 */
#include "document/FileReplace.h"

#include "document/DocumentText.h"
#include "document/ParallelWork.h"

QString reasonText(ReplaceVerdict verdict)
{
    switch (verdict) {
    case ReplaceVerdict::Replaced: return {};
    case ReplaceVerdict::Changed: return QStringLiteral("o arquivo mudou desde a busca");
    case ReplaceVerdict::EndsAtNul: return QStringLiteral("o texto do arquivo termina num byte nulo");
    case ReplaceVerdict::CannotOpen: return QStringLiteral("Cannot open file");
    case ReplaceVerdict::CannotCreate: return QStringLiteral("Cannot create file");
    case ReplaceVerdict::WriteFailed: return QStringLiteral("Stream write error");
    }
    return {};
}

// Call this before replaceMatches: replacementFor is given the text along with the match, so the
// matches must still lie where they were found.
std::vector<QString> replacementsFor(const editor::TextStore &text, const std::vector<TextMatch> &matches,
                                     const TextMatcher &matcher, const QString &replaceText,
                                     TextEncoding::Encoding encoding)
{
    std::vector<QString> replacements;
    replacements.reserve(matches.size());
    for (const TextMatch &match : matches)
        replacements.push_back(TextEncoding::admit(encoding, matcher.replacementFor(text, match, replaceText)));
    return replacements;
}

void replaceMatches(editor::TextStore &text, const std::vector<TextMatch> &matches,
                    const std::vector<QString> &replacements)
{
    // Going backwards keeps the offsets still to be used right: with matches at 10 and 50, a
    // longer text put in at 50 leaves 10 where it was, while the other order would shift 50.
    for (size_t i = matches.size(); i-- > 0;)
        text.replace(matches[i].start, matches[i].start + matches[i].length, replacements[i]);
}

std::vector<TextMatch> matchesOf(const SearchedFile &file)
{
    std::vector<TextMatch> matches;
    matches.reserve(file.found.size());
    for (const FoundLine &line : file.found)
        matches.push_back(line.match);
    return matches;
}

FileReplaced replaceInFile(const SearchedFile &file, const TextMatcher &matcher, const QString &replaceText)
{
    // A file that is gone gives no identity, which differs from the recorded one, so it counts as
    // Changed too.
    if (identityOf(file.path) != file.identity)
        return {ReplaceVerdict::Changed};
    DocumentText::Loaded loaded = DocumentText::read(file.path);
    if (loaded.file.status != DocumentFile::ReadStatus::Ok || loaded.file.invalid)
        return {ReplaceVerdict::CannotOpen};
    if (loaded.file.nulPosition > 0)
        return {ReplaceVerdict::EndsAtNul};
    const std::vector<TextMatch> searched = matchesOf(file);
    std::vector<TextMatch> now;
    matcher.forEachMatch(loaded.store, [&now](const TextMatch &match) {
        now.push_back(match);
        return true;
    });
    // A change that kept the size and the time to the nanosecond still moves or changes the matches.
    if (now != searched)
        return {ReplaceVerdict::Changed};
    const std::vector<QString> replacements =
        replacementsFor(loaded.store, now, matcher, replaceText, loaded.file.encoding);
    replaceMatches(loaded.store, now, replacements);
    switch (DocumentText::write(file.path, loaded.store, loaded.file.encoding, loaded.file.lineBreaks)) {
    case DocumentFile::WriteStatus::Ok: return {ReplaceVerdict::Replaced, qsizetype(now.size())};
    case DocumentFile::WriteStatus::CannotCreate: return {ReplaceVerdict::CannotCreate};
    case DocumentFile::WriteStatus::WriteFailed: return {ReplaceVerdict::WriteFailed};
    }
    return {ReplaceVerdict::WriteFailed};
}

std::vector<FileReplaced> replaceInFiles(const std::vector<SearchedFile> &files, const TextMatcher &matcher,
                                         const QString &replaceText, int threads, std::atomic<qsizetype> &done)
{
    // Each file has its own slot, sized beforehand, so the threads need no lock. An open
    // document's slot keeps the default verdict, CannotOpen with count 0.
    std::vector<FileReplaced> results(files.size());
    const std::atomic<bool> never{false};
    runOnThreads(qsizetype(files.size()), threads, [&](qsizetype i) {
        if (!files[size_t(i)].isOpenDocument)
            results[size_t(i)] = replaceInFile(files[size_t(i)], matcher, replaceText);
        // Open documents passed over count too, so done grows by files.size() in the end.
        done.fetch_add(1);
    }, never, "FolderReplace");
    return results;
}
