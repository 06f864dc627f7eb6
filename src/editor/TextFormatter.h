#pragma once
// What the editing area asks about the look of its text: the formats of a range, from whoever knows
// what the text means. The area knows nothing of that meaning.

#include <QList>
#include <QTextLayout>

namespace editor {

class TextFormatter
{
public:
    virtual ~TextFormatter() = default;
    // The formats of the document's [start, end), positions counted from `start`; asked for each
    // piece of text the area lays out, so it must be quick.
    virtual QList<QTextLayout::FormatRange> formats(qsizetype start, qsizetype end) = 0;
};

} // namespace editor
