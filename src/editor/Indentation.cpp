/*
 * Works out a page's indentation step by tallying how much deeper each line starts than the one
 * before it, and reads the indentation of a single line. One pass over the text fills the tallies,
 * from which the most frequent step is chosen. The functions that take a store only decide how
 * much of it to read and what to give when no step is found.
 */
#include "editor/Indentation.h"

#include <array>

namespace editor {

namespace {

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

bool isBreak(QChar ch)
{
    return ch == u'\r' || ch == u'\n';
}

// The step from `previous` to `current` (leading blanks of two lines): 0 for none, -1 for tabs,
// else the count of spaces.
int stepBetween(QStringView previous, QStringView current)
{
    // Only a deeper start that keeps the same blanks counts: two spaces to six gives 4, while
    // stepping back out, or going from a tab to spaces, gives 0.
    if (current.size() <= previous.size() || !current.startsWith(previous))
        return 0;
    const QStringView more = current.sliced(previous.size());
    const QChar first = more.front();
    for (const QChar ch : more) {
        if (ch != first)
            return 0; // tabs and spaces mixed: neither kind of step
    }
    if (first == u'\t')
        return -1;
    return more.size() <= kLongestSpaceStep ? int(more.size()) : 0;
}

} // namespace

std::optional<QString> indentationStep(QStringView text)
{
    qsizetype tabSteps = 0;
    std::array<qsizetype, kLongestSpaceStep + 1> spaceSteps{};
    // Empty at first, so an indented first line counts as a step from the margin.
    QStringView previous;
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos < size) {
        const qsizetype lineStart = pos;
        while (pos < size && isBlank(text[pos]))
            ++pos;
        const bool blankLine = pos == size || isBreak(text[pos]);
        if (!blankLine) {
            const QStringView leading = text.sliced(lineStart, pos - lineStart);
            const int step = stepBetween(previous, leading);
            if (step < 0)
                ++tabSteps;
            else if (step > 0)
                ++spaceSteps[size_t(step)];
            // Lines that step back out are kept too, so the next step in is measured from them.
            previous = leading;
        }
        while (pos < size && !isBreak(text[pos]))
            ++pos;
        // Taking at most one CR and then one LF makes CR LF a single break.
        if (pos < size && text[pos] == u'\r')
            ++pos;
        if (pos < size && text[pos] == u'\n')
            ++pos;
    }
    qsizetype best = tabSteps;
    int bestSpaces = 0;
    for (int spaces = 1; spaces <= kLongestSpaceStep; ++spaces) {
        if (spaceSteps[size_t(spaces)] > best) {
            best = spaceSteps[size_t(spaces)];
            bestSpaces = spaces;
        }
    }
    if (best == 0)
        return std::nullopt;
    return bestSpaces == 0 ? QStringLiteral("\t") : QString(bestSpaces, u' ');
}

std::optional<QString> pageIndentation(const TextStore &store)
{
    qsizetype end = store.lineCount() > kIndentationHeadLines ? store.lineStart(kIndentationHeadLines)
                                                                : store.size();
    // A cut within a line's leading blanks adds no false step: the scan reaches the end of the
    // text there and takes the line for blank.
    end = qMin(end, kIndentationHeadLength);
    return indentationStep(store.text(0, end));
}

QString indentationUnit(const TextStore &store, QStringView whenNone)
{
    return pageIndentation(store).value_or(whenNone.toString());
}

QString indentationAt(const TextStore &store, qsizetype pos)
{
    const qsizetype start = store.lineStart(store.lineOf(pos));
    // Read in short pieces: a line may be long, its indentation seldom is.
    constexpr qsizetype kPiece = 256;
    qsizetype end = start;
    while (end < pos) {
        const QString piece = store.text(end, qMin(pos, end + kPiece));
        qsizetype blanks = 0;
        while (blanks < piece.size() && isBlank(piece[blanks]))
            ++blanks;
        end += blanks;
        // Any other character ends the indentation; a piece of blanks alone leads on to the next
        // piece, up to pos.
        if (blanks < piece.size())
            break;
    }
    return store.text(start, end);
}

} // namespace editor
