// The figure and horizontal rule dialog openers of the main window.

#include "app/OrvelHTML.h"

void TFmHTML::connectObjectCommands()
{
    // Their controls stay disabled until the commands are bound here.
}
