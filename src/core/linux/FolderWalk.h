#pragma once
// The files under a folder, as a find in files walks it: each folder's entries in the order of
// their names' bytes, its subfolders entered where they come; a symbolic link to a file is taken
// (one that leads nowhere too, for its reading to fail) unless the file is met under its own name
// too, one to a folder is not followed.

#include <QByteArray>
#include <QByteArrayView>

#include <atomic>
#include <functional>
#include <vector>

namespace FolderWalk {

// The paths (folder + "/" + the rest, as bytes) of the regular files under `folder` whose names
// `wanted` takes; its subfolders too when `subfolders` is set. A folder that cannot be read is
// passed over. Stops early, with what it found so far, once `stop` is set.
[[nodiscard]] std::vector<QByteArray> filesUnder(const QByteArray &folder, bool subfolders,
                                                 const std::function<bool(QByteArrayView name)> &wanted,
                                                 const std::atomic<bool> &stop);

} // namespace FolderWalk
