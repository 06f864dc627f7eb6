// The markup commands of the main window.

#include "app/OrvelHTML.h"

void TFmHTML::connectMarkupCommands()
{
    // Their controls stay disabled until the commands are bound here.
}
