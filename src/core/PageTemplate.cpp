/*
 * Builds the Body start tag first, the one piece whose attributes vary, then sets it among the
 * fixed lines.
 */
#include "core/PageTemplate.h"

QStringList PageTemplate(const PageFields &fields)
{
    QString body = QStringLiteral("<Body BgColor=\"") + fields.background + QStringLiteral("\" Text=\"")
                   + fields.text + QStringLiteral("\" Link=\"") + fields.link
                   + QStringLiteral("\" VLink=\"") + fields.visitedLink + QStringLiteral("\" ALink=\"")
                   + fields.activeLink + QLatin1Char('"');
    // A wallpaper of blanks only still counts: only an empty field leaves the attribute out.
    if (!fields.wallpaper.isEmpty())
        body += QStringLiteral(" BackGround=\"") + fields.wallpaper + QLatin1Char('"');
    // The bracket comes last because the optional attribute must land inside the tag.
    body += QLatin1Char('>');

    // The tag is one entry with or without a wallpaper, so it stays at index 3, before the two
    // blank lines.
    return {
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD> <Title>") + fields.title + QStringLiteral("</Title>"),
        QString(11, QLatin1Char(' ')) + QStringLiteral("<!-- Orvel HTML --> </HEAD>"),
        body,
        QString(),
        QString(),
        QStringLiteral("</Body>"),
        QStringLiteral("</HTML>"),
    };
}
