#pragma once
// A piece of the store's text, as the store and its builder share it (see TextStore.h).

#include "editor/TextBlock.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

namespace editor {

// One piece of the text: Windows-1252 bytes, or UTF-16 once a character outside Windows-1252 came in.
// The bytes may point into a builder's block, which `block` then keeps alive.
struct TextChunk
{
    bool wide = false;
    QByteArray bytes;
    std::u16string units;
    std::vector<quint16> breaks; // offsets of the CRs, ascending
    std::shared_ptr<TextBlock> block;

    [[nodiscard]] qsizetype length() const { return wide ? qsizetype(units.size()) : bytes.size(); }
};

} // namespace editor
