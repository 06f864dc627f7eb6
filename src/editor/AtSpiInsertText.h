#pragma once
// Text a screen reader inserts over the AT-SPI bus arrives whole: Qt's adaptor cuts the text of an
// InsertText call to its length argument counted in UTF-16 units, where screen readers count
// characters, so whatever followed an emoji was lost.

class QString;

namespace editor {

// Puts a handler of InsertText for editing areas in front of Qt's adaptor, if the accessibility
// bus is up and it is not there yet; every other call goes on to the adaptor. Runs from the event
// loop, never inside a call of the bus (the bus's registrations are locked then): called from
// anywhere, it only asks for that.
void takeAtSpiInsertText();

// The text to insert for an InsertText call: its first `length` characters (code points), or all
// of it when `length` is negative or not shorter than the text.
[[nodiscard]] QString atSpiInsertedText(const QString &text, int length);

} // namespace editor
