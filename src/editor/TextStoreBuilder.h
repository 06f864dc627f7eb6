#pragma once
// Builds a store from text given in runs, in order (breaks already CR LF). Compact text is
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
    void expect(qsizetype units, bool spareCore = true);
    void appendCompact(const char *bytes, qsizetype length);
    void appendUtf16(const char16_t *units, qsizetype length);
    void append(QStringView text)
    {
        appendUtf16(reinterpret_cast<const char16_t *>(text.utf16()), text.size());
    }
    // Room for `length` compact bytes written straight in; the room lasts until the next call.
    [[nodiscard]] char *room(qsizetype length);
    // Takes the first of the `length` bytes written into the room as text while they are text
    // as it stands (no NUL; every CR and LF in a pair, see LineBreaks::plainRunEnd) and returns
    // how many it took; the room then starts after them.
    qsizetype written(qsizetype length);
    // Takes the first of `length` compact bytes while they are text as it stands, as chunks that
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
    [[nodiscard]] qsizetype openCompactLength() const { return m_openStart < 0 ? 0 : m_blockUsed - m_openStart; }
    // Room for `length` more bytes after the open compact chunk, which may move to a new block.
    char *compactRoom(qsizetype length);
    // How many units the open compact chunk takes next, closing it first when it is full.
    qsizetype compactTake(qsizetype remaining);
    [[nodiscard]] bool wideIsFull() const;
    [[nodiscard]] quint16 *openBreaks();
    void closeCompact();
    void closeWide();
    void openWide(qsizetype length);

    std::vector<std::shared_ptr<TextChunk>> m_chunks;
    std::shared_ptr<TextBlock> m_block;
    std::unique_ptr<TextBlockSupply> m_supply;
    qsizetype m_blockUsed = 0;
    qsizetype m_openStart = -1; // where the open compact chunk starts in the block, or -1
    std::unique_ptr<quint16[]> m_openBreaks; // of the open compact chunk
    qsizetype m_openBreakCount = 0;
    std::shared_ptr<TextChunk> m_wide; // the open UTF-16 chunk
    qsizetype m_size = 0;
    qsizetype m_expected = 0;
    qsizetype m_nextBlock = 0;
};

} // namespace editor
