#pragma once
// Start-up: the application's identity and the sixteen windows, created once in their fixed order.

class CommonDialogs;
class DocumentRecovery;
class EndSignals;
class QApplication;

// Sets the application's title, version and maker (needs no application object).
void setApplicationIdentity();

// Sets the application title, version record and the font every window uses, and the answer to
// the signals about files (ProcessSignals).
void setUpApplication(QApplication &app);

// Creates the main window; each of the fifteen dialogs is made, hidden, when it is first reached.
void createWindows(CommonDialogs &dialogs);

// Makes every dialog not yet made, in the designed order (for what looks at every window).
void makeEveryWindow();

// Destroys every window and clears the globals (for tests that start the editor more than once).
void destroyWindows();

// Writes the recovery copy, asking nothing, whenever the session ends the program: on `endSignals`
// (then the event loop ends, with no close event for the window), at the session manager's
// requests, and at exit() (Qt's X11 platform calls it when the X server goes away).
void writeCopyAtSessionEnd(QApplication &app, EndSignals &endSignals, DocumentRecovery &recovery);
// The window's copy is no longer written at exit(): the windows go next.
void stopWritingCopyAtExit();
