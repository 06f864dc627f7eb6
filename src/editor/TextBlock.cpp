/*
 * Allocates and frees text blocks, and runs the thread that makes them ahead of the builder. run()
 * keeps a queue of at most two blocks filled and next() empties it, both under m_mutex and both
 * woken through m_wake. m_done ends the builder's waiting, m_stop the thread's.
 */
#include "editor/TextBlock.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace editor {

TextBlock::TextBlock(qsizetype size, bool present) : capacity(size)
{
    // Where the mapping fails, malloc is tried instead, and mapped stays false so that the
    // destructor picks the matching release.
    if (size >= qsizetype(1024) * 1024) {
        const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (present ? MAP_POPULATE : 0);
        void *mapping = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, flags, -1, 0);
        if (mapping != MAP_FAILED) {
            data = static_cast<char *>(mapping);
            mapped = true;
            return;
        }
    }
    data = static_cast<char *>(std::malloc(size_t(size)));
    if (!data)
        qBadAlloc();
}

TextBlock::~TextBlock()
{
    if (owner)
        return;
    if (mapped)
        ::munmap(data, size_t(capacity));
    else
        std::free(data);
}

TextBlockSupply::TextBlockSupply(qsizetype total, qsizetype slack)
    : m_left(total), m_slack(slack), m_work([this] {
          try {
              run();
          } catch (...) {
              // The builder waiting in next() must not wait for ever; the failure is the work's.
              stopSupplying();
              throw;
          }
      })
{
    if (!m_work.started())
        stopSupplying();
}

TextBlockSupply::~TextBlockSupply()
{
    {
        // Set under the lock, or run() could test its condition just before, miss the wake and
        // leave join() waiting.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // What ended the supply early matters no more: the builder made its own blocks.
    (void)m_work.join();
}

std::shared_ptr<TextBlock> TextBlockSupply::next()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_ready.empty() || m_done; });
    // Blocks already queued are still handed out after m_done; only an empty queue gives none.
    if (m_ready.empty())
        return {};
    std::shared_ptr<TextBlock> block = std::move(m_ready.front());
    m_ready.pop_front();
    m_wake.notify_all();
    return block;
}

void TextBlockSupply::stopSupplying()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
}

void TextBlockSupply::run()
{
    for (;;) {
        qsizetype size = 0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_ready.size() < 2; });
            if (m_stop || m_left <= 0) {
                m_done = true;
                m_wake.notify_all();
                return;
            }
            // With a slack of 1 MiB, 65 MiB comes as 32 and then 33, since 33 is not more than 32
            // + 1.
            size = m_left > TextBlock::kLargest + m_slack ? TextBlock::kLargest : m_left;
            m_left -= size;
        }
        // Made outside the lock, so next() can take a queued block while this one's pages are
        // populated.
        std::shared_ptr<TextBlock> block;
        try {
            block = std::make_shared<TextBlock>(size, true);
        } catch (const std::bad_alloc &) {
            // No memory here: the builder asks for it on its own thread, where a failure is reported.
        }
        const bool made = block != nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (made)
                m_ready.push_back(std::move(block));
            else
                m_done = true;
        }
        m_wake.notify_all();
        if (!made)
            return;
    }
}

} // namespace editor
