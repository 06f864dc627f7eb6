#pragma once
// Writing a file over its own bytes, for a folder that takes no new file: the room for the new
// text is made sure of before a byte of the old one changes, so that a full disk, a quota or a
// file size limit leaves the old file exactly as it was.

#include "core/DocumentFile.h"

namespace DocumentFile {

// Writes what `produce` hands over the file at `path`, which must exist. `produce` runs twice:
// once to count the bytes, once to write them. On a file system that cannot reserve room the file
// is not written (CannotCreate): the old text is worth more than a save that might cut it.
[[nodiscard]] WriteStatus writeInPlace(const QString &path, const Producer &produce);

} // namespace DocumentFile
