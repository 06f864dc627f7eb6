/*
 * Turns a replacement text into a list of parts, each a literal or a group's number, and joins
 * them again for each match. The constructor parses the text once against the pattern; expanded()
 * then asks the RegexSearch for the groups, so it has to run while that search still holds the
 * match. The first bad reference is kept as the error, and parsing goes on after it.
 */
#include "core/RegexReplacement.h"

#include "core/RegexPattern.h"
#include "core/RegexSearch.h"

#include <algorithm>

RegexReplacement::RegexReplacement(const QString &text, const RegexPattern &pattern)
{
    QString literal;
    // The literal gathered so far goes in first, which keeps the parts in the text's order: a$1b
    // gives a, group 1, b.
    const auto addGroup = [&](int group) {
        if (!literal.isEmpty())
            m_parts.push_back({literal, -1});
        literal.clear();
        m_parts.push_back({QString(), group});
    };
    const auto refuse = [&](const QString &reference) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Substituição inválida: a expressão não tem o grupo %1").arg(reference);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            // A line break, a tab and a backslash, as a pattern writes them.
            const QChar next = text.at(i + 1);
            const QString escaped = next == QLatin1Char('n') ? QStringLiteral("\r\n")
                : next == QLatin1Char('t')                  ? QStringLiteral("\t")
                : next == QLatin1Char('\\')                 ? QStringLiteral("\\")
                                                            : QString();
            if (!escaped.isEmpty()) {
                literal += escaped;
                ++i;
                continue;
            }
        }
        if (c != QLatin1Char('$') || i + 1 == text.size()) {
            literal += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('$')) {
            literal += c;
            ++i;
        } else if (next.isDigit() && next.unicode() < 0x80) {
            // Two digits at most are taken: $123 is group 12 and then a literal 3. With a single
            // group in the pattern, $12 is refused, not read as $1 and a 2.
            qsizetype end = i + 1;
            while (end < text.size() && end - i <= 2 && text.at(end).unicode() >= '0' && text.at(end).unicode() <= '9')
                ++end;
            const int group = text.mid(i + 1, end - i - 1).toInt();
            if (group > pattern.groupCount())
                refuse(text.mid(i, end - i));
            addGroup(group);
            i = end - 1;
        } else if (next == QLatin1Char('{') && text.indexOf(QLatin1Char('}'), i + 2) > i + 2) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), i + 2);
            const QString name = text.mid(i + 2, close - i - 2);
            bool number = false;
            int group = name.toInt(&number);
            // toInt() takes a sign, so +1 would pass for group 1; it is looked up as a name
            // instead.
            if (!number || name.front() == QLatin1Char('+') || name.front() == QLatin1Char('-'))
                group = pattern.groupNamed(name);
            if (group < 0 || group > pattern.groupCount())
                refuse(text.mid(i, close - i + 1));
            // An unknown name adds a part with group -1 and no text, which expands to nothing.
            addGroup(group);
            i = close;
        } else {
            literal += c;
        }
    }
    if (!literal.isEmpty())
        m_parts.push_back({literal, -1});
}

bool RegexReplacement::refersToGroups() const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [](const Part &part) { return part.group >= 0; });
}

QString RegexReplacement::expanded(const RegexSearch &search) const
{
    if (m_parts.size() == 1 && m_parts.front().group < 0)
        return m_parts.front().text;
    QString text;
    for (const Part &part : m_parts)
        text += part.group >= 0 ? search.group(part.group) : part.text;
    return text;
}
