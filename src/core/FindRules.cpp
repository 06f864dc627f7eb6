#include "core/FindRules.h"

#include "codec/LineBreaks.h"

#include <memory>

namespace {

// The base letter of a character (its canonical decomposition's first character), case folded.
char16_t folded(char16_t c)
{
    QChar base(c);
    while (base.decompositionTag() == QChar::Canonical) {
        const QString parts = base.decomposition();
        if (parts.isEmpty() || parts.at(0) == base)
            break;
        base = parts.at(0);
    }
    return base.toCaseFolded().unicode();
}

// Every UTF-16 unit's folded key, worked out once for the program.
const char16_t *foldTable()
{
    static const std::unique_ptr<char16_t[]> table = [] {
        auto keys = std::make_unique<char16_t[]>(0x10000);
        for (int c = 0; c < 0x10000; ++c)
            keys[size_t(c)] = QChar::isSurrogate(char32_t(c)) ? char16_t(c) : folded(char16_t(c));
        return keys;
    }();
    return table.get();
}

} // namespace

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

FindPattern::FindPattern(const QString &text, FindOptions options) : m_options(options)
{
    const QString needle = LineBreaks::toCrLf(text);
    for (int b = 0; b < 256; ++b)
        m_byteKeys[size_t(b)] = keyOf(Windows1252::toUnicode(uchar(b)));
    for (const QChar c : needle)
        m_keys.push_back(keyOf(c.unicode()));
    if (m_keys.empty())
        return;
    m_wordAtStart = isWordCharacter(needle.front());
    m_wordAtEnd = isWordCharacter(needle.back());
    const qsizetype m = length();
    m_skip.fill(m);
    for (qsizetype j = 0; j + 1 < m; ++j)
        m_skip[size_t(m_keys[size_t(j)] & 0xFF)] = m - 1 - j;
    if (m >= 3) {
        // A pair found nowhere in the pattern lets it move on until its first character is the
        // pair's second.
        m_pairSkip.assign(size_t(1) << 16, std::uint32_t(qMin<qsizetype>(m - 1, UINT32_MAX)));
        for (qsizetype j = 1; j < m; ++j) {
            const size_t pair = size_t(((m_keys[size_t(j - 1)] & 0xFF) << 8) | (m_keys[size_t(j)] & 0xFF));
            m_pairSkip[pair] = std::uint32_t(m - 1 - j);
        }
    }
}

char16_t FindPattern::keyOf(char16_t c) const
{
    if (m_options.matchCase)
        return c;
    // Line breaks stay themselves: no folding may make another character match one.
    return foldTable()[c];
}
