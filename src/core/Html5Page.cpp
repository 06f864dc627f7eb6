/*
 * Builds the lines of a new HTML page, escaping the title and language so that characters such as
 * "<" or a quote cannot break the markup, and places the caret in its body.
 */
#include "core/Html5Page.h"

Html5Page html5Page(const QString &title, const QString &language)
{
    Html5Page page;
    page.lines = {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"") + language.toHtmlEscaped() + QStringLiteral("\">"),
        QStringLiteral("<head>"),
        QStringLiteral("  <meta charset=\"utf-8\">"),
        QStringLiteral("  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
        QStringLiteral("  <title>") + title.toHtmlEscaped() + QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QStringLiteral("  "),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    page.caretLine = 8;
    page.caretColumn = 2;
    return page;
}
