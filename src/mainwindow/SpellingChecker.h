#pragma once
// Checks the spelling of the words a reader sees in the part of the page on screen, in idle time,
// and has the editing area underline the misspelt ones; the dictionaries are read off the window's
// thread.

#include "core/HtmlStates.h"
#include "core/ReadableWords.h"
#include "core/Spelling.h"
#include "editor/TextStore.h"

#include <QBasicTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

class BackgroundWork;
class TMemo;

class SpellingChecker : public QObject
{
    Q_OBJECT

public:
    // Checks `memo` once enabled, as its child.
    SpellingChecker(TMemo &memo, std::unique_ptr<Spelling> spelling);
    ~SpellingChecker() override;

    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Whether the dictionary of the page's own language is installed; without it nothing is checked.
    [[nodiscard]] bool hasDictionary() const { return !m_mainDictionary.isEmpty(); }

    // The misspelt word underlined at `pos` (its edges included), or null.
    [[nodiscard]] const ReadableWord *misspeltAt(qsizetype pos) const;
    // What the word's dictionary offers in its place, best first, at most `most`.
    [[nodiscard]] QStringList suggestions(const ReadableWord &word, int most);
    // Puts `replacement` in the word's place in the document, as one undo step; the caret after it.
    void replace(const ReadableWord &word, const QString &replacement);
    void ignore(const QString &word);
    void addToDictionary(const QString &word);

    // The misspelt words of the last check, in the order they stand.
    [[nodiscard]] const std::vector<ReadableWord> &misspelt() const { return m_misspelt; }

signals:
    // A check of the screen has ended (the underlines are set).
    void checked();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void contentsChange(qsizetype position, qsizetype removed, qsizetype added);
    void schedule(int delayMs);
    // One step of idle work: reading a dictionary's end, lexing on towards the screen, or the check.
    void work();
    void check();
    // Starts reading the next dictionary asked for, when none is being read.
    void loadNext();
    bool loadEnded();
    void showUnderlines();

    TMemo &m_memo;
    const std::unique_ptr<Spelling> m_spelling;
    const QString m_mainDictionary;
    bool m_enabled = false;
    HtmlStates<editor::TextStore> m_states;
    QBasicTimer m_timer;
    // The dictionary paths of the languages met, and the paths waiting to be read.
    QHash<QString, QString> m_pathOfLanguage;
    QStringList m_toLoad;
    struct Load;
    std::unique_ptr<Load> m_load;
    std::vector<ReadableWord> m_misspelt;
};
