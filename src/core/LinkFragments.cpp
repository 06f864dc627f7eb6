/*
 * Each link builder puts its scheme or "#" before the address and leaves the element itself to one
 * shared helper, while the name anchor is built apart because it has neither href nor end tag.
 */
#include "core/LinkFragments.h"

namespace {

QString anchorElement(const QString &href, const QString &text)
{
    return QStringLiteral("<a href=\"") + href + QStringLiteral("\">") + text + QStringLiteral("</a>");
}

} // namespace

QString hyperlinkFragment(const QString &address, const QString &text)
{
    return anchorElement(address, text);
}

QString anchorLinkFragment(const QString &anchor, const QString &text)
{
    // The name "top" gives href="#top", and "#top" gives href="##top".
    return anchorElement(QLatin1Char('#') + anchor, text);
}

std::optional<QString> anchorNameFragment(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    return QStringLiteral("<a NAME=\"") + name + QStringLiteral("\">");
}

QString emailFragment(const QString &address, const QString &text)
{
    return anchorElement(QStringLiteral("mailto:") + address, text);
}

std::optional<QString> anonymousFtpFragment(const QString &host, const QString &text)
{
    if (host.isEmpty())
        return std::nullopt;
    return anchorElement(QStringLiteral("ftp://") + host, text);
}

std::optional<QString> passwordFtpFragment(const QString &host, const QString &login,
                                           const QString &password, const QString &text)
{
    if (host.isEmpty() || login.isEmpty() || password.isEmpty())
        return std::nullopt;
    return anchorElement(QStringLiteral("ftp://") + login + QLatin1Char(':') + password + QLatin1Char('@') + host,
                         text);
}
