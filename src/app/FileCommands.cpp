// The document file commands of the main window.

#include "app/OrvelHTML.h"

void TFmHTML::connectFileCommands()
{
    // Their controls stay disabled until the commands are bound here.
}
