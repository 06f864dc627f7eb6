#pragma once
// The document's encoding in the main window: the status bar's label, and the editing area's
// context menu items that convert the document to another encoding or read its file again in one.

#include "core/TextEncoding.h"

class QMenu;
class TFmHTML;

// Adds the label `Codificacao` to the status bar.
void setupEncodingControls(TFmHTML &window);
// "Codifica&ção" and "Reabrir com codi&ficação", each with the five encodings.
void addEncodingMenu(QMenu &menu, TFmHTML &window);

// Makes the document's encoding `encoding`: the text stays as it is shown; into Windows-1252 each
// character it cannot hold becomes a character reference, as one undo step.
void convertDocument(TFmHTML &window, TextEncoding::Encoding encoding);
// Reads the document's file again in `encoding`, asking first about a changed document; says so
// and changes nothing when the file is not valid in it.
void reopenDocument(TFmHTML &window, TextEncoding::Encoding encoding);
