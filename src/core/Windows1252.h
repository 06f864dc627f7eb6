#pragma once
// The document's character set: Windows-1252, mapped byte for byte both ways, and the gate that keeps
// every other character out of the document.

#include <QByteArray>
#include <QString>

namespace Windows1252 {

// The character that a byte stands for; the five bytes the code page leaves unassigned map to the
// C1 controls of the same value, so every byte survives a round trip.
[[nodiscard]] char16_t toUnicode(unsigned char byte);

// The byte for a character, or -1 when Windows-1252 cannot hold it.
[[nodiscard]] int toByte(char32_t character);

[[nodiscard]] QString decode(const QByteArray &bytes);

// A character that toByte rejects (none, for text that passed the gate) is written as the gate writes
// it, a decimal character reference, so nothing is lost or turned into '?'.
[[nodiscard]] QByteArray encode(const QString &text);

// Writes each character Windows-1252 cannot hold as a decimal character reference ("&#128512;"),
// so nothing is lost and what is shown is what will be saved. Returns the text unchanged otherwise.
[[nodiscard]] QString gate(const QString &text);

} // namespace Windows1252
