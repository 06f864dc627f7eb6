/*
 * Turns a stretch of an HTML page, with a role given for each unit, into the words a reader sees,
 * each letter tied to its place in the source. PageReader walks the roles: text and entities go to
 * one WordReader that lives through the whole walk, while a tag is gathered until its ">" and then
 * breaks the word, changes the language or has its attributes read by short-lived WordReaders. All
 * of them add to the same two vectors, words and spoilt flags, which must grow together. At the
 * end the spoilt words are dropped and the rest sorted by place.
 */
#include "core/ReadableWords.h"

#include <QChar>
#include <algorithm>
#include <optional>

using Kind = CharacterReferences::Kind;

// Joins the ranges of letters that touch or overlap. In "ca<b>sa</b>" the letters lie at 0-1, 1-2,
// 5-6 and 6-7, which gives the pieces 0-2 and 5-7.
std::vector<std::pair<qsizetype, qsizetype>> ReadableWord::pieces() const
{
    std::vector<std::pair<qsizetype, qsizetype>> result;
    for (const Letter &letter : letters) {
        if (!result.empty() && result.back().second >= letter.start)
            result.back().second = qMax(result.back().second, letter.end);
        else
            result.emplace_back(letter.start, letter.end);
    }
    return result;
}

// The first letter written as a reference decides; later ones of another kind are not looked at.
Kind ReadableWord::referenceKind() const
{
    for (const Letter &letter : letters) {
        if (letter.kind != Kind::None)
            return letter.kind;
    }
    return Kind::None;
}

namespace {

bool isLetter(char32_t c)
{
    // Combining marks count as letters, so an "e" followed by a separate accent does not end the
    // word.
    const QChar::Category category = QChar::category(c);
    return QChar::isLetter(c) || category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
}

// Inside a word, only between letters: "d'água", "guarda-chuva".
bool isJoiner(char32_t c)
{
    return c == '\'' || c == 0x2019 || c == '-';
}

// A word that touches one of these and goes on after it is part of an address or a name of code.
bool marksAddress(char32_t c)
{
    return c == '.' || c == '@' || c == '/' || c == '\\' || c == ':';
}

// Characters of a word no dictionary holds: the word is read whole, then left out.
bool spoilsWord(char32_t c)
{
    return QChar::isDigit(c) || c == '_';
}

// Reads the characters of a text, as a reader sees them, into words.
class WordReader
{
public:
    // The vectors stay the caller's and must outlive this reader. `keepFrom` is a place in the
    // source, like the `start` and `end` of add.
    WordReader(std::vector<ReadableWord> &words, std::vector<bool> &spoilt, qsizetype keepFrom)
        : m_words(words), m_spoilt(spoilt), m_keepFrom(keepFrom)
    {
    }
    // Stores the word still open, so a reader made for one attribute value needs no closing call.
    ~WordReader() { breakWord(); }
    // A copy would store the same open word a second time when it is destroyed.
    WordReader(const WordReader &) = delete;
    WordReader &operator=(const WordReader &) = delete;

    // One character, from the source's [start, end); `known` false: a reference not known here.
    void add(char32_t c, qsizetype start, qsizetype end, Kind kind, bool known, const QString &language)
    {
        if (c == 0xAD && known) // a soft hyphen shows only where a row breaks
            return;
        // A reference not known here counts as part of the word, which is then spoilt as a whole
        // instead of being cut into two false words.
        const bool wordCharacter = !known || isLetter(c) || spoilsWord(c);
        if (!wordCharacter) {
            // A joiner waits until the next character shows whether the word goes on.
            // "guarda-chuva" stays one word, "casa-" gives "casa", and a second joiner in a row
            // ends the word, so "a--b" gives two.
            if (isJoiner(c) && m_open && !m_joiner) {
                m_joiner = Pending{c, start, end, kind};
                return;
            }
            const bool mark = marksAddress(c) && ((m_open && !m_joiner) || m_afterMark);
            breakWord();
            m_afterMark = mark;
            return;
        }
        if (!m_open) {
            m_open = true;
            m_spoiltWord = false;
            m_word = ReadableWord();
            m_word.language = language;
            if (m_afterMark) {
                m_spoiltWord = true;
                // The word before the mark is already stored, so its flag is changed afterwards:
                // "site.com" loses "site" as well as "com".
                if (m_lastWord >= 0)
                    m_spoilt[size_t(m_lastWord)] = true;
            }
        } else if (m_joiner) {
            append(m_joiner->c, m_joiner->start, m_joiner->end, m_joiner->kind);
            m_joiner.reset();
        }
        m_afterMark = false;
        if (!known || spoilsWord(c))
            m_spoiltWord = true;
        append(c, start, end, kind);
    }

