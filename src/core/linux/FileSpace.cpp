#include "core/linux/FileSpace.h"

#include <cerrno>
#include <fcntl.h>

namespace FileSpace {

Reservation reserve(int fd, qsizetype length)
{
    if (length <= 0)
        return Reservation::Made;
    for (;;) {
        // Blocks already held are kept; past the end the new ones stay outside the file's size.
        // What a failed call reserved past the end stays so (the file reads the same) until the
        // file is next cut to a length.
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(length)) == 0)
            return Reservation::Made;
        if (errno == EINTR)
            continue;
        return errno == EOPNOTSUPP || errno == ENOSYS ? Reservation::Unsupported : Reservation::NoRoom;
    }
}

} // namespace FileSpace
