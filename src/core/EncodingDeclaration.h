#pragma once
// The encoding a page's head declares, read as a browser reads it before it parses the page: only
// `<meta>` tags outside comments and other markup count, the first that names a known encoding wins.

#include "core/TextEncoding.h"

#include <QByteArrayView>

#include <optional>

namespace TextEncoding {

// The encoding a label names: UTF-8 or Windows-1252 for their labels (any case, ASCII blanks
// around it ignored), UTF-8 for a UTF-16 label (a page that could declare it is no UTF-16);
// nothing for a label of any other encoding or none.
[[nodiscard]] std::optional<Encoding> encodingOfLabel(QByteArrayView label);

// The encoding of the first `<meta>` that starts in the first `reach` bytes of `head` and declares
// one (its `charset`, or the `charset=` in the `content` of one with `http-equiv="Content-Type"`);
// a tag is read to its end within `head`. Labels of no encoding are passed over.
[[nodiscard]] std::optional<Encoding> declaredEncoding(QByteArrayView head, qsizetype reach);

} // namespace TextEncoding
