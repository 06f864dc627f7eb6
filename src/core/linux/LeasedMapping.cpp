#include "core/linux/LeasedMapping.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

// The kernel tells the holder of a lease with SIGIO that another open wants the file, and waits
// for the lease to go (up to /proc/sys/fs/lease-break-time seconds) before that open goes on. The
// handler may run on any thread, at any moment: the mappings it copies are found in a fixed table
// whose slots change hands by atomic steps, and it calls nothing but system calls.
struct LeasedMapping::Slot
{
    enum State : int { Free, Claimed, Leased, Copying, Copied };
    std::atomic<int> state{Free};
    int fd = -1;
    char *data = nullptr;
    size_t size = 0;
};

namespace {

std::array<LeasedMapping::Slot, 32> slots;

// The same bytes become memory of our own at the same address: piece by piece, a copy moved over
// the file's mapping in one step, so that readers on other threads see no change, and the file's
// pages of that piece leave the program as the copy comes in (the text is never held twice).
// Copying the file's pages in place would not do: shortening a file takes even the copied pages of
// a private mapping away.
void copyPages(LeasedMapping::Slot &slot)
{
    constexpr size_t kPiece = size_t(8) * 1024 * 1024; // a multiple of any page size
    for (size_t at = 0; at < slot.size; at += kPiece) {
        const size_t length = std::min(kPiece, slot.size - at);
        // Its pages made at once, not one fault at a time as the copy reaches them.
        void *copy = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (copy == MAP_FAILED)
            return;
        std::memcpy(copy, slot.data + at, length);
        ::mprotect(copy, length, PROT_READ);
        if (::mremap(copy, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, slot.data + at) == MAP_FAILED)
            ::munmap(copy, length);
    }
}

// Copies one leased mapping and lets its lease go; false when it is not leased (any more).
bool release(LeasedMapping::Slot &slot)
{
    int leased = LeasedMapping::Slot::Leased;
    if (!slot.state.compare_exchange_strong(leased, LeasedMapping::Slot::Copying))
        return false;
    copyPages(slot);
    ::fcntl(slot.fd, F_SETLEASE, F_UNLCK);
    // Closed, a file that has no name any more leaves the disk.
    ::close(std::exchange(slot.fd, -1));
    slot.state.store(LeasedMapping::Slot::Copied);
    return true;
}

void onLeaseBreak(int, siginfo_t *, void *)
{
    const int saved = errno;
    // SIGIO does not say which lease: every leased mapping is copied, as few as there are.
    for (LeasedMapping::Slot &slot : slots)
        release(slot);
    errno = saved;
}

// Whether the handler is in place; not where something else already handles SIGIO.
bool handlerInstalled()
{
    static bool installed = false;
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction previous = {};
        if (::sigaction(SIGIO, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL)
            return;
        struct sigaction action = {};
        action.sa_sigaction = onLeaseBreak;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGIO, &action, nullptr) == 0;
    });
    return installed;
}

// File systems whose files change only through this kernel, which then breaks leases first; a
// network or FUSE file system may change a file without asking.
bool changesOnlyHere(int fd)
{
    struct statfs info = {};
    if (::fstatfs(fd, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53UL:     // ext2, ext3, ext4
    case 0x58465342UL: // xfs
    case 0x9123683EUL: // btrfs
    case 0x01021994UL: // tmpfs
    case 0xF2F52010UL: // f2fs
        return true;
    default:
        return false;
    }
}

LeasedMapping::Slot *claimSlot()
{
    for (LeasedMapping::Slot &slot : slots) {
        int free = LeasedMapping::Slot::Free;
        if (slot.state.compare_exchange_strong(free, LeasedMapping::Slot::Claimed))
            return &slot;
    }
    return nullptr;
}

} // namespace

