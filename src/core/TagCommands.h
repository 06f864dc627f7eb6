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
    const char *control;  // object name of the menu item or button that runs it
    InsertionMode mode;
    const char *fragment; // the opening fragment of a wrap
    const char *closing;  // the closing fragment of a wrap, "" otherwise
};

// The record of the control with this object name; null when the control runs no tag command.
[[nodiscard]] const TagCommand *findTagCommand(const char *control);

// Replace throws the selection away, so it never needs to read it.
[[nodiscard]] constexpr bool readsSelection(InsertionMode mode)
{
    return mode != InsertionMode::Replace;
}

// The text that takes the selection's place.
[[nodiscard]] QString insertionText(InsertionMode mode, const QString &fragment, const QString &closing,
                                    const QString &selected);
[[nodiscard]] QString insertionText(const TagCommand &command, const QString &selected);
