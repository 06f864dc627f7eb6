#pragma once
// The texts of the error box.

#include <QString>

// The message as the error box shows it: a full stop is added when the last character comes after
// "." in character-code order, so a letter, digit, "/" or "?" gets one and ".", "!" or ")" none.
[[nodiscard]] QString withFullStop(const QString &message);

// Why a system call failed, in Brazilian Portuguese, for the error number it left in errno.
[[nodiscard]] QString systemErrorReason(int errorNumber);