std::shared_ptr<const LeasedMapping> LeasedMapping::map(int fd)
{
    if (!changesOnlyHere(fd) || !handlerInstalled())
        return nullptr;
    Slot *slot = claimSlot();
    if (!slot)
        return nullptr;
    // The lease belongs to the open file, which a descriptor of our own keeps open.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    struct stat info = {};
    void *data = MAP_FAILED;
    // The lease comes first: from then on the bytes mapped are the bytes of the file. Pages come in
    // as they are read; a file read another way (as UTF-8) never brings them into the program.
    if (own >= 0 && ::fcntl(own, F_SETLEASE, F_RDLCK) == 0 && ::fstat(own, &info) == 0 && info.st_size > 0)
        data = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, own, 0);
    if (data == MAP_FAILED) {
        if (own >= 0)
            ::close(own);
        slot->state.store(Slot::Free);
        return nullptr;
    }
    slot->fd = own;
    slot->data = static_cast<char *>(data);
    slot->size = size_t(info.st_size);
    slot->state.store(Slot::Leased);
    std::shared_ptr<const LeasedMapping> mapping(new LeasedMapping(slot->data, qsizetype(info.st_size), slot));
    // A break that came before the slot was Leased found nothing to copy: its open still waits.
    if (::fcntl(own, F_GETLEASE) != F_RDLCK)
        release(*slot);
    return mapping;
}

LeasedMapping::LeasedMapping(char *data, qsizetype size, Slot *slot) : m_data(data), m_size(size), m_slot(slot) {}

LeasedMapping::~LeasedMapping()
{
    // Taken back from the handler first, waiting while it copies on another thread.
    for (int state = m_slot->state.load();;) {
        if (state == Slot::Copying) {
            sched_yield();
            state = m_slot->state.load();
            continue;
        }
        if (m_slot->state.compare_exchange_weak(state, Slot::Claimed))
            break;
    }
    ::munmap(m_data, size_t(m_size));
    if (m_slot->fd >= 0)
        ::close(std::exchange(m_slot->fd, -1)); // and the lease with it
    m_slot->state.store(Slot::Free);
}

void LeasedMapping::copyUnnamed()
{
    for (Slot &slot : slots) {
        struct stat info = {};
        // A slot that changes hands meanwhile is left to release(), which takes only a leased one.
        if (slot.state.load() == Slot::Leased && ::fstat(slot.fd, &info) == 0 && info.st_nlink == 0)
            release(slot);
    }
}

void LeasedMapping::dropResidentPages()
{
    for (Slot &slot : slots) {
        // Taken from the handler while the pages go: a mapping it has copied holds memory of our
        // own, which dropping would turn into zeros.
        int leased = Slot::Leased;
        if (!slot.state.compare_exchange_strong(leased, Slot::Copying))
            continue;
        ::madvise(slot.data, slot.size, MADV_DONTNEED);
        slot.state.store(Slot::Leased);
        // A break that came meanwhile found the slot taken: its open still waits.
        if (::fcntl(slot.fd, F_GETLEASE) != F_RDLCK)
            release(slot);
    }
}

void LeasedMapping::dropPagesOf(const char *bytes, qsizetype length) const
{
    // Only pages wholly inside: the first and last may hold bytes that text points into. Should the
    // lease have been broken meanwhile, these pages are a copy of our own that nothing reads again.
    static const auto page = quintptr(::sysconf(_SC_PAGESIZE));
    const quintptr start = (quintptr(bytes) + page - 1) & ~(page - 1);
    const quintptr end = (quintptr(bytes) + quintptr(length)) & ~(page - 1);
    if (bytes < m_data || bytes + length > m_data + m_size || end <= start)
        return;
    ::madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
}

void LeasedMapping::letGoOfFileAt(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat file = {};
    if (fd < 0)
        return;
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        ::close(fd);
        return;
    }
    for (Slot &slot : slots) {
        struct stat info = {};
        // As in copyUnnamed(): a slot that changes hands meanwhile is left to release().
        if (slot.state.load() == Slot::Leased && ::fstat(slot.fd, &info) == 0 && info.st_dev == file.st_dev
            && info.st_ino == file.st_ino)
            release(slot);
    }
    // Dropping them loses nothing (a reader would read them from the disk again); pages not yet
    // written back, or mapped by another program, stay. O_NONBLOCK above: another program's lease
    // is not waited for.
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}
