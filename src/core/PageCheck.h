#pragma once
// The problems HTML Tidy finds in a page, in Portuguese, each at its line and column. Tidy only
// reads: nothing is written anywhere.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <vector>

namespace PageCheck {

struct Problem
{
    enum class Kind { Error, Warning };
    qsizetype line = 0;   // from 1; 0 for a problem of the whole page, which has no place
    qsizetype column = 0; // from 1, in characters: a tab, an accented letter or an emoji is one
    Kind kind = Kind::Warning;
    QString message; // Tidy's own text, without the place or the kind

    friend bool operator==(const Problem &a, const Problem &b)
    {
        return a.line == b.line && a.column == b.column && a.kind == b.kind && a.message == b.message;
    }
};

// Shared with the thread that checks: how far it has read, and a request to stop.
struct Progress
{
    std::atomic<qsizetype> read{0}; // bytes of the page Tidy has taken
    std::atomic<bool> stop{false};
};

struct Result
{
    std::vector<Problem> problems; // in the page's order, the problems without a place first
    bool stopped = false;          // the check was stopped before its end: no problems
    bool failed = false;           // Tidy could not check the page (no memory, a fatal error)
};

// Checks `page`, UTF-8 with LF breaks, as `tidy -e` does (with every error shown and a tab counted
// as one column, so that the places are the editor's own). `progress`, if any, is kept up to date
// and stops the check when asked.
[[nodiscard]] Result check(const QByteArray &page, Progress *progress = nullptr);

// "3 erros, 5 avisos", "1 erro", "Nenhum problema encontrado.".
[[nodiscard]] QString countText(const std::vector<Problem> &problems);

// "Erro" or "Aviso".
[[nodiscard]] QString kindName(Problem::Kind kind);

} // namespace PageCheck
