#pragma once
// Start-up: the application's identity and the sixteen windows, created once in their fixed order.

class CommonDialogs;
class QApplication;

// Sets the application's title, version and maker (needs no application object).
void setApplicationIdentity();

// Sets the application title, version record and the font every window uses.
void setUpApplication(QApplication &app);

// Creates the main window and then the fifteen dialogs, hidden, in the designed order.
void createWindows(CommonDialogs &dialogs);

// Destroys every window and clears the globals (for tests that start the editor more than once).
void destroyWindows();
