#pragma once
// The C library's character type in UTF-8, whatever the session's locale names.

// Qt takes every 8-bit string of the system for UTF-8, but the X library writes a window's older
// caption property (WM_NAME) in the character set of the C library's locale: in a session with no
// locale at all (LANG unset, so "C", plain ASCII) an accented caption would go out as UTF-8 bytes
// marked as Latin-1. Keeps the session's language and switches only the character type, to the
// same locale's UTF-8 form or else C.UTF-8; nothing when it is UTF-8 already. Call it after the
// application object, which applies the session's locale when it is made.
void useUtf8CharacterType();
