#pragma once
// Builds a store from text given in runs, in order (breaks already CR LF). Windows-1252 text is
// written into large blocks that its chunks then point into, so that loading a file writes each
// byte once into memory the kernel can back with huge pages; a chunk gets memory of its own when
// it is first edited.

#include "editor/TextStore.h"

#include <QStringView>

#include <memory>
#include <vector>

namespace editor {

struct TextBlock;
class TextBlockSupply;

class TextStoreBuilder
{
public:
    TextStoreBuilder();
    ~TextStoreBuilder();
    TextStoreBuilder(TextStoreBuilder &&other) noexcept;
    TextStoreBuilder &operator=(TextStoreBuilder &&other) noexcept;
    // The size the text will about have: its blocks are made for it, a large text's ahead on
    // another thread where `spareCore` says that a core is free for that.
    void reserveAhead(qsizetype units, bool spareCore = true);
    void appendWindows1252(const char *bytes, qsizetype length);
    void appendUtf16(const char16_t *units, qsizetype length);
    void append(QStringView text)
    {
        appendUtf16(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    }
    // Room for `length` Windows-1252 bytes written straight in; the room lasts until the next call.
    [[nodiscard]] char *readingRoom(qsizetype length);
    // Takes the first of the `length` bytes written into the room as text while they are text
    // as it stands (no NUL; every CR and LF in a pair, see LineBreaks::plainRunEnd) and returns
    // how many it took; the room then starts after them.
    qsizetype takeFromRoom(qsizetype length);
    // Takes the first of `length` Windows-1252 bytes while they are text as it stands, as chunks that
    // point where the bytes lie, in memory that `owner` keeps as it is; returns how many. A run
    // too short to be worth chunks of its own is left (0) to be appended the ordinary way.
    qsizetype appendInPlace(const char *bytes, qsizetype length, std::shared_ptr<const void> owner);
    [[nodiscard]] qsizetype size() const { return m_size; }
    // Forgets the text appended, keeping the blocks made for it: the same text is read again.
    void restart();
    // Adds the text of another builder after this one's (which must not end between a CR and its
    // LF), leaving that one empty.
    void append(TextStoreBuilder &&other);
    // The store, leaving the builder empty.
    [[nodiscard]] TextStore take();

private:
    [[nodiscard]] qsizetype openWindows1252Length() const { return m_openStart < 0 ? 0 : m_blockUsed - m_openStart; }
    // Room for `length` more bytes after the open Windows-1252 chunk, which may move to a new block.
    char *windows1252Room(qsizetype length);
    // How many units the open Windows-1252 chunk takes next, closing it first when it is full.
    qsizetype windows1252Take(qsizetype remaining);
    [[nodiscard]] bool utf16IsFull() const;
    [[nodiscard]] quint16 *openBreaks();
    void closeWindows1252();
    void closeUtf16();
    void openUtf16(qsizetype length);

    std::vector<std::shared_ptr<TextChunk>> m_chunks;
    std::shared_ptr<TextBlock> m_block;
    std::unique_ptr<TextBlockSupply> m_supply;
    qsizetype m_blockUsed = 0;
    qsizetype m_openStart = -1; // where the open Windows-1252 chunk starts in the block, or -1
    std::unique_ptr<quint16[]> m_openBreaks; // of the open Windows-1252 chunk
    qsizetype m_openBreakCount = 0;
    std::shared_ptr<TextChunk> m_utf16; // the open UTF-16 chunk
    qsizetype m_size = 0;
    qsizetype m_expected = 0;
    qsizetype m_nextBlock = 0;
};

} // namespace editor
