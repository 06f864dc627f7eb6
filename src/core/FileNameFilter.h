#pragma once
// Which file names a find in files takes: wildcard patterns such as "*.html;*.htm", matched
// against a name's own bytes, letters in either case.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class FileNameFilter
{
public:
    // Patterns separated by ";" or ","; blanks around them are dropped. No pattern at all takes
    // every name.
    explicit FileNameFilter(const QString &patterns);

    [[nodiscard]] bool matches(QByteArrayView name) const;
    [[nodiscard]] const std::vector<QByteArray> &patterns() const { return m_patterns; }

private:
    std::vector<QByteArray> m_patterns;
};
