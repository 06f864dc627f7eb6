#pragma once
// The fixed-tag commands: one record per control, and the routine that writes a record's fragments.

#include <QString>

enum class InsertionMode {
    Wrap,    // opening fragment, selected text, closing fragment
    Append,  // selected text, then the fragment
    Prepend, // the fragment, then the selected text
    Replace, // the fragment instead of the selected text
};

struct TagCommand
{
    const char *handler;  // the command's handler: its control's object name followed by "Click"
    InsertionMode mode;
    const char *fragment; // the opening fragment of a wrap
    const char *closing;  // the closing fragment of a wrap, "" otherwise
};

// The table's rows, one per control that runs a tag command.
struct TagCommandRows
{
    const TagCommand *first;
    const TagCommand *last;
    [[nodiscard]] const TagCommand *begin() const { return first; }
    [[nodiscard]] const TagCommand *end() const { return last; }
};
[[nodiscard]] TagCommandRows tagCommands();

// The object name of the menu item or button that runs `command`.
[[nodiscard]] QString tagCommandControl(const TagCommand &command);

// Replace throws the selection away, so it never needs to read it.
[[nodiscard]] constexpr bool readsSelection(InsertionMode mode)
{
    return mode != InsertionMode::Replace;
}

// The text that takes the selection's place.
[[nodiscard]] QString insertionText(InsertionMode mode, const QString &fragment, const QString &closing,
                                    const QString &selected);
[[nodiscard]] QString insertionText(const TagCommand &command, const QString &selected);
