#pragma once
// What a label of the status bar shows, for the eye and for a screen reader alike.

class QLabel;
class QString;

// Shows `text` in `label` and gives it as the label's accessible description: a label named for a
// screen reader ("Codificação") is read by that name alone, and its value would never be heard.
void showStatusText(QLabel &label, const QString &text);
