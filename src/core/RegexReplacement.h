#pragma once
// The text that replaces a regular expression's match: literal text with references to the
// match's groups, $0 (the whole match), $1 ... $99, ${1} and ${nome}; $$ stands for one $, and a $
// before anything else is itself. \n is a line break, \t a tab and \\ one backslash; a backslash
// before anything else is itself.

#include <QString>
#include <vector>

class RegexPattern;
class RegexSearch;

class RegexReplacement
{
public:
    RegexReplacement(const QString &text, const RegexPattern &pattern);

    // Empty when every reference names a group of the pattern; otherwise what the window shows.
    [[nodiscard]] QString errorText() const { return m_error; }
    // The replacement for the match `search` found last.
    [[nodiscard]] QString expanded(const RegexSearch &search) const;
    // Whether any group is referred to (otherwise every match gets the same text).
    [[nodiscard]] bool refersToGroups() const;

private:
    struct Part
    {
        QString text; // literal text, or
        int group = -1; // a group's number
    };
    std::vector<Part> m_parts;
    QString m_error;
};
