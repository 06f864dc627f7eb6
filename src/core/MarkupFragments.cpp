/*
 * Turns dialog choices into finished strings, keeping nothing between calls. An entity is put
 * together from one character of the field and the accent's ending, so "e" with Acute gives
 * "&eacute;". The builder does not check that the pair exists: the cedilla test is separate, and
 * the caller has to ask it.
 */
#include "core/MarkupFragments.h"

QString accentSuffix(Accent accent)
{
    switch (accent) {
    case Accent::Acute:
        return QStringLiteral("acute;");
    case Accent::Grave:
        return QStringLiteral("grave;");
    case Accent::Circumflex:
        return QStringLiteral("circ;");
    case Accent::Tilde:
        return QStringLiteral("tilde;");
    case Accent::Umlaut:
        return QStringLiteral("uml;");
    // Leaves the switch for the return below it, so a value outside the enum also gets "cedil;".
    case Accent::Cedilla:
        break;
    }
    return QStringLiteral("cedil;");
}

QString latinEntity(const QString &letterField, Accent accent)
{
    if (letterField.isEmpty())
        return QString();
    // A character outside the BMP is two UTF-16 units; half of it would be no character at all.
    const bool pair = letterField.size() > 1 && letterField.at(0).isHighSurrogate()
                      && letterField.at(1).isLowSurrogate();
    return QLatin1Char('&') + letterField.left(pair ? 2 : 1) + accentSuffix(accent);
}

bool cedillaAllowed(const QString &letterField)
{
    // The whole field is compared, so "cc" and an empty field are refused.
    return letterField == QLatin1String("c") || letterField == QLatin1String("C");
}

QString commentMarkup(const QString &text)
{
    return QLatin1String("<!--  ") + text + QLatin1String("  -->");
}

QString fontFaceSizeTag(const QString &face, int size, const QString &selected)
{
    return QLatin1String("<Font Face=\"") + face + QLatin1String("\" Size=\"") + QString::number(size)
           + QLatin1String("\">") + selected + QLatin1String("</font>");
}
