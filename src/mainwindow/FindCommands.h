#pragma once
// Find and Replace on the editing area, and the colouring of its HTML: the Localizar window, the
// keys that search again, and the items they add to the editing area's context menu.

#include "core/FindRules.h"
#include "core/RegexPattern.h"
#include "core/RegexReplacement.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <optional>

class HtmlColouring;
class QMenu;
class TFmHTML;
class TFmLocalizar;
class TMemo;

class FindController : public QObject
{
    Q_OBJECT

public:
    explicit FindController(TFmHTML &window);

    // Opens the Localizar window, its field filled with the selection when that is on one line.
    void openWindow();
    // F3 and Shift+F3: the last search again, forwards or backwards; the window when there was none.
    void findAgain(bool forward);

    // The window's buttons: they take the text and options from its fields.
    void findFromWindow(bool forward);
    void replaceFromWindow();
    void replaceAllFromWindow();

    // The window, made the first time it is asked for.
    [[nodiscard]] TFmLocalizar *window();
    [[nodiscard]] bool isBusy() const { return m_busy; }

private:
    void takeFromWindow();
    // The window's text and options taken as the last search, as a pattern; none while a Replace
    // All runs or when the text is empty.
    std::optional<FindPattern> patternFromWindow();
    // Selects the next (or previous) match and shows it, or says there is none.
    bool find(bool forward);
    // Runs `step` (which returns true when done) until done, a slice at a time; after half a
    // second the window shows how far it got, and Esc stops it (false).
    bool runInSlices(const std::function<bool(qsizetype &done)> &step, qsizetype total);
    // Calls `search` with each slice of starts [pos, sliceEnd) of [from, end), then of [0,
    // wrappedEnd), until it finds (true); false when stopped.
    bool walkForward(qsizetype from, qsizetype end, qsizetype wrappedEnd, qsizetype slice,
                     const std::function<bool(qsizetype pos, qsizetype sliceEnd, qsizetype end)> &search);
    void notFound();

    // The same with the text as a regular expression (RegexFind.cpp). A pattern or replacement
    // that cannot be used is told in the window and nothing is searched.
    [[nodiscard]] std::optional<RegexPattern> regexOrError();
    [[nodiscard]] std::optional<std::pair<RegexPattern, RegexReplacement>> replacementOrError();
    bool findRegex(bool forward);
    void replaceRegex();
    void replaceAllRegex();
    // Moves the window, when it is up, off the selection it would hide.
    void keepSelectionInView();

    TFmHTML &m_window;
    TMemo &m_memo;
    TFmLocalizar *m_dialog = nullptr;
    QString m_text;
    FindOptions m_options;
    bool m_regex = false;
    bool m_busy = false;
    bool m_cancelled = false;
};

// Gives the main window Ctrl+F, F3 and Shift+F3, which open the Localizar window and search again.
void installFindKeys(TFmHTML &window, FindController &controller);
// Adds "Locali&zar..." and "Realce de sinta&xe" to the editing area's context menu.
void addFindAndColourMenu(QMenu &menu, FindController &controller, HtmlColouring &colouring);
