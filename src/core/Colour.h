#pragma once
// Colour text ("#RRGGBB") and the font colour tag built from it.

#include <QString>

// "#" and red, green and blue as two upper-case hex digits each; components are 0 to 255.
[[nodiscard]] QString ColourText(int r, int g, int b);

// `text` wrapped in a font tag that carries `colour` as it stands.
[[nodiscard]] QString FontColourTag(const QString &colour, const QString &text);
