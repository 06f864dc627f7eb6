/*
 * Rebuilds tags from characters and the roles the lexer gave them, then pairs them by name.
 * Scanner::add() takes a tag through its steps and keep() stores it at its ">", while finish()
 * stores one cut short and hands over the list. innermostOpen() and partnerOf() work on such a
 * list in document order and know nothing of tags outside it.
 */
#include "core/HtmlTags.h"

#include <algorithm>
#include <array>

namespace HtmlTags {

namespace {

bool isBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

bool isVoidElement(QStringView name)
{
    static constexpr std::array<const char *, 13> kVoid = {"area", "base", "br", "col", "embed", "hr", "img",
                                                           "input", "link", "meta", "source", "track", "wbr"};
    return std::any_of(kVoid.begin(), kVoid.end(), [name](const char *element) {
        return name.compare(QLatin1String(element), Qt::CaseInsensitive) == 0;
    });
}

void Scanner::add(qsizetype pos, char16_t c, HtmlRole role)
{
    // The lexer gives the "<", the name, the blanks and the ">" of a tag the tag's role; whatever
    // else it gives that role belongs to a tag already begun.
    const bool ofTag = role == HtmlRole::Tag;
    switch (m_step) {
    case Step::Outside:
        if (ofTag && c == '<') {
            m_tag = HtmlTag();
            m_tag.start = pos;
            m_step = Step::AfterLess;
        }
        return;
    case Step::AfterLess:
        if (ofTag && c == '/' && !m_tag.closing) {
            m_tag.closing = true;
            return;
        }
        if (!ofTag) {
            m_step = Step::Outside;
            return;
        }
        // Falls through so that this same character becomes the first of the name.
        m_tag.nameStart = pos;
        m_step = Step::Name;
        [[fallthrough]];
    case Step::Name:
        if (ofTag && !isBlank(c) && c != '/' && c != '>') {
            m_tag.name += QChar(c);
            m_tag.nameEnd = pos + 1;
            return;
        }
        // Falls through because the character ending the name may also end the tag: the ">" of
        // "<p>" would otherwise be lost and the tag would run on.
        m_step = Step::Rest;
        m_slashLast = false;
        [[fallthrough]];
    case Step::Rest:
        // The role matters: a ">" inside a quoted value or server code has another role and does
        // not end the tag.
        if (ofTag && c == '>') {
            m_tag.selfClosing = !m_tag.closing && m_slashLast;
            m_tag.end = pos + 1;
            keep();
            m_step = Step::Outside;
            return;
        }
        // Blanks leave the flag alone, so "<br / >" is self-closing too; any later character that
        // is not the tag's own slash clears it.
        if (!isBlank(c))
            m_slashLast = ofTag && c == '/';
        return;
    }
}

void Scanner::keep()
{
    if (m_only.isEmpty() || m_tag.name.compare(m_only, Qt::CaseInsensitive) == 0)
        m_tags.push_back(m_tag);
}

// A lone "<" or "</" at the end has no name yet and is dropped. The list is moved out, so a second
// call does not return these tags again.
std::vector<HtmlTag> Scanner::finish(qsizetype end)
{
    if (m_step == Step::Name || m_step == Step::Rest) {
        m_tag.end = end;
        keep();
    }
    m_step = Step::Outside;
    return std::move(m_tags);
}

std::vector<HtmlTag> tagsIn(QStringView text, const HtmlRole *roles, qsizetype offset)
{
    Scanner scanner;
    for (qsizetype i = 0; i < text.size(); ++i)
        scanner.add(offset + i, text.at(i).unicode(), roles[i]);
    return scanner.finish(offset + text.size());
}

qsizetype innermostOpen(const std::vector<HtmlTag> &tags, bool fromStart)
{
    std::vector<qsizetype> open;
    for (qsizetype index = 0; index < qsizetype(tags.size()); ++index) {
        const HtmlTag &tag = tags[size_t(index)];
        if (isVoidElement(tag.name) || tag.name.isEmpty())
            continue;
        if (!tag.closing) {
            if (!tag.selfClosing)
                open.push_back(index);
            continue;
        }
        // Searched from the latest opened: with <div><p><b></p>, `open` holds 0, 1, 2, the match
        // is 1, and erasing from there leaves only the div. base() points one past the match,
        // hence the std::prev.
        const auto match = std::find_if(open.rbegin(), open.rend(),
                                        [&](qsizetype opened) { return tags[size_t(opened)].sameName(tag); });
        if (match != open.rend())
            open.erase(std::prev(match.base()), open.end());
        else if (!fromStart)
            open.clear();
        // From the start, an end tag that closes nothing is a stray one, and browsers pass it over.
    }
    return open.empty() ? -1 : open.back();
}

qsizetype partnerOf(const std::vector<HtmlTag> &tags, qsizetype index)
{
    const HtmlTag &tag = tags[size_t(index)];
    if (tag.name.isEmpty() || tag.selfClosing || isVoidElement(tag.name))
        return -1;
    // A start tag searches forward, an end tag backward. From the first of <div><div></div></div>
    // the depth goes 1, 2, 1, 0, giving index 3. Tags of other names are passed over, even when
    // badly nested.
    const qsizetype step = tag.closing ? -1 : 1;
    int depth = 1;
    for (qsizetype other = index + step; other >= 0 && other < qsizetype(tags.size()); other += step) {
        const HtmlTag &candidate = tags[size_t(other)];
        if (candidate.selfClosing || !candidate.sameName(tag))
            continue;
        depth += candidate.closing == tag.closing ? 1 : -1;
        if (depth == 0)
            return other;
    }
    return -1;
}

} // namespace HtmlTags
