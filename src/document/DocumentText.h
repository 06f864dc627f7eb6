#pragma once
// The document's text between its file and the editing area's store, in the document's encoding:
// read straight into chunks of the store and written from the store's own runs, never through a
// string of the whole text.

#include "core/DocumentFile.h"
#include "core/TextEncoder.h"
#include "core/TextEncoding.h"
#include "editor/TextStore.h"

#include <QString>
#include <optional>

namespace DocumentText {

struct Loaded
{
    DocumentFile::TextReadResult file;
    editor::TextStore store;
};

// Reads the file at `path` in the encoding its bytes show, or in `forced`.
[[nodiscard]] Loaded read(const QString &path, std::optional<TextEncoding::Encoding> forced = {},
                          qsizetype limit = DocumentFile::kTextLimit);

// Hands the store's text as bytes of `encoding` (byte order mark first), its breaks as `lineBreaks`
// has them, to `write`.
bool encode(const editor::TextStore &store, TextEncoding::Encoding encoding, LineBreaks::Style lineBreaks,
            const TextEncoding::Encoder::Write &write);
[[nodiscard]] QByteArray bytes(const editor::TextStore &store, TextEncoding::Encoding encoding,
                               LineBreaks::Style lineBreaks = LineBreaks::Style::CrLf);

[[nodiscard]] DocumentFile::WriteStatus write(const QString &path, const editor::TextStore &store,
                                              TextEncoding::Encoding encoding, LineBreaks::Style lineBreaks);

} // namespace DocumentText
