#include "core/linux/FolderWalk.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <set>
#include <sys/stat.h>

namespace FolderWalk {

namespace {

enum class Kind { File, Link, Folder, Other };

// A link to a file is the file; one that leads nowhere is listed too, so that reading it fails
// and it is counted among the files that could not be read.
Kind linkKind(const QByteArray &path)
{
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0)
        return Kind::Link;
    return S_ISREG(info.st_mode) ? Kind::Link : Kind::Other;
}

// What an entry is, its link followed for a file and left alone for a folder.
Kind kindOf(const QByteArray &path, unsigned char type)
{
    if (type == DT_REG)
        return Kind::File;
    if (type == DT_DIR)
        return Kind::Folder;
    struct stat info = {};
    if (type == DT_LNK)
        return linkKind(path);
    if (type != DT_UNKNOWN || ::lstat(path.constData(), &info) != 0)
        return Kind::Other;
    if (S_ISDIR(info.st_mode))
        return Kind::Folder;
    if (S_ISLNK(info.st_mode))
        return linkKind(path);
    return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
}

void walk(const QByteArray &folder, bool subfolders, const std::function<bool(QByteArrayView)> &wanted,
          const std::atomic<bool> &stop, std::vector<std::pair<QByteArray, bool>> &files)
{
    DIR *const listing = ::opendir(folder.isEmpty() ? "/" : folder.constData()); // "" is the root
    if (!listing)
        return;
    std::vector<std::pair<QByteArray, unsigned char>> entries;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArrayView name(entry->d_name);
        if (name != "." && name != "..")
            entries.emplace_back(name.toByteArray(), entry->d_type);
    }
    ::closedir(listing);
    std::sort(entries.begin(), entries.end());
    for (const auto &[name, type] : entries) {
        if (stop.load(std::memory_order_relaxed))
            return;
        const QByteArray path = folder + '/' + name;
        const Kind kind = kindOf(path, type);
        switch (kind) {
        case Kind::File:
        case Kind::Link:
            if (wanted(name))
                files.emplace_back(path, kind == Kind::Link);
            break;
        case Kind::Folder:
            if (subfolders)
                walk(path, subfolders, wanted, stop, files);
            break;
        case Kind::Other:
            break;
        }
    }
}

} // namespace

std::vector<QByteArray> filesUnder(const QByteArray &folder, bool subfolders,
                                   const std::function<bool(QByteArrayView name)> &wanted,
                                   const std::atomic<bool> &stop)
{
    QByteArray root = folder;
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    if (root == "/")
        root.clear();
    std::vector<std::pair<QByteArray, bool>> found; // each path, and whether it is a link
    walk(root, subfolders, wanted, stop, found);

    // A link to a file met under its own name too is left out, so that no file is searched (and
    // replaced) twice. Below the folder no link is followed, so a file's real path is the
    // folder's real path and the rest of its own.
    QByteArray realRoot = root;
    if (char *resolved = ::realpath(root.isEmpty() ? "/" : root.constData(), nullptr)) {
        realRoot = resolved;
        std::free(resolved);
        if (realRoot == "/")
            realRoot.clear();
    }
    std::set<QByteArray> seen;
    for (const auto &[path, isLink] : found) {
        if (!isLink)
            seen.insert(realRoot + path.sliced(root.size()));
    }
    std::vector<QByteArray> files;
    files.reserve(found.size());
    for (auto &[path, isLink] : found) {
        if (isLink) {
            if (char *resolved = ::realpath(path.constData(), nullptr)) {
                const bool twice = !seen.insert(QByteArray(resolved)).second;
                std::free(resolved);
                if (twice)
                    continue;
            }
        }
        files.push_back(std::move(path));
    }
    return files;
}

} // namespace FolderWalk
