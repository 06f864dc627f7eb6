/*
 * Reads an HTML character reference at the start of a text, and writes a character as a reference.
 * Names in both directions come from one table, built on first use from a fixed list and from
 * Unicode decompositions, and only read afterwards. Reading reports the form, value and length
 * found even for a reference that is not closed or not known, so the caller can tell these apart
 * from text that is no reference.
 */
#include "core/CharacterReferences.h"

#include <QChar>
#include <QHash>
#include <QStringList>

namespace CharacterReferences {

namespace {

// The Latin letters with a diacritic take their name from the letter and the mark, as HTML's own
// names do ("atilde", "Ccedil").
const char *markName(char16_t mark)
{
    // The combining mark is the second half of a decomposition; null makes the table leave the
    // letter out.
    switch (mark) {
    case 0x0300: return "grave";
    case 0x0301: return "acute";
    case 0x0302: return "circ";
    case 0x0303: return "tilde";
    case 0x0308: return "uml";
    case 0x030A: return "ring";
    case 0x0327: return "cedil";
    case 0x030C: return "caron";
    default: return nullptr;
    }
}

struct Named
{
    const char *name;
    char32_t character;
};

// Names no decomposition gives: letters of their own, and the signs that stand in text.
const Named kOtherNames[] = {
    {"AElig", 0xC6}, {"aelig", 0xE6}, {"ETH", 0xD0}, {"eth", 0xF0}, {"Oslash", 0xD8}, {"oslash", 0xF8},
    {"THORN", 0xDE}, {"thorn", 0xFE}, {"szlig", 0xDF}, {"OElig", 0x152}, {"oelig", 0x153},
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0},
    {"shy", 0xAD}, {"iexcl", 0xA1}, {"iquest", 0xBF}, {"laquo", 0xAB}, {"raquo", 0xBB},
    {"ordf", 0xAA}, {"ordm", 0xBA}, {"deg", 0xB0}, {"middot", 0xB7}, {"copy", 0xA9}, {"reg", 0xAE},
    {"sect", 0xA7}, {"para", 0xB6}, {"cent", 0xA2}, {"pound", 0xA3}, {"yen", 0xA5}, {"euro", 0x20AC},
    {"trade", 0x2122}, {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"sbquo", 0x201A}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"hellip", 0x2026},
    {"bull", 0x2022}, {"ensp", 0x2002}, {"emsp", 0x2003}, {"thinsp", 0x2009}, {"times", 0xD7},
    {"divide", 0xF7}, {"plusmn", 0xB1}, {"micro", 0xB5}, {"frac12", 0xBD}, {"frac14", 0xBC},
    {"frac34", 0xBE}, {"sup1", 0xB9}, {"sup2", 0xB2}, {"sup3", 0xB3},
};

// Both maps are filled through add alone, which keeps them mirror images of each other.
struct Table
{
    QHash<QString, char32_t> byName;
    QHash<char32_t, QString> byCharacter;

    Table()
    {
        for (const Named &named : kOtherNames)
            add(QString::fromLatin1(named.name), named.character);
        // The accented letters of Latin-1 and of Latin Extended-A that HTML names.
        for (char32_t c = 0xC0; c <= 0x17F; ++c) {
            // U+00E3 splits into "a" and U+0303, which gives "atilde". Characters without a
            // decomposition, such as U+00D7, fail the size test.
            const QString parts = QChar(char16_t(c)).decomposition();
            if (parts.size() != 2 || !QChar(parts[0]).isLetter() || parts[0].unicode() >= 0x80)
                continue;
            const char *mark = markName(parts[1].unicode());
            // Of Latin Extended-A, HTML names only these.
            const bool named = c <= 0xFF || c == 0x160 || c == 0x161 || c == 0x178;
            if (mark && named)
                add(parts.left(1) + QLatin1String(mark), c);
        }
    }

    void add(const QString &name, char32_t c)
    {
        byName.insert(name, c);
        byCharacter.insert(c, name);
    }
};

const Table &table()
{
    static const Table instance;
    return instance;
}

bool isAsciiAlnum(QChar c)
{
    // The ASCII test is needed because isLetterOrNumber also accepts accented letters.
    return c.unicode() < 0x80 && c.isLetterOrNumber();
}

// The value of an ASCII digit in `base` (10 or 16), -1 for anything else.
int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isCharacter(char32_t c)
{
    return c != 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

Reference readAt(QStringView text)
{
    Reference reference;
    if (text.size() < 2 || text[0] != QLatin1Char('&'))
        return reference;
    qsizetype end = 1;
    if (text[1] == QLatin1Char('#')) {
        const bool hexadecimal = text.size() > 2 && (text[2] == QLatin1Char('x') || text[2] == QLatin1Char('X'));
        end = hexadecimal ? 3 : 2;
        const qsizetype digitsFrom = end;
        char32_t value = 0;
        bool tooLarge = false;
        for (; end < text.size(); ++end) {
            const int digit = digitValue(text[end], hexadecimal ? 16 : 10);
            if (digit < 0)
                break;
            value = value * (hexadecimal ? 16 : 10) + char32_t(digit);
            // The flag stays set because further digits could wrap the 32-bit value back into
            // range. The first excess is seen before any wrap: 0x10FFFF * 16 + 15 still fits in 32
            // bits.
            tooLarge = tooLarge || value > 0x10FFFF;
        }
        // "&#" or "&#x" with no digit after it is no reference, so the untouched default goes
        // back.
        if (end == digitsFrom)
            return reference;
        reference.kind = hexadecimal ? Kind::Hexadecimal : Kind::Decimal;
        reference.character = tooLarge ? 0 : value;
    } else {
        // The whole run is the name: "&ampx;" is looked up as "ampx", with no retry for the
        // shorter "amp".
        while (end < text.size() && isAsciiAlnum(text[end]))
            ++end;
        if (end == 1)
            return reference;
        reference.kind = Kind::Named;
        reference.character = table().byName.value(text.mid(1, end - 1).toString(), 0);
    }
    const bool closed = end < text.size() && text[end] == QLatin1Char(';');
    // For "&eacute;" end is 7, at the semicolon, and the length 8; without the semicolon the
    // length is 7 and known is false.
    reference.length = closed ? end + 1 : end;
    // An unlisted name and a number too large both arrive here as 0, which isCharacter rejects
    // along with surrogates.
    reference.known = closed && isCharacter(reference.character);
    return reference;
}

QString nameOf(char32_t character)
{
    return table().byCharacter.value(character);
}

QString written(char32_t character, Kind kind)
{
    if (kind == Kind::Named) {
        const QString name = nameOf(character);
        if (!name.isEmpty())
            return QLatin1Char('&') + name + QLatin1Char(';');
    }
    if (kind == Kind::Hexadecimal)
        return QStringLiteral("&#x%1;").arg(QString::number(quint32(character), 16).toUpper());
    // Also reached when a name was asked for and the table has none: U+0416 becomes "&#1046;".
    return QStringLiteral("&#%1;").arg(quint32(character));
}

} // namespace CharacterReferences
