#pragma once
// The texts of the error box.

#include <QString>

// The message as the error box shows it: a full stop is added when the last character comes after
// "." in character-code order (so "x" gets one, "?" or "!" or a message already ending in "." none).
[[nodiscard]] QString withFullStop(const QString &message);
