#pragma once
// Room on the disk for a file's bytes, made sure of before they are written.

#include <QtGlobal>

namespace FileSpace {

enum class Reservation {
    Made,       // the file system holds blocks for every byte up to the length
    NoRoom,     // a full disk or quota, or another failure: errno says which
    Unsupported // the file system cannot reserve blocks (an ext2/ext3 file, some network shares)
};

// Gives the file open as `fd` blocks for its first `length` bytes, leaving its size and every
// byte in it as they are.
[[nodiscard]] Reservation reserve(int fd, qsizetype length);

} // namespace FileSpace
