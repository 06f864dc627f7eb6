#pragma once
// Finds, in a document of any size, the element open at a place and the partner of the tag at the
// caret, reading no further than a bounded reach from that place.
//
// `Document` is read as HtmlStates reads it (size, charAt, forEachRun). Lexing starts from a state
// kept by `states` when one lies within the reach before the place; further, the state is taken as
// that of text a short lead before it (a guess, right unless the lead starts inside a comment, a
// script or a tag), so that no search ever lexes the page from its start.

#include "codec/Windows1252.h"
#include "core/HtmlStates.h"
#include "core/HtmlTags.h"

#include <optional>
#include <utility>
#include <vector>

template <typename Document> class TagSearch
{
public:
    // How far a search looks from where it starts, either way.
    static constexpr qsizetype kReach = 1024 * 1024;
    // Where no state is known within the reach, lexing starts this far before, from the text state.
    static constexpr qsizetype kGuessLead = 16 * 1024;
    // A tag's name is looked for this far around the caret before anything is lexed.
    static constexpr qsizetype kLongestName = 256;

    TagSearch(const Document &document, HtmlStates<Document> &states, qsizetype reach = kReach)
        : m_document(document), m_states(states), m_reach(reach)
    {
    }

    // The lexer's state before the character at `pos`.
    HtmlLexState stateBefore(qsizetype pos)
    {
        if (pos - m_states.knownBefore(pos) <= m_reach)
            return m_states.stateAt(pos);
        const qsizetype lead = qMax<qsizetype>(0, pos - kGuessLead);
        return m_states.lex(HtmlLexState(), lead, pos, nullptr);
    }

    // The tags of [start, end), lexed from the state at `start`; only those named `only` if given.
    std::vector<HtmlTag> tagsIn(qsizetype start, qsizetype end, const QString &only = QString())
    {
        end = qMin(end, m_document.size());
        if (start >= end)
            return {};
        HtmlLexState state = stateBefore(start);
        HtmlTags::Scanner scanner(only);
        // Run by run, into one buffer of roles kept from search to search: a stretch of a megabyte
        // costs no megabyte of fresh memory.
        m_document.forEachRun(start, end, [&](const auto &run) {
            m_roles.resize(qMax(m_roles.size(), size_t(run.length)));
            state = m_states.lex(state, run.position, run.position + run.length, m_roles.data());
            const HtmlRole *role = m_roles.data();
            for (qsizetype i = 0; i < run.length; ++i) {
                const char16_t c = run.windows1252 ? Windows1252::toUnicode(uchar(run.windows1252[i])) : run.utf16[i];
                scanner.add(run.position + i, c, role[i]);
            }
            return true;
        });
        return scanner.finish(end);
    }

    // The name, as its start tag writes it, of the innermost element open before `pos`, where markup
    // may begin (text, or the contents of a script or style); empty when there is none or `pos` is
    // inside a tag or a comment. Elements opened further back than the reach are not seen.
    QString innermostOpenAt(qsizetype pos)
    {
        const HtmlLexState state = stateBefore(pos);
        const bool text = state.mode == HtmlLexState::Text || state.mode == HtmlLexState::Entity;
        if (!text && state.mode != HtmlLexState::RawText)
            return {};
        if (state.mode == HtmlLexState::RawText) {
            // Nothing inside a script or style is markup: the only element to close is that one.
            const QString raw =
                state.raw == HtmlLexState::ScriptRaw ? QStringLiteral("script") : QStringLiteral("style");
            const std::vector<HtmlTag> tags = tagsIn(qMax<qsizetype>(0, pos - m_reach), pos);
            for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag) {
                if (!tag->closing && tag->name.compare(raw, Qt::CaseInsensitive) == 0)
                    return tag->name;
            }
            return raw;
        }
        // An element left open in a stretch is the one left open in any longer stretch that ends at
        // the same place, so the stretch read grows only while none is found.
        for (qsizetype span = qMin(m_reach, kFirstSpan);; span = qMin(m_reach, span * 4)) {
            const qsizetype from = qMax<qsizetype>(0, pos - span);
            const std::vector<HtmlTag> tags = tagsIn(from, pos);
            const qsizetype open = HtmlTags::innermostOpen(tags, from == 0);
            if (open >= 0)
                return tags[size_t(open)].name;
            if (from == 0 || span == m_reach)
                return {};
        }
    }

    // The tag whose name holds the caret (from just after its "<" or "</" to just after the name's
    // last letter) and its partner; none when the caret is in no tag name or the tag has no partner
    // within the reach.
    std::optional<std::pair<HtmlTag, HtmlTag>> matchAt(qsizetype caret)
    {
        const qsizetype less = tagStartAround(caret);
        if (less < 0)
            return std::nullopt;
        const HtmlLexState state = stateBefore(less);
        if (state.mode != HtmlLexState::Text && state.mode != HtmlLexState::Entity
            && state.mode != HtmlLexState::RawText)
            return std::nullopt;
        std::vector<HtmlTag> tags = tagsIn(less, less + kLongestName + 2);
        if (tags.empty() || tags.front().start != less || caret < tags.front().nameStart
            || caret > tags.front().nameEnd)
            return std::nullopt;
        const HtmlTag tag = tags.front();
        // The partner is most often near: the stretch read grows until it is found or the reach is.
        for (qsizetype span = qMin(m_reach, kFirstSpan);; span = qMin(m_reach, span * 4)) {
            qsizetype partner = -1;
            bool whole = false;
            if (tag.closing) {
                const qsizetype from = qMax<qsizetype>(0, less - span);
                tags = tagsIn(from, less, tag.name);
                tags.push_back(tag);
                partner = HtmlTags::partnerOf(tags, qsizetype(tags.size()) - 1);
                whole = from == 0;
            } else {
                const qsizetype to = qMin(m_document.size(), tag.end + span);
                tags = tagsIn(less, to, tag.name);
                partner = HtmlTags::partnerOf(tags, 0);
                whole = to == m_document.size();
            }
            if (partner >= 0)
                return std::make_pair(tag, tags[size_t(partner)]);
            if (whole || span == m_reach || HtmlTags::isVoidElement(tag.name) || tag.selfClosing)
                return std::nullopt;
        }
    }

private:
    static constexpr qsizetype kFirstSpan = 16 * 1024;

    static bool endsName(QChar c)
    {
        return c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('>') || c == QLatin1Char('<');
    }

    // The "<" of the tag name the caret may stand in, found from the characters alone: -1 if none.
    [[nodiscard]] qsizetype tagStartAround(qsizetype caret) const
    {
        qsizetype first = caret;
        while (first > 0 && caret - first < kLongestName && !endsName(m_document.charAt(first - 1)))
            --first;
        if (first == 0 || caret - first >= kLongestName)
            return -1;
        // The name begins with a letter, right after "<" or "</" (at the caret itself, when it has none yet).
        const bool letter = first < m_document.size() && isAsciiLetter(m_document.charAt(first));
        if (!letter)
            return -1;
        if (m_document.charAt(first - 1) == QLatin1Char('<'))
            return first - 1;
        if (first >= 2 && m_document.charAt(first - 1) == QLatin1Char('/')
            && m_document.charAt(first - 2) == QLatin1Char('<'))
            return first - 2;
        return -1;
    }

    static bool isAsciiLetter(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }

    const Document &m_document;
    HtmlStates<Document> &m_states;
    const qsizetype m_reach;
    std::vector<HtmlRole> m_roles;
};
