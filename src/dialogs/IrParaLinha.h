#pragma once
// The Go to line window: the number of a line of the document, and Ir to put the caret there.

#include "widgets/OrvelDialog.h"

class QIntValidator;
class QLineEdit;
class QPushButton;

class TFmIrParaLinha : public OrvelDialog
{
    Q_OBJECT

public:
    explicit TFmIrParaLinha(QWidget *parent);

    QLineEdit *const EditLinha;
    QPushButton *const BotIr;

    // Opens the window for a document of `lineCount` lines, the caret's `currentLine` (from 1)
    // filled in and selected.
    void showForLines(int lineCount, int currentLine);
    [[nodiscard]] int lineCount() const { return m_lineCount; }

    // Goes to the line in the field, as far as the last line; a field that holds no line number
    // keeps the window open.
    void BotIrClick();

signals:
    // The line chosen (from 1 to lineCount()); the window has closed.
    void goRequested(int line);

protected:
    // Esc closes the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_lineCount = 1;
    QIntValidator *const m_range; // EditLinha's
};
