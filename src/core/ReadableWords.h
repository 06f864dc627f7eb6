#pragma once
// The words a reader of a page sees, found in a stretch of its source with the lexer's roles: the
// text between tags and the values of alt, title, placeholder and a description meta's content,
// character references read as their characters, a word kept whole across the inline tags inside
// it, each word with the language its element declares.

#include "core/CharacterReferences.h"
#include "core/HtmlLexer.h"

#include <QString>
#include <QStringView>
#include <utility>
#include <vector>

struct ReadableWord
{
    // Where one character of the word stands in the source, and how it is written there.
    struct Letter
    {
        qsizetype start;
        qsizetype end;
        CharacterReferences::Kind kind; // None: written as itself
    };

    QString text;
    // The `lang` in force, in lower case with "-" between its parts ("und" for an empty one); empty
    // where no element sets one.
    QString language;
    // One per UTF-16 unit of `text`, in order.
    std::vector<Letter> letters;

    [[nodiscard]] qsizetype start() const { return letters.front().start; }
    [[nodiscard]] qsizetype end() const { return letters.back().end; }
    // The stretches of source the word covers, without the tags between its parts.
    [[nodiscard]] std::vector<std::pair<qsizetype, qsizetype>> pieces() const;
    // Whether any letter is written as a reference, and of which kind (the first one met).
    [[nodiscard]] CharacterReferences::Kind referenceKind() const;
};

namespace ReadableWords {

// The words of `text`, whose first character stands at `offset` in the page and whose roles are
// `roles` (one per character), in the order they start; words that end at or before `keepFrom`
// are left out. Words that hold digits, a reference not known, or that are part of an address
// ("exemplo.com.br", "nome@exemplo", "a_b", "c:/d") are not words a dictionary can judge, and are
// left out too. The stretch is read as if no element were open at its start.
[[nodiscard]] std::vector<ReadableWord> find(QStringView text, const HtmlRole *roles, qsizetype offset,
                                             qsizetype keepFrom = 0);

// Whether the element named `name` (lower case) keeps a word whole across its tags, as the
// inline elements of running text do.
[[nodiscard]] bool joinsWords(QStringView name);

} // namespace ReadableWords
