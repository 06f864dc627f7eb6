// The link dialog openers of the main window.

#include "app/OrvelHTML.h"

void TFmHTML::connectLinkCommands()
{
    // Their controls stay disabled until the commands are bound here.
}
