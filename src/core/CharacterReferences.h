#pragma once
// HTML character references ("&atilde;", "&#227;", "&#xE3;") read as the characters a browser
// shows, and characters written back as references of the same kind.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace CharacterReferences {

enum class Kind : std::uint8_t { None, Named, Decimal, Hexadecimal };

struct Reference
{
    qsizetype length = 0; // characters of the reference, ";" included; 0: no reference here
    char32_t character = 0;
    Kind kind = Kind::None;
    // False for a reference whose character is not known here (a name outside the table, a number
    // no character has, no ";"): its text cannot be read.
    bool known = false;
};

// The reference that starts `text` at its "&"; length 0 when "&" starts none.
[[nodiscard]] Reference readAt(QStringView text);

// The name of `character`'s reference ("atilde"), empty when the table has none.
[[nodiscard]] QString nameOf(char32_t character);

// `character` as a reference of `kind` (a named one falls back to decimal where it has no name).
[[nodiscard]] QString written(char32_t character, Kind kind);

} // namespace CharacterReferences
