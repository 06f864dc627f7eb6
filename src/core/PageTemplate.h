#pragma once
// The skeleton of a new page, built from the New page dialog's fields.

#include <QString>
#include <QStringList>

struct PageFields
{
    QString title;
    QString background;  // BgColor
    QString text;        // Text
    QString link;        // Link
    QString visitedLink; // VLink
    QString activeLink;  // ALink
    QString wallpaper;   // BackGround, written only when not empty
};

// The page's eight lines, without line breaks; the field texts go in verbatim.
[[nodiscard]] QStringList PageTemplate(const PageFields &fields);