    // Where a word cannot go on: a tag that breaks the text, a blank, a script.
    void breakWord()
    {
        m_afterMark = false;
        m_joiner.reset();
        if (!m_open)
            return;
        m_open = false;
        // Stays -1 when the word is not stored, so that a mark after it does not spoil some
        // earlier word.
        m_lastWord = -1;
        if (m_word.end() <= m_keepFrom)
            return;
        m_lastWord = qsizetype(m_words.size());
        m_words.push_back(std::move(m_word));
        m_spoilt.push_back(m_spoiltWord);
    }

private:
    struct Pending
    {
        char32_t c;
        qsizetype start;
        qsizetype end;
        Kind kind;
    };

    void append(char32_t c, qsizetype start, qsizetype end, Kind kind)
    {
        // One letter entry for each UTF-16 unit keeps `letters` in step with `text`; a character
        // made of a surrogate pair gives two entries with the same source range.
        const QString units = QString::fromUcs4(&c, 1);
        m_word.text += units;
        for (qsizetype i = 0; i < units.size(); ++i)
            m_word.letters.push_back({start, end, kind});
    }

    std::vector<ReadableWord> &m_words;
    std::vector<bool> &m_spoilt;
    const qsizetype m_keepFrom;
    ReadableWord m_word;
    bool m_open = false;
    bool m_spoiltWord = false;
    std::optional<Pending> m_joiner;
    bool m_afterMark = false;   // the last word ended at an address's mark, right before this
    // An index rather than a pointer, since the vector grows, also through the readers of
    // attribute values.
    qsizetype m_lastWord = -1;  // that word in m_words, when kept
};

// The character at `i` of `text` (a surrogate pair read as one), and how many units it takes.
std::pair<char32_t, qsizetype> characterAt(QStringView text, qsizetype i)
{
    // A surrogate without its partner is returned as it stands, as one unit.
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(c, text[i + 1]), 2};
    return {c.unicode(), 1};
}

// Reads `value` (its source at `offset`), its references as their characters, into `reader`.
void readValue(QStringView value, qsizetype offset, const QString &language, WordReader &reader)
{
    for (qsizetype i = 0; i < value.size();) {
        if (value[i] == QLatin1Char('&')) {
            const CharacterReferences::Reference reference = CharacterReferences::readAt(value.mid(i));
            // An "&" that starts no reference has length 0 and is read as a plain character, which
            // ends the word.
            if (reference.length > 0) {
                reader.add(reference.character, offset + i, offset + i + reference.length, reference.kind,
                           reference.known, language);
                i += reference.length;
                continue;
            }
        }
        const auto [c, units] = characterAt(value, i);
        reader.add(c, offset + i, offset + i + units, Kind::None, true, language);
        i += units;
    }
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

bool isVoidElement(const QString &name)
{
    static const char *const kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                        "link", "meta", "param", "source", "track", "wbr"};
    return std::any_of(std::begin(kVoid), std::end(kVoid), [&](const char *v) { return name == QLatin1String(v); });
}

// An empty lang says the language is not known: "und", as language tags write it.
QString languageTag(QStringView value)
{
    // "pt_BR" becomes "pt-br", so both spellings of a tag compare equal.
    const QString tag = value.trimmed().toString().toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    return tag.isEmpty() ? QStringLiteral("und") : tag;
}

// A tag as it is read, up to its ">".
struct Tag
{
    struct Attribute
    {
        QString name;
        // The range is half open and may still hold the quotes; valueRange takes them off.
        qsizetype valueFrom = -1; // in the stretch; -1: no value
        qsizetype valueTo = -1;
        bool readable = true;     // false when server code stands in it
    };
    bool open = false;
    bool end = false;
    bool readingName = false;
    QString name;
    std::vector<Attribute> attributes;

    [[nodiscard]] const Attribute *attribute(const char *wanted) const
    {
        // When an attribute is repeated, the first one counts, as in HTML. The pointer is good
        // only while the tag lives.
        for (const Attribute &a : attributes) {
            if (a.name == QLatin1String(wanted))
                return &a;
        }
        return nullptr;
    }
};

// An element that set a language, with how many elements of its name opened inside it are open.
struct LanguageFrame
{
    QString element;
    QString language;
    int nested = 0;
};

// Walks the stretch once, for a single read(), which moves the words out. Positions in here count
// from the start of the stretch; m_offset is added only when characters are handed to a
// WordReader.
class PageReader
{
public:
    PageReader(QStringView text, const HtmlRole *roles, qsizetype offset, qsizetype keepFrom)
        : m_text(text), m_roles(roles), m_offset(offset), m_keepFrom(keepFrom),
          m_textWords(m_words, m_spoilt, keepFrom)
    {
    }

