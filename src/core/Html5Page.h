#pragma once
// The skeleton of a modern page, built from the Nova página HTML5 window's title and language.

#include <QString>
#include <QStringList>

struct Html5Page
{
    QStringList lines; // without line breaks
    int caretLine = 0; // where the caret goes: inside <body>, on its indented empty line
    int caretColumn = 0;
};

// The page's eleven lines; a <, >, & or " in the title or the language is written as its reference.
[[nodiscard]] Html5Page html5Page(const QString &title, const QString &language);
