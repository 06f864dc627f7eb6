#include "core/InPlaceWrite.h"

#include "core/FileDescriptor.h"
#include "core/FileNames.h"
#include "core/linux/FileSpace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DocumentFile {

namespace {

WriteStatus failed(WriteStatus status, int error)
{
    errno = error;
    return status;
}

// A write past the file size limit (ulimit -f) would stop part-way, after the old bytes before it
// were already replaced.
bool exceedsFileSizeLimit(qsizetype length)
{
    struct rlimit limit = {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
           && quint64(length) > quint64(limit.rlim_cur);
}

bool writeAt(int fd, QByteArrayView piece, off_t &at)
{
    for (qsizetype done = 0; done < piece.size();) {
        const ssize_t count = ::pwrite(fd, piece.data() + done, size_t(piece.size() - done), at);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += count;
        at += count;
    }
    return true;
}

} // namespace

WriteStatus writeInPlace(const QString &path, const Producer &produce)
{
    // Without O_TRUNC: nothing changes before the room is sure. Opened to write, the file lets go of
    // any read lease of ours first, so a text still read from it is copied before it changes.
    const FileDescriptor file(::open(FileNames::encode(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    struct stat old = {};
    if (file.get() < 0 || ::fstat(file.get(), &old) != 0)
        return WriteStatus::CannotCreate;
    if (!S_ISREG(old.st_mode))
        return failed(WriteStatus::CannotCreate, EINVAL);

    qsizetype length = 0;
    if (!produce([&length](QByteArrayView piece) {
            length += piece.size();
            return true;
        }))
        return failed(WriteStatus::WriteFailed, EIO);
    if (exceedsFileSizeLimit(length))
        return failed(WriteStatus::WriteFailed, EFBIG);
    switch (FileSpace::reserve(file.get(), length)) {
    case FileSpace::Reservation::Made: break;
    case FileSpace::Reservation::NoRoom: return WriteStatus::WriteFailed;
    case FileSpace::Reservation::Unsupported: return WriteStatus::CannotCreate;
    }

    off_t at = 0;
    const bool written = produce([&](QByteArrayView piece) { return writeAt(file.get(), piece, at); });
    if (!written || at != length || (length < old.st_size && ::ftruncate(file.get(), length) != 0)
        || ::fsync(file.get()) != 0)
        return failed(WriteStatus::WriteFailed, errno != 0 ? errno : EIO);
    return WriteStatus::Ok;
}

} // namespace DocumentFile
