/*
 * Finds the encoding a page declares by walking its raw bytes tag by tag. declaredEncoding hands a
 * meta tag to metaDeclaration, which pulls attributes from nextAttribute, takes a label out of
 * `content` through labelInContent and turns it into an encoding through encodingOfLabel. One
 * cursor, `at`, is passed down by reference: whoever reads a tag leaves it on the closing `>` or
 * at the end of the bytes, and the outer loop's increment goes on from there.
 */
#include "core/EncodingDeclaration.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <iterator>

namespace TextEncoding {

namespace {

constexpr const char *kUtf8Labels[] = {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8",
                                       "utf8", "x-unicode20utf8"};
// x-user-defined is read as Windows-1252 before parsing, as a browser does.
constexpr const char *kWindows1252Labels[] = {
    "ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100",
    "iso8859-1", "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252",
    "x-cp1252", "x-user-defined"};
constexpr const char *kUtf16Labels[] = {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff",
                                        "unicodefffe", "utf-16", "utf-16be", "utf-16le"};

bool isBlank(char c)
{
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

template <std::size_t N>
bool listed(const char *const (&labels)[N], const QByteArray &label)
{
    return std::any_of(std::begin(labels), std::end(labels), [&](const char *known) { return label == known; });
}

// `word` must be lower case already, since only the text's side is lowered.
bool startsWithCaseless(QByteArrayView text, qsizetype at, const char *word)
{
    for (qsizetype i = 0; word[i] != '\0'; ++i) {
        if (at + i >= text.size() || lower(text[at + i]) != word[i])
            return false;
    }
    return true;
}

struct Attribute
{
    QByteArray name;
    QByteArray value;
};

// Reads one attribute of a tag from `at`, name and value in lower case, leaving `at` past it;
// nothing at the tag's `>` or where the bytes end.
std::optional<Attribute> nextAttribute(QByteArrayView bytes, qsizetype &at)
{
    const qsizetype end = bytes.size();
    while (at < end && (isBlank(bytes[at]) || bytes[at] == '/'))
        ++at;
    if (at >= end || bytes[at] == '>')
        return std::nullopt;
    Attribute attribute;
    for (;; ++at) {
        if (at >= end)
            return std::nullopt;
        const char c = bytes[at];
        if (c == '=' && !attribute.name.isEmpty()) {
            ++at;
            break;
        }
        if (isBlank(c)) {
            while (at < end && isBlank(bytes[at]))
                ++at;
            if (at >= end)
                return std::nullopt;
            // No `=` follows the blanks, so the attribute has no value, and `at` already rests on
            // what comes next.
            if (bytes[at] != '=')
                return attribute;
            ++at;
            break;
        }
        if (c == '/' || c == '>')
            return attribute;
        attribute.name += lower(c);
    }
    while (at < end && isBlank(bytes[at]))
        ++at;
    if (at >= end)
        return std::nullopt;
    const char first = bytes[at];
    if (first == '"' || first == '\'') {
        // Inside quotes, blanks and `>` belong to the value; only the same quote mark ends it.
        for (++at; at < end; ++at) {
            if (bytes[at] == first) {
                ++at;
                return attribute;
            }
            attribute.value += lower(bytes[at]);
        }
        return std::nullopt;
    }
    // `charset=>` has an empty value; `at` stays on the `>` so that the next call ends the tag.
    if (first == '>')
        return attribute;
    // A `/` does not end an unquoted value: `charset=utf-8/>` gives `utf-8/`, which no list holds.
    for (; at < end; ++at) {
        if (isBlank(bytes[at]) || bytes[at] == '>')
            return attribute;
        attribute.value += lower(bytes[at]);
    }
    return std::nullopt;
}

// The label after the first `charset` that an `=` follows in a Content-Type's `content`, if any.
std::optional<QByteArray> labelInContent(QByteArrayView content)
{
    qsizetype at = 0;
    for (;;) {
        // A case-sensitive search is enough because nextAttribute has lowered the value. In
        // `text/html; charset=utf-8` the word is found at 11, `at` becomes 18, the `=`, and the
        // label runs from 19 up to 24.
        const qsizetype found = content.indexOf(QByteArrayView("charset"), at);
        if (found < 0)
            return std::nullopt;
        at = found + 7;
        while (at < content.size() && isBlank(content[at]))
            ++at;
        // Without an `=` the search goes on from here, so `charset charset=utf-8` still gives
        // `utf-8`.
        if (at >= content.size() || content[at] != '=')
            continue;
        ++at;
        while (at < content.size() && isBlank(content[at]))
            ++at;
        if (at >= content.size())
            return std::nullopt;
        const char quote = content[at];
        if (quote == '"' || quote == '\'') {
            const qsizetype close = content.indexOf(quote, at + 1);
            if (close < 0)
                return std::nullopt;
            return content.sliced(at + 1, close - at - 1).toByteArray();
        }
        qsizetype stop = at;
        while (stop < content.size() && !isBlank(content[stop]) && content[stop] != ';')
            ++stop;
        return content.sliced(at, stop - at).toByteArray();
    }
}

// What the `<meta>` whose attributes start at `at` declares, leaving `at` at its end.
std::optional<Encoding> metaDeclaration(QByteArrayView bytes, qsizetype &at)
{
    QList<QByteArray> seen;
    bool gotPragma = false;
    // Unset: nothing usable seen yet; true: the encoding came from `content` and counts only
    // beside the http-equiv; false: a `charset` attribute was read and needs no other. Attributes
    // may come in any order, so this is judged after the loop.
    std::optional<bool> needPragma;
    bool charsetSeen = false;
    std::optional<Encoding> charset;
    while (const std::optional<Attribute> attribute = nextAttribute(bytes, at)) {
        // The first of several attributes with the same name wins.
        if (seen.contains(attribute->name))
            continue;
        seen.append(attribute->name);
        if (attribute->name == "http-equiv") {
            gotPragma = gotPragma || attribute->value == "content-type";
        } else if (attribute->name == "content") {
            const std::optional<QByteArray> label = labelInContent(attribute->value);
            const std::optional<Encoding> named = label ? encodingOfLabel(*label) : std::nullopt;
            if (named && !charsetSeen) {
                charset = named;
                charsetSeen = true;
                needPragma = true;
            }
        } else if (attribute->name == "charset") {
            // Set even when the label is unknown: `charset` replaces what `content` gave and
            // blocks a later `content`, so the tag may end up declaring nothing.
            charset = encodingOfLabel(attribute->value);
            charsetSeen = true;
            needPragma = false;
        }
    }
    if (!needPragma.has_value() || (*needPragma && !gotPragma))
        return std::nullopt;
    return charset;
}

} // namespace

std::optional<Encoding> encodingOfLabel(QByteArrayView label)
{
    qsizetype first = 0;
    qsizetype last = label.size();
    while (first < last && isBlank(label[first]))
        ++first;
    while (last > first && isBlank(label[last - 1]))
        --last;
    QByteArray name = label.sliced(first, last - first).toByteArray();
    std::transform(name.begin(), name.end(), name.begin(), lower);
    if (listed(kUtf8Labels, name) || listed(kUtf16Labels, name))
        return Encoding::Utf8;
    if (listed(kWindows1252Labels, name))
        return Encoding::Windows1252;
    return std::nullopt;
}

std::optional<Encoding> declaredEncoding(QByteArrayView head, qsizetype reach)
{
    // `reach` limits only where a tag may start; the branches below can carry `at` past it, up to
    // the end of `head`.
    for (qsizetype at = 0; at < qMin(reach, head.size()); ++at) {
        if (head[at] != '<')
            continue;
        // Must come before the test for `<!`, which would end a comment at its first `>`.
        if (head.sliced(at).startsWith("<!--")) {
            // The comment's `--` may be its opening's, as in `<!-->`.
            const qsizetype close = head.indexOf(QByteArrayView("-->"), at + 2);
            if (close < 0)
                return std::nullopt;
            at = close + 2;
        } else if (startsWithCaseless(head, at, "<meta") && at + 5 < head.size()
                   && (isBlank(head[at + 5]) || head[at + 5] == '/')) {
            // Onto the blank or `/` after the name, which tells this tag from a longer name such
            // as `<metadata`.
            at += 5;
            if (const std::optional<Encoding> declared = metaDeclaration(head, at))
                return declared;
        } else if (at + 1 < head.size()
                   && (isLetter(head[at + 1]) || (head[at + 1] == '/' && at + 2 < head.size() && isLetter(head[at + 2])))) {
            // Any other tag is read attribute by attribute, so that a `>` or `<meta` within a
            // quoted value is not taken for markup.
            while (at < head.size() && !isBlank(head[at]) && head[at] != '>')
                ++at;
            while (nextAttribute(head, at)) {
            }
        } else if (at + 1 < head.size() && (head[at + 1] == '!' || head[at + 1] == '/' || head[at + 1] == '?')) {
            // For `<!doctype html>`, `<?` and a `</` with no letter after it, the first `>` is the
            // end, quoted or not.
            const qsizetype close = head.indexOf('>', at + 2);
            if (close < 0)
                return std::nullopt;
            at = close;
        }
    }
    return std::nullopt;
}

} // namespace TextEncoding
