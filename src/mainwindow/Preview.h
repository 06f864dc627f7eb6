#pragma once
// Shows the document's file in the desktop's browser (F12 and the editing area's context menu).

class QAction;
class QMenu;
class TFmHTML;

// Gives the window the F12 command "&Visualizar no navegador" and returns it.
QAction *setupPreview(TFmHTML &window);

// Adds the command setupPreview made to the editing area's context menu.
void addPreviewMenu(QMenu &menu, QAction &preview);

// Asks to save first when the file is not what the document holds, then hands the file to the
// desktop's browser; an error box when none can be started.
void showInBrowser(TFmHTML &window);