    std::vector<ReadableWord> read()
    {
        for (qsizetype i = 0; i < m_text.size();)
            i = step(i);
        // A word is stored only when it is broken, so without this a stretch that ends in a letter
        // would lose its last word.
        m_textWords.breakWord();
        std::vector<ReadableWord> kept;
        // Spoilt words can be left out only now, because a stored word may still be spoilt by the
        // one that follows it.
        for (size_t w = 0; w < m_words.size(); ++w) {
            if (!m_spoilt[w] && m_words[w].end() > m_keepFrom)
                kept.push_back(std::move(m_words[w]));
        }
        // Words are stored in the order they end, not start: in ca<b title="x">sa</b> the "x" is
        // stored when the tag closes, before "casa" is complete.
        std::stable_sort(kept.begin(), kept.end(),
                         [](const ReadableWord &a, const ReadableWord &b) { return a.start() < b.start(); });
        return kept;
    }

private:
    // Empty when no open element has set a language, which differs from the "und" of an empty
    // lang.
    [[nodiscard]] QString language() const { return m_languages.empty() ? QString() : m_languages.back().language; }

    qsizetype step(qsizetype i)
    {
        const HtmlRole role = m_roles[i];
        switch (role) {
        case HtmlRole::Text: {
            const auto [c, units] = characterAt(m_text, i);
            m_textWords.add(c, m_offset + i, m_offset + i + units, Kind::None, true, language());
            return i + units;
        }
        case HtmlRole::Entity: {
            // The run stops at the next "&", so that two entities side by side are read as two
            // characters.
            qsizetype end = i + 1;
            while (end < m_text.size() && m_roles[end] == HtmlRole::Entity && m_text[end] != QLatin1Char('&'))
                ++end;
            const CharacterReferences::Reference reference = CharacterReferences::readAt(m_text.mid(i, end - i));
            // A reference that covers less than the run is passed on as unknown, which spoils the
            // word.
            const bool whole = reference.length == end - i;
            m_textWords.add(reference.character, m_offset + i, m_offset + end, reference.kind,
                            reference.known && whole, language());
            return end;
        }
        case HtmlRole::Tag:
            tagCharacter(i);
            return i + 1;
        case HtmlRole::AttributeName:
            if (m_tag.open) {
                // A unit of any other role before this one means that a new attribute begins;
                // otherwise the name goes on.
                if (i == 0 || m_roles[i - 1] != HtmlRole::AttributeName)
                    m_tag.attributes.push_back({});
                if (!m_tag.attributes.empty())
                    m_tag.attributes.back().name += m_text[i].toLower();
            }
            return i + 1;
        case HtmlRole::AttributeValue:
            if (m_tag.open && !m_tag.attributes.empty()) {
                Tag::Attribute &attribute = m_tag.attributes.back();
                if (attribute.valueFrom < 0)
                    attribute.valueFrom = i;
                else if (attribute.valueTo != i)
                    attribute.readable = false; // cut by server code
                // Always one past the last unit seen, so an unbroken value finds valueTo equal to
                // `i`. A value that stops at 14 and resumes at 20 does not, and is marked
                // unreadable above.
                attribute.valueTo = i + 1;
            }
            return i + 1;
        case HtmlRole::Comment:
            return i + 1; // a comment shows nothing: the text on both sides reads as one
        case HtmlRole::ServerCode:
            // Needed besides the gap test: server code at the very start or end of a value leaves
            // no gap between its units.
            if (m_tag.open && !m_tag.attributes.empty())
                m_tag.attributes.back().readable = false;
            m_textWords.breakWord();
            return i + 1;
        case HtmlRole::Doctype:
        case HtmlRole::Script:
        case HtmlRole::Style:
            m_textWords.breakWord();
            return i + 1;
        }
        return i + 1;
    }

    void tagCharacter(qsizetype i)
    {
        const QChar c = m_text[i];
        if (!m_tag.open) {
            if (c == QLatin1Char('<'))
                m_tag = Tag{true, false, true, {}, {}};
            return;
        }
        if (c == QLatin1Char('>')) {
            closeTag();
            return;
        }
        if (!m_tag.readingName)
            return;
        // A slash before the name makes this an end tag; one after it, as in "br/", only ends the
        // name.
        if (c == QLatin1Char('/') && m_tag.name.isEmpty()) {
            m_tag.end = true;
        } else if (isBlank(c) || c == QLatin1Char('/')) {
            m_tag.readingName = false;
        } else {
            m_tag.name += c.toLower();
        }
    }

