#pragma once
// The page's indentation unit: a tab, or the run of spaces its lines step in by. Found from a
// bounded head of the text, so that it costs the same on a page of any size.
//
// The rule: every line that is not blank is compared with the last line before it that is not
// blank; where its leading blanks are that line's plus more, the more is one step. A step of tabs
// counts for a tab, a step of one to eight spaces for that many spaces (a deeper one is an
// alignment, not a step). The most common step is the unit; a tie goes to the tab, then to the
// fewer spaces. A page where no line steps in has none.

#include "editor/TextStore.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace editor {

// How far the head goes: this many lines, at most this many characters.
inline constexpr qsizetype kIndentationHeadLines = 10000;
inline constexpr qsizetype kIndentationHeadLength = 512 * 1024;
// A step of more spaces than this is taken for an alignment.
inline constexpr int kLongestSpaceStep = 8;

// The most common indentation step of `text` (its lines end at CR, LF or CR LF); nothing when
// no line steps in.
[[nodiscard]] std::optional<QString> indentationStep(QStringView text);

// The step of the store's head (kIndentationHeadLines, kIndentationHeadLength).
[[nodiscard]] std::optional<QString> pageIndentation(const TextStore &store);

// The page's unit, or `whenNone` where no line of its head steps in (the editing area's Tab
// takes a tab; a generated block of markup may want two spaces).
[[nodiscard]] QString indentationUnit(const TextStore &store, QStringView whenNone);

// The blanks and tabs that begin the line of `pos`, up to `pos`: what a new line after it keeps.
[[nodiscard]] QString indentationAt(const TextStore &store, qsizetype pos);

} // namespace editor
