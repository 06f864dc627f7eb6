#pragma once
// The document's line-break style in the main window: the status bar's label beside the encoding,
// and the editing area's context menu items that convert the document to another style.

class QMenu;
class TFmHTML;

// Adds the label `QuebrasDeLinha` to the status bar.
void setupLineBreakControls(TFmHTML &window);
// "&Quebras de linha", with the three styles, the document's checked.
void addLineBreakMenu(QMenu &menu, TFmHTML &window);
