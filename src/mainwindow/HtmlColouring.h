#pragma once
// Draws the document's HTML in colour: the lexer's role of each character, as the editing area's
// formats, with the lexer's states kept along the document.

#include "core/HtmlStates.h"
#include "editor/TextFormatter.h"
#include "editor/TextStore.h"

#include <QBasicTimer>
#include <QColor>
#include <QObject>
#include <QTextCharFormat>
#include <map>
#include <vector>

namespace editor {
class TextArea;
} // namespace editor

class HtmlColouring : public QObject, public editor::TextFormatter
{
    Q_OBJECT

public:
    // Colours `area` from now on, as its child; on by default.
    explicit HtmlColouring(editor::TextArea &area);
    ~HtmlColouring() override;

    QList<QTextLayout::FormatRange> formats(qsizetype start, qsizetype end) override;

    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const;

    // The colour of a role on a background: the palette's text colour for plain text; every other
    // colour has a contrast of at least 4.5 to 1 with the background.
    [[nodiscard]] static QColor colourOf(HtmlRole role, const QColor &base, const QColor &text);
    // The contrast ratio of two colours (1 to 21), as accessibility guidelines define it.
    [[nodiscard]] static double contrast(const QColor &a, const QColor &b);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void contentsChange(qsizetype position, qsizetype removed, qsizetype added);
    void dragEnded();
    // Nothing guessed any more: the pass that would correct it is not needed.
    void forgetGuesses();
    // Roles of a range far past every known state: lexed from a guessed state a little before it.
    void guessRoles(qsizetype start, qsizetype end, HtmlRole *roles);

    editor::TextArea &m_area;
    HtmlStates<editor::TextStore> m_states;
    // Where colours were guessed; the pass that lexes on in idle time draws them again when it
    // gets there.
    qsizetype m_guessedFrom = -1;
    // Where the last guess ended, and its state there (-1: none).
    qsizetype m_guessEnd = -1;
    HtmlLexState m_guessState;
    // Where the last run of guesses down the screen began (-1: none).
    qsizetype m_screenGuess = -1;
    // The guessed state before the start of each range guessed, so that a range laid out again
    // (the row being typed in) goes on from its own start rather than lexing a lead again.
    std::map<qsizetype, HtmlLexState> m_guessStarts;
    QBasicTimer m_pass;
    // One format per role, for the palette's base and text colours they were made for.
    std::vector<QTextCharFormat> m_formats;
    QRgb m_formatsBase = 0;
    QRgb m_formatsText = 0;
};
