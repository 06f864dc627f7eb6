#pragma once
// The edits of a page's source that put another word in place of a word read from it: only the
// letters that differ change, the tags inside the word stay where they are, and where the word
// wrote its letters as character references, the new letters are references of the same kind.

#include "core/ReadableWords.h"

#include <QString>
#include <vector>

struct SourceEdit
{
    qsizetype start;
    qsizetype end;
    QString text;
};

namespace WordReplacement {

// The edits, the last in the source first, so that each applies to the source the one before left.
[[nodiscard]] std::vector<SourceEdit> edits(const ReadableWord &word, const QString &replacement);

} // namespace WordReplacement