    void closeTag()
    {
        // Taken out and reset first, so the next "<" starts afresh. A tag whose ">" is never
        // reached does not get here, and its attributes give no words.
        Tag tag = std::move(m_tag);
        m_tag = Tag();
        // Holds for start and end tags alike: "ca<b>sa</b>" reads as "casa", while a "p" or "br"
        // between the halves parts them.
        if (!ReadableWords::joinsWords(tag.name))
            m_textWords.breakWord();
        if (tag.end) {
            // Only the innermost frame is compared. In <div lang="en"><div></div></div> the inner
            // div raises `nested` to 1, the first end tag lowers it to 0 and the second removes
            // the frame.
            if (!m_languages.empty() && m_languages.back().element == tag.name) {
                if (m_languages.back().nested > 0)
                    --m_languages.back().nested;
                else
                    m_languages.pop_back();
            }
            return;
        }
        // An element's own lang already holds for its own attributes, so it is settled before they
        // are read.
        QString own = language();
        const Tag::Attribute *lang = tag.attribute("lang");
        if (lang)
            own = languageTag(lang->valueFrom < 0 ? QStringView() : valueOf(*lang));
        readAttribute(tag, "alt", own);
        readAttribute(tag, "title", own);
        readAttribute(tag, "placeholder", own);
        if (tag.name == QLatin1String("meta")) {
            const Tag::Attribute *name = tag.attribute("name");
            if (name && valueOf(*name).trimmed().compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
                readAttribute(tag, "content", own);
        }
        // A void element has no end tag to remove a frame, so its lang reaches no further than its
        // own attributes.
        if (isVoidElement(tag.name))
            return;
        if (lang)
            m_languages.push_back({tag.name, own, 0});
        else if (!m_languages.empty() && m_languages.back().element == tag.name)
            ++m_languages.back().nested;
    }

    // The value without its quotes.
    [[nodiscard]] std::pair<qsizetype, qsizetype> valueRange(const Tag::Attribute &attribute) const
    {
        qsizetype from = attribute.valueFrom;
        qsizetype to = attribute.valueTo;
        const QChar quote = m_text[from];
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            ++from;
            // The length test matters for a value that is a single quote: opening and closing
            // would be the same unit, and the range would end before it starts.
            if (to > from && m_text[to - 1] == quote)
                --to;
        }
        return {from, to};
    }

    [[nodiscard]] QStringView valueOf(const Tag::Attribute &attribute) const
    {
        const auto [from, to] = valueRange(attribute);
        return m_text.mid(from, to - from);
    }

    void readAttribute(const Tag &tag, const char *name, const QString &language)
    {
        const Tag::Attribute *attribute = tag.attribute(name);
        if (!attribute || attribute->valueFrom < 0 || !attribute->readable)
            return;
        const auto [from, to] = valueRange(*attribute);
        // A reader of its own leaves the text word around the tag open and untouched; its
        // destructor stores the value's last word.
        WordReader reader(m_words, m_spoilt, m_keepFrom);
        readValue(m_text.mid(from, to - from), m_offset + from, language, reader);
    }

    const QStringView m_text;
    const HtmlRole *const m_roles;
    const qsizetype m_offset;
    const qsizetype m_keepFrom;
    // Declared before m_textWords, which refers to both vectors and writes to them in its
    // destructor, so they must be made first and destroyed last.
    std::vector<ReadableWord> m_words;
    std::vector<bool> m_spoilt; // one per word
    WordReader m_textWords;
    Tag m_tag;
    std::vector<LanguageFrame> m_languages;
};

} // namespace

namespace ReadableWords {

// `roles` needs one entry for each unit of `text`. `keepFrom` counts in the source, like the
// results: with 120, a word at 118-121 is kept and one at 115-120 is not.
std::vector<ReadableWord> find(QStringView text, const HtmlRole *roles, qsizetype offset, qsizetype keepFrom)
{
    return PageReader(text, roles, offset, keepFrom).read();
}

// The comparison heeds case, so `name` must be in lower case, as tagCharacter makes it. A name not
// listed, such as a custom element's, parts words.
bool joinsWords(QStringView name)
{
    static const char *const kInline[] = {"a", "abbr", "b", "bdi", "bdo", "big", "cite", "code", "data",
                                          "del", "dfn", "em", "font", "i", "ins", "kbd", "mark", "q", "s",
                                          "samp", "small", "span", "strike", "strong", "sub", "sup",
                                          "time", "tt", "u", "var"};
    return std::any_of(std::begin(kInline), std::end(kInline),
                       [&](const char *element) { return name == QLatin1String(element); });
}

} // namespace ReadableWords
