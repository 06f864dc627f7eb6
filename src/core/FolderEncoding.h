#pragma once
// The encoding a page of plain ASCII without a declaration takes from the pages beside it: the
// fragments a site includes are written in its pages' encoding, so that a letter typed into one
// comes out as the rest of the site has it.

#include "core/TextEncoding.h"

#include <QString>

#include <optional>

namespace TextEncoding {

// How long the look at the folder may take at most.
inline constexpr int kFolderLookMs = 50;

// The encoding most of the pages in the folder of the page at `path` show (see encodingMostShown),
// from no more than kFolderPagesLooked of them other than the page itself and the first
// kFolderHeadLength bytes of each, within kFolderLookMs; nothing when they show none.
[[nodiscard]] std::optional<Encoding> encodingOfFolderOf(const QString &path);

} // namespace TextEncoding
