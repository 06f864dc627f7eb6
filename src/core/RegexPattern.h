#pragma once
// A regular expression of the find window, compiled once with PCRE2 (its JIT where the machine has
// one) for text seen as UTF-16 whose line breaks are each one LF: `.` stops at a break, `^` and `$`
// hold at every line, `\n` and `\R` match one break. Case is kept or folded as the find options
// say; accents are never folded. A whole word may not split a word at either end.

#include "core/FindRules.h"

#include <QString>
#include <memory>
#include <vector>

struct pcre2_real_code_16;

class RegexPattern
{
public:
    RegexPattern() = default;
    RegexPattern(const QString &pattern, FindOptions options);

    [[nodiscard]] bool isValid() const { return bool(m_code); }
    // Why the pattern does not compile, in the window's words: "Expressão inválida: MOTIVO
    // (posição N)", N counting the characters before the place PCRE2 stopped at; empty when valid.
    [[nodiscard]] QString errorText() const { return m_error; }
    [[nodiscard]] pcre2_real_code_16 *code() const { return m_code.get(); }
    // How many units of text before a search's start a match may look at (lookbehind, \b, ^).
    [[nodiscard]] qsizetype contextUnits() const { return m_contextUnits; }
    [[nodiscard]] int groupCount() const { return m_groupCount; }
    // The number of the group called `name`; -1 when there is none.
    [[nodiscard]] int groupNamed(const QString &name) const;

private:
    std::shared_ptr<pcre2_real_code_16> m_code;
    QString m_error;
    qsizetype m_contextUnits = 0;
    int m_groupCount = 0;
    std::vector<std::pair<QString, int>> m_names;
};

// The reason PCRE2 gives for error `code`; the common ones in Portuguese, the rest in PCRE2's own
// English (PCRE2 has no other language).
[[nodiscard]] QString regexErrorReason(int code);

// `text` as a pattern that matches it and nothing else: each character PCRE2 reads as syntax
// outside a class gets a backslash.
[[nodiscard]] QString escapedForRegex(const QString &text);

