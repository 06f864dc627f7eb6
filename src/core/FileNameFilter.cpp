/*
 * Turns the pattern list into encoded byte patterns once, then tests each name against them with
 * fnmatch until one matches.
 */
#include "core/FileNameFilter.h"

#include "core/FileNames.h"

#include <QRegularExpression>

#include <fnmatch.h>

FileNameFilter::FileNameFilter(const QString &patterns)
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    for (const QString &pattern : patterns.split(separators, Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        // A list such as "; ," leaves only a blank, so no pattern is stored and matches() takes
        // every name.
        if (!trimmed.isEmpty())
            m_patterns.push_back(FileNames::encode(trimmed));
    }
}

bool FileNameFilter::matches(QByteArrayView name) const
{
    if (m_patterns.empty())
        return true;
    const QByteArray terminated = name.toByteArray(); // fnmatch reads up to a NUL
    for (const QByteArray &pattern : m_patterns) {
        if (::fnmatch(pattern.constData(), terminated.constData(), FNM_CASEFOLD) == 0)
            return true;
    }
    return false;
}
