#pragma once
// Shows the document's file in the desktop's browser (F12 and the editing area's context menu).

class QMenu;
class TFmHTML;

// Gives the window the F12 command "&Visualizar no navegador".
void setupPreview(TFmHTML &window);

// Adds "&Visualizar no navegador" to the editing area's context menu.
void addPreviewMenu(QMenu &menu, TFmHTML &window);

// Asks to save first when the file is not what the document holds, then hands the file to the
// desktop's browser; an error box when none can be started.
void showInBrowser(TFmHTML &window);
