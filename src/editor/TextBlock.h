#pragma once
// Memory the store's builder writes Windows-1252 text into, in large blocks that its chunks then
// point into, and the thread that prepares such blocks ahead while a large text is read.

#include "background/BackgroundWork.h"

#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace editor {

struct TextBlock
{
    // Blocks grow to this size; a text whose size is expected gets its first block as large as it.
    static constexpr qsizetype kLargest = qsizetype(32) * 1024 * 1024;

    // A block prepared ahead has its pages made present at once, on the thread that prepares it.
    TextBlock(qsizetype size, bool present);
    // Memory that `owner` keeps, never written.
    TextBlock(const char *bytes, qsizetype size, std::shared_ptr<const void> owner)
        : data(const_cast<char *>(bytes)), capacity(size), owner(std::move(owner))
    {
    }
    ~TextBlock();
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    char *data = nullptr;
    qsizetype capacity = 0;
    bool mapped = false;
    std::shared_ptr<const void> owner;
};

// Prepares the blocks of a large text on another core, two ahead of the builder: the kernel's
// zeroing of fresh pages, most of the cost of holding a large file, then runs beside the decoding.
// Where no block can be prepared (no thread, no memory), next() says so and the builder makes its
// own.
class TextBlockSupply
{
public:
    // Blocks of TextBlock::kLargest for `total` bytes; the last takes what is left when that is at
    // most `slack` more than a block.
    TextBlockSupply(qsizetype total, qsizetype slack);
    ~TextBlockSupply();
    TextBlockSupply(const TextBlockSupply &) = delete;
    TextBlockSupply &operator=(const TextBlockSupply &) = delete;

    // The next block, or none once the expected size is handed out.
    std::shared_ptr<TextBlock> next();

private:
    void run();
    void stopSupplying();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<TextBlock>> m_ready;
    qsizetype m_left;
    const qsizetype m_slack;
    bool m_stop = false;
    bool m_done = false;
    BackgroundWork m_work; // last: it starts once the members above are made
};

} // namespace editor
