#pragma once
// Builders of the markup that the font, Latin character and comment commands write.

#include <QString>

// The six accents of the Latin character dialog, in the order of its choices.
enum class Accent { Acute, Grave, Circumflex, Tilde, Umlaut, Cedilla };

// The entity's name after the letter: "acute;", "cedil;", ...
[[nodiscard]] QString accentSuffix(Accent accent);

// "&", the first character of `letterField`, the accent's suffix; "" for an empty field.
[[nodiscard]] QString latinEntity(const QString &letterField, Accent accent);

// A cedilla exists only under c and C, so it is offered only for exactly that field.
[[nodiscard]] bool cedillaAllowed(const QString &letterField);

// `text` as an HTML comment, two blanks inside each marker.
[[nodiscard]] QString commentMarkup(const QString &text);

// `selected` inside a Font element with this face and size; the face is written as given.
[[nodiscard]] QString fontFaceSizeTag(const QString &face, int size, const QString &selected);
