#pragma once
// Which encoding a file's bytes show, from its first bytes alone (its head): a byte order mark, a
// `<meta>` declaration, bytes that cannot be UTF-8.

#include "core/TextEncoding.h"

#include <QByteArrayView>

#include <optional>

namespace TextEncoding {

// How much of a file's head detection looks at, and how far into it a declaration may start.
inline constexpr qsizetype kDeclarationReach = 1024;
inline constexpr qsizetype kHeadLength = 2 * kDeclarationReach;

// The encoding that the byte order mark at the start of `head` names, if there is one.
[[nodiscard]] std::optional<Encoding> encodingOfMark(QByteArrayView head);

// The length of the mark of `encoding`'s family at the start of `head`, if it is there (a mark is
// no part of the text); 0 for Windows-1252.
[[nodiscard]] qsizetype markLength(Encoding encoding, QByteArrayView head);

// Whether the first declaration of a known encoding in a `<meta>` tag that starts in the first 1,024
// bytes names UTF-8 (see declaredEncoding).
[[nodiscard]] bool declaresUtf8(QByteArrayView head);

// Whether the head is already no UTF-8 up to the text's end (a NUL); a sequence cut at its end may
// still be whole in the file.
[[nodiscard]] bool headIsNotUtf8(QByteArrayView head);

// The fewest bytes a head without a mark must have to be taken for UTF-16.
inline constexpr qsizetype kUnmarkedUtf16Least = 16;

// UTF-16 without a mark, in the order its head shows, when a file of `size` bytes (an even number;
// below 0 when not known)
// has at least kUnmarkedUtf16Least bytes and every 16-bit unit of its head is U+0001 to U+00FF.
[[nodiscard]] std::optional<Encoding> unmarkedUtf16(QByteArrayView head, qsizetype size);

// The encoding a file of `size` bytes is read in first when none is forced: its mark's; UTF-16
// without a mark where unmarkedUtf16 finds it; else
// UTF-8, save for a large file (kPartedText) whose head is already no UTF-8, read in Windows-1252 at
// once rather than in UTF-8 up to there and then again (a small one is read again in no time).
[[nodiscard]] Encoding firstGuess(QByteArrayView head, qsizetype size);

// What an unmarked file that read as valid UTF-8 is kept as: UTF-8 when it holds a multi-byte
// sequence or its head declares UTF-8; else Windows-1252, as plain ASCII always was.
[[nodiscard]] Encoding validUtf8KeptAs(QByteArrayView head, bool multiByte);

} // namespace TextEncoding
