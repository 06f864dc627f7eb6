/*
 * Switches LC_CTYPE to UTF-8 unless the codeset already is.
 */
#include "core/CharacterLocale.h"

#include <clocale>
#include <strings.h>
#include <langinfo.h>
#include <string>

void useUtf8CharacterType()
{
    const char *codeset = nl_langinfo(CODESET);
    if (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0)
        return;
    // Copied at once: a later setlocale call may overwrite the returned string.
    std::string name = std::setlocale(LC_CTYPE, nullptr);
    name = name.substr(0, name.find_first_of(".@")) + ".UTF-8"; // pt_BR.ISO-8859-1 -> pt_BR.UTF-8
    if (!std::setlocale(LC_CTYPE, name.c_str()))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}
