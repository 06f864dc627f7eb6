#pragma once
// Where the caret stands, shown at the status bar's left as "Linha L, Coluna C".

#include <QtGlobal>

class QStatusBar;
namespace editor {
class TextArea;
class TextStore;
struct TextRun;
} // namespace editor

struct CaretPlace
{
    qsizetype line = 1;   // from 1
    qsizetype column = 1; // from 1, in characters: a tab, an accented letter or an emoji is one
};

// The characters of one run of the store; `previous` carries the last UTF-16 unit from run to run,
// so that a surrogate pair split between two runs counts once.
[[nodiscard]] qsizetype charactersIn(const editor::TextRun &run, char16_t &previous);

// The place of `pos` in the store, counted from its line's start through the store's own runs,
// never through a copy of the line.
[[nodiscard]] CaretPlace caretPlace(const editor::TextStore &store, qsizetype pos);

// The position of `place` in the store, the inverse of caretPlace: a line past the last is the
// last, a column past its line's end is that end, and a surrogate pair is never split.
[[nodiscard]] qsizetype positionOfPlace(const editor::TextStore &store, CaretPlace place);

// Adds the label PosicaoCursor to the bar and keeps it on the caret of `area`.
void addCaretPosition(QStatusBar &bar, editor::TextArea &area);
