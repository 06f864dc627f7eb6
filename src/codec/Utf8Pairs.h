#pragma once
// The bulk of a UTF-8 page in a script of two-byte letters (Cyrillic, Greek, Hebrew, Arabic) or in
// Latin with accents: printable ASCII and two-byte sequences, decoded eight bytes at a time without a
// branch a character. A word of such text alternates between the two every few bytes, which costs a
// scalar decoder a mispredicted branch at every change.

#include <QtGlobal>

namespace Utf8Pairs {

// Whether this processor runs the eight-byte steps; where it does not, both calls take nothing.
[[nodiscard]] bool available();

// Decodes from bytes[at] on while every byte is printable ASCII (0x20..0x7E and DEL) or belongs to a
// whole two-byte sequence (lead 0xC2..0xDF, then a continuation byte), into `out`, which then points
// past the units written; returns where it stopped, at a character's start. It reads up to 16 bytes
// ahead and stops before `length` comes that close, and it may write up to eight units past what it
// returns as written: `out` must have room for as many units as there are bytes from `at` to `length`.
// `pairs` is set when a two-byte sequence was decoded.
[[nodiscard]] qsizetype toUnits(const uchar *bytes, qsizetype at, qsizetype length, char16_t *&out, bool &pairs);

// The same into one byte a character, for text whose characters are all below U+0080 or in
// U+00A0..U+00FF (Latin-1's letters, which are their own byte); stops before any other.
[[nodiscard]] qsizetype toLatin1(const uchar *bytes, qsizetype at, qsizetype length, char *&out, bool &pairs);

} // namespace Utf8Pairs
