#pragma once
// A file's bytes read where they lie in the page cache, without a copy: mapped privately under a
// read lease, so that no other program may change or shorten the file while the document points
// into it. When one tries (opening the file to write, truncating it), the kernel tells us first and
// makes it wait; every page is then copied into memory of our own and the lease let go, and the
// other program goes on. Where a lease cannot be had (the file is open for writing, it is not ours,
// or its file system may change it behind the kernel's back) there is no mapping and the caller
// reads the file the ordinary way.

#include <QtGlobal>

#include <atomic>
#include <memory>

class LeasedMapping
{
public:
    // The whole file open as `fd` (for reading), or none.
    [[nodiscard]] static std::shared_ptr<const LeasedMapping> map(int fd);
    // Copies the bytes of every mapped file that has no name any more (a save wrote a new file
    // over it), so that the old file's space on the disk is freed.
    static void copyUnnamed();
    // Lets go of the file at `path`, which a save is about to replace: the bytes of every mapping
    // of it are copied, and its pages in the page cache are dropped, so that the old file leaves
    // quickly once it loses its name. Safe on any thread, while the bytes are read on another.
    static void letGoOfFileAt(const char *path);
    // Lets the pages of every leased mapping leave the program's memory: under the lease the
    // file's bytes cannot change, so they are read again from the file when the text is next
    // looked at. A reload calls it first, so that the text the undo step keeps and the new text
    // are not both in memory at once.
    static void dropResidentPages();
    // Lets the whole pages among `length` bytes at `bytes`, which lie in this mapping and which no
    // text points into, leave the program's memory.
    void dropPagesOf(const char *bytes, qsizetype length) const;
    ~LeasedMapping();
    LeasedMapping(const LeasedMapping &) = delete;
    LeasedMapping &operator=(const LeasedMapping &) = delete;

    [[nodiscard]] const char *data() const { return m_data; }
    [[nodiscard]] qsizetype size() const { return m_size; }

    struct Slot;

private:
    LeasedMapping(char *data, qsizetype size, Slot *slot);

    char *m_data;
    qsizetype m_size;
    Slot *m_slot;
};
