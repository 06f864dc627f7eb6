// The colour dialog openers of the main window.

#include "app/OrvelHTML.h"

void TFmHTML::connectColourCommands()
{
    // Their controls stay disabled until the commands are bound here.
}
