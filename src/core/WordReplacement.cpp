#include "core/WordReplacement.h"

#include <QList>
#include <vector>

namespace WordReplacement {

namespace {

// The letters of the new word as the source writes them: a letter outside ASCII as a reference
// of `kind` when the word used references, else as itself.
QString written(QStringView letters, CharacterReferences::Kind kind)
{
    if (kind == CharacterReferences::Kind::None)
        return letters.toString();
    QString result;
    for (char32_t c : letters.toUcs4())
        result += c < 0x80 ? QString(QChar(char16_t(c))) : CharacterReferences::written(c, kind);
    return result;
}

// The letters of the old word that change, and what takes their place: runs of an alignment that
// keeps as many letters as it can (an edit distance, for words of a few dozen letters).
struct Change
{
    qsizetype oldFrom; // characters of the old word
    qsizetype oldTo;
    qsizetype newFrom; // characters of the new one
    qsizetype newTo;
};

std::vector<Change> changes(const QList<uint> &old, const QList<uint> &wanted)
{
    const qsizetype n = old.size();
    const qsizetype m = wanted.size();
    std::vector<std::vector<int>> cost(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (qsizetype i = 0; i <= n; ++i)
        cost[size_t(i)][0] = int(i);
    for (qsizetype j = 0; j <= m; ++j)
        cost[0][size_t(j)] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        for (qsizetype j = 1; j <= m; ++j) {
            const int same = old[i - 1] == wanted[j - 1] ? 0 : 1;
            cost[size_t(i)][size_t(j)] = qMin(cost[size_t(i - 1)][size_t(j - 1)] + same,
                                              qMin(cost[size_t(i - 1)][size_t(j)], cost[size_t(i)][size_t(j - 1)]) + 1);
        }
    }
    // Back from the end: kept letters split the changes.
    std::vector<Change> result;
    qsizetype i = n;
    qsizetype j = m;
    Change open{n, n, m, m};
    const auto close = [&] {
        if (open.oldFrom != open.oldTo || open.newFrom != open.newTo)
            result.insert(result.begin(), open);
        open = {i, i, j, j};
    };
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && old[i - 1] == wanted[j - 1] && cost[size_t(i)][size_t(j)] == cost[size_t(i - 1)][size_t(j - 1)]) {
            --i;
            --j;
            close();
            continue;
        }
        if (i > 0 && j > 0 && cost[size_t(i)][size_t(j)] == cost[size_t(i - 1)][size_t(j - 1)] + 1) {
            --i;
            --j;
        } else if (i > 0 && cost[size_t(i)][size_t(j)] == cost[size_t(i - 1)][size_t(j)] + 1) {
            --i;
        } else {
            --j;
        }
        open.oldFrom = i;
        open.newFrom = j;
    }
    close();
    return result;
}

} // namespace

std::vector<SourceEdit> edits(const ReadableWord &word, const QString &replacement)
{
    // The letters of `word` are UTF-16 units; compare whole characters so that a pair is kept whole.
    const QList<uint> old = word.text.toUcs4();
    const QList<uint> wanted = replacement.toUcs4();
    // The source of each character of the old word.
    std::vector<ReadableWord::Letter> letters;
    for (qsizetype unit = 0, i = 0; i < old.size(); ++i) {
        letters.push_back(word.letters[size_t(unit)]);
        unit += old[i] > 0xFFFF ? 2 : 1;
    }
    const CharacterReferences::Kind kind = word.referenceKind();
    std::vector<SourceEdit> result;
    const std::vector<Change> found = changes(old, wanted);
    for (auto change = found.rbegin(); change != found.rend(); ++change) {
        const QList<uint> added = wanted.mid(change->newFrom, change->newTo - change->newFrom);
        const QString text = written(
            QString::fromUcs4(reinterpret_cast<const char32_t *>(added.constData()), added.size()), kind);
        if (change->oldFrom == change->oldTo) {
            // Only added letters: after the letter before them, or before the first one.
            const qsizetype at = change->oldFrom > 0 ? letters[size_t(change->oldFrom - 1)].end
                                                     : letters[size_t(change->oldFrom)].start;
            result.push_back({at, at, text});
            continue;
        }
        // The first changed letter takes the new letters, the others go; tags between them stay.
        for (qsizetype i = change->oldTo - 1; i >= change->oldFrom; --i) {
            const ReadableWord::Letter &letter = letters[size_t(i)];
            if (!result.empty() && result.back().start == letter.end && result.back().text.isEmpty())
                result.back().start = letter.start; // next to the one after: one edit
            else
                result.push_back({letter.start, letter.end, QString()});
        }
        result.back().text = text;
    }
    return result;
}

} // namespace WordReplacement
