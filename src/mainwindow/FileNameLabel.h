#pragma once
// The document's file at the status bar's left: its name, or "Sem nome", with " (alterado)" while
// the document holds changes that are in no file, and the full path as its tool tip.

#include <QString>

class DocumentSession;
class QStatusBar;
namespace editor {
class TextArea;
}

// What the label says for the file at `path` (empty: none).
[[nodiscard]] QString fileNameCaption(const QString &path, bool modified);

// Adds the label NomeArquivo to the bar and keeps it on the session's file and the area's changes.
void addFileNameLabel(QStatusBar &bar, const DocumentSession &session, editor::TextArea &area);
