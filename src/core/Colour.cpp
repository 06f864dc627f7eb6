#include "core/Colour.h"

#include <QtGlobal>

QString ColourText(int r, int g, int b)
{
    // Out-of-range values are clamped so the text always has seven characters.
    return QString::asprintf("#%02X%02X%02X", qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
}

QString FontColourTag(const QString &colour, const QString &text)
{
    return QStringLiteral("<Font Color=\"") + colour + QStringLiteral("\">") + text
           + QStringLiteral("</font>");
}
