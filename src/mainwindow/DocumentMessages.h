#pragma once
// What the main window tells the user of a document command's outcome: the one place where a
// reading's or a writing's status becomes a message.

#include "document/DocumentSession.h"

class CommonDialogs;

// Shows the error box of a command that failed; after a reading, the warning of a text that ended at
// a NUL byte and what the user should know of how its encoding was found.
void showOutcome(CommonDialogs &dialogs, const DocumentSession::Outcome &outcome);
