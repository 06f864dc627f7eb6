/*
 * Gives each character its role with a state machine: run() hands positions to step(), which
 * switches on the mode, returns the role and leaves in the state what the next character needs.
 * Text branches out through lessThan(), tags end in closeTag(), and server code goes back to the
 * mode saved in `resume`. Nothing but the HtmlLexState outlives a call, so lexing can stop after
 * any character and go on later, provided the characters after the run are passed too. References,
 * comments and server code share `count` with overlapping values, so it is read only together with
 * `mode`.
 */
#include "core/HtmlLexer.h"

#include <QList>
#include <type_traits>

namespace {

bool isBlank(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlnum(char16_t c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

bool isDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char16_t c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Folds only A to Z. Unicode folding would also turn U+017F into an "s" and so let other spellings
// pass for "script".
char16_t asciiLower(char16_t c)
{
    return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
}

// A run of text with the characters that follow it; past both, the document has ended (0).
template <typename Char> class Lexer
{
public:
    Lexer(const Char *text, qsizetype length, const HtmlLexer::Following &after)
        : m_text(text), m_length(length), m_after(after)
    {
    }

    HtmlLexState run(HtmlLexState state, HtmlRole *roles) const
    {
        for (qsizetype i = 0; i < m_length; ++i) {
            const HtmlRole role = step(state, i);
            if (roles)
                roles[i] = role;
        }
        return state;
    }

private:
    using Unit = std::make_unsigned_t<Char>;

    // The cast through Unit keeps a signed char from being sign-extended: byte 0xE9 must become
    // 0x00E9, not 0xFFE9. There is no lower bound check, so `i` must not be negative.
    char16_t at(qsizetype i) const
    {
        if (i < m_length)
            return char16_t(Unit(m_text[i]));
        i -= m_length;
        return i < m_after.length ? m_after.characters[i] : char16_t(0);
    }

    // The tag name at `i` is `name`, ending where a tag name ends (or where the document does).
    bool nameAt(qsizetype i, const char *name) const
    {
        for (; *name; ++name, ++i) {
            if (asciiLower(at(i)) != char16_t(*name))
                return false;
        }
        // Without this test "<styles>" would count as "style": its first five letters match, but
        // an "s" follows. The 0 that at() gives past the end is not a blank, hence its own test.
        const char16_t next = at(i);
        return next == 0 || isBlank(next) || next == '/' || next == '>';
    }

    // Answers "style" for NoRaw too, so it is called only in RawText, which closeTag() enters only
    // with `raw` set.
    static const char *rawName(HtmlLexState::Raw raw)
    {
        return raw == HtmlLexState::ScriptRaw ? "script" : "style";
    }

    // What a "<" in text starts, decided from the characters after it.
    HtmlRole lessThan(HtmlLexState &state, qsizetype i) const
    {
        const char16_t next = at(i + 1);
        if (isAsciiLetter(next)) {
            state.mode = HtmlLexState::TagName;
            // The raw kind is settled here, at the "<", because the letters of the name are not
            // remembered. It then travels through the attributes until closeTag() uses it.
            state.raw = nameAt(i + 1, "script") ? HtmlLexState::ScriptRaw
                      : nameAt(i + 1, "style")  ? HtmlLexState::StyleRaw
                                                : HtmlLexState::NoRaw;
            return HtmlRole::Tag;
        }
        if (next == '/' && isAsciiLetter(at(i + 2))) {
            state.mode = HtmlLexState::EndTagSlash;
            state.raw = HtmlLexState::NoRaw;
            return HtmlRole::Tag;
        }
        // "</3>" and "</ p>" are no end tags but comments up to the next ">"; "</>" is nothing.
        if (next == '/' && at(i + 2) != '>' && at(i + 2) != 0) {
            state.mode = HtmlLexState::BogusComment;
            return HtmlRole::Comment;
        }
        if (next == '!') {
            if (at(i + 2) == '-' && at(i + 3) == '-') {
                state.mode = HtmlLexState::CommentOpening;
                // The "!--" is still to come. It is counted down so that its dashes are not taken
                // for the start of the end: in "<!-->" the count goes 3, 2, 1, 0, then
                // kJustOpened, and the ">" closes.
                state.count = 3;
                return HtmlRole::Comment;
            }
            if (isAsciiLetter(at(i + 2))) {
                state.mode = HtmlLexState::Declaration;
                return HtmlRole::Doctype;
            }
            state.mode = HtmlLexState::BogusComment;
            return HtmlRole::Comment;
        }
        if (next == '?') {
            // "<?xml ...>" and "<?xml-stylesheet ...>" declare; any other "<?" opens server code.
            if (asciiLower(at(i + 2)) == 'x' && asciiLower(at(i + 3)) == 'm' && asciiLower(at(i + 4)) == 'l') {
                // Only the prefix is compared, and only in text: inside a tag or a raw element,
                // "<?xml" goes through serverCodeAt() and is server code.
                state.mode = HtmlLexState::Declaration;
                return HtmlRole::Doctype;
            }
            return openServerCode(state, HtmlLexState::Text);
        }
        return HtmlRole::Text;
    }

    // The next dash count of a comment after `c`; a ">" that closes it sets the text mode.
    static std::uint8_t commentStep(HtmlLexState &state, char16_t c)
    {
        using S = HtmlLexState;
        // In "a--!>" the count goes kNoDash, kOneDash, kTwoDashes, kDashesBang, and the ">"
        // closes. In "-- >" the blank puts it back to kNoDash, so that ">" is part of the comment.
        const bool closes = c == '>' && (state.count == S::kTwoDashes || state.count == S::kDashesBang ||
                                         state.count == S::kJustOpened || state.count == S::kOpenedDash);
        if (closes) {
            state.mode = HtmlLexState::Text;
            return 0;
        }
        if (c == '-') {
            switch (state.count) {
            case S::kOneDash:
            case S::kTwoDashes:
            case S::kOpenedDash: return S::kTwoDashes;
            case S::kJustOpened: return S::kOpenedDash;
            default: return S::kOneDash; // after "--!" a dash may start the end again
            }
        }
        if (c == '!' && state.count == S::kTwoDashes)
            return S::kDashesBang;
        return 0;
    }

    // Server code runs before any browser reads the page, so it may stand anywhere, even in a tag.
    bool serverCodeAt(qsizetype i) const { return at(i) == '<' && at(i + 1) == '?'; }

    // Called at the "<", before the "?" is read. `raw` is left alone, so a <script> tag with
    // server code among its attributes still opens a script. One `resume` is enough because a "<?"
    // inside server code is not looked for.
    static HtmlRole openServerCode(HtmlLexState &state, HtmlLexState::Mode resume)
    {
        state.mode = HtmlLexState::ServerCode;
        state.resume = resume;
        state.count = HtmlLexState::kOpenerQuestion;
        return HtmlRole::ServerCode;
    }

    static HtmlRole serverCode(HtmlLexState &state, char16_t c)
    {
        if (c == '>' && state.count == HtmlLexState::kQuestion) {
            state.mode = state.resume;
            state.resume = HtmlLexState::Text;
            state.count = 0;
            return HtmlRole::ServerCode;
        }
        state.count = state.count != HtmlLexState::kOpenerQuestion && c == '?' ? HtmlLexState::kQuestion
                                                                               : HtmlLexState::kNoQuestion;
        return HtmlRole::ServerCode;
    }

    // Whether `c` still belongs to the reference; moves on what may come after it.
    static bool referenceGoesOn(HtmlLexState &state, char16_t c)
    {
        switch (state.count) {
        // The "&" saw what follows it: a digit after "#", or "x" and a hex digit.
        case HtmlLexState::kDecimalSign: state.count = HtmlLexState::kDecimal; return true;
        // For "&#x41;" the count starts at kHexSign, the "#" makes it kHexX and the "x"
        // kHexadecimal. "4" and "1" then pass isHexDigit(), and the ";" returns false, leaving
        // step() to include it.
        case HtmlLexState::kHexSign: state.count = HtmlLexState::kHexX; return true;
        case HtmlLexState::kHexX: state.count = HtmlLexState::kHexadecimal; return true;
        case HtmlLexState::kDecimal: return isDigit(c);
        case HtmlLexState::kHexadecimal: return isHexDigit(c);
        default: return isAsciiAlnum(c);
        }
    }

    // `raw` stays set in RawText, where it picks the role and the end tag to look for. A slash
    // before the ">" makes no difference: "<script/>" opens raw text as well.
    static HtmlRole closeTag(HtmlLexState &state)
    {
        state.mode = state.raw == HtmlLexState::NoRaw ? HtmlLexState::Text : HtmlLexState::RawText;
        return HtmlRole::Tag;
    }

    HtmlRole step(HtmlLexState &state, qsizetype i) const
    {
        const char16_t c = at(i);
        switch (state.mode) {
        case HtmlLexState::Entity:
            if (referenceGoesOn(state, c))
                return HtmlRole::Entity;
            state.mode = HtmlLexState::Text;
            // Back to 0 so that the state equals that of plain text: operator== compares `count`
            // too, and HtmlStates relies on equal states to stop lexing again.
            state.count = 0;
            if (c == ';')
                return HtmlRole::Entity;
            [[fallthrough]]; // anything else ends the reference and is read as text
        case HtmlLexState::Text:
            if (c == '<')
                return lessThan(state, i);
            // A letter is enough, as no list of names is consulted: in "AT&T" the "&T" is an
            // Entity.
            if (c == '&' && isAsciiLetter(at(i + 1))) {
                state.mode = HtmlLexState::Entity;
                state.count = HtmlLexState::kNamed;
                return HtmlRole::Entity;
            }
            // "&#" and "&#x" without a digit after them are text.
            if (c == '&' && at(i + 1) == '#') {
                const bool hex = (at(i + 2) == 'x' || at(i + 2) == 'X') && isHexDigit(at(i + 3));
                if (hex || isDigit(at(i + 2))) {
                    state.mode = HtmlLexState::Entity;
                    state.count = hex ? HtmlLexState::kHexSign : HtmlLexState::kDecimalSign;
                    return HtmlRole::Entity;
                }
            }
            return HtmlRole::Text;
        case HtmlLexState::EndTagSlash:
            // The slash needs a mode of its own. In TagName it would end the name at once, and the
            // "p" of "</p>" would become an attribute name.
            state.mode = HtmlLexState::TagName;
            return HtmlRole::Tag;
        case HtmlLexState::TagName:
            if (c == '>')
                return closeTag(state);
            // "<br/x>": a slash ends the name as a blank does.
            if (isBlank(c) || c == '/')
                state.mode = HtmlLexState::InTag;
            return HtmlRole::Tag;
        case HtmlLexState::InTag:
            // Tested before anything else, since the "<" would otherwise begin an attribute name.
            if (serverCodeAt(i))
                return openServerCode(state, HtmlLexState::InTag);
            if (c == '>')
                return closeTag(state);
            if (isBlank(c) || c == '/')
                return HtmlRole::Tag;
            state.mode = HtmlLexState::AttributeName;
            return HtmlRole::AttributeName;
        case HtmlLexState::AttributeName:
        case HtmlLexState::AfterAttributeName:
            if (serverCodeAt(i))
                return openServerCode(state, HtmlLexState::InTag);
            if (c == '>')
                return closeTag(state);
            if (c == '=') {
                state.mode = HtmlLexState::BeforeValue;
                return HtmlRole::Tag;
            }
            if (isBlank(c)) {
                // Kept apart from InTag because an "=" may still follow: in `a = "b"` it leads to
                // the value, while in InTag it would begin a new name. Any other character, as the
                // "b" of "a b", begins the next attribute.
                state.mode = HtmlLexState::AfterAttributeName;
                return HtmlRole::Tag;
            }
            if (c == '/') {
                state.mode = HtmlLexState::InTag;
                return HtmlRole::Tag;
            }
            state.mode = HtmlLexState::AttributeName;
            return HtmlRole::AttributeName;
        case HtmlLexState::BeforeValue:
            if (serverCodeAt(i))
                return openServerCode(state, HtmlLexState::Unquoted);
            if (c == '>')
                return closeTag(state);
            if (isBlank(c))
                return HtmlRole::Tag;
            state.mode = c == '"'    ? HtmlLexState::DoubleQuoted
                       : c == '\'' ? HtmlLexState::SingleQuoted
                                   : HtmlLexState::Unquoted;
            return HtmlRole::AttributeValue;
        case HtmlLexState::DoubleQuoted:
        case HtmlLexState::SingleQuoted:
            if (serverCodeAt(i))
                return openServerCode(state, state.mode);
            if (c == (state.mode == HtmlLexState::DoubleQuoted ? '"' : '\''))
                state.mode = HtmlLexState::InTag;
            return HtmlRole::AttributeValue;
        case HtmlLexState::Unquoted:
            if (serverCodeAt(i))
                return openServerCode(state, HtmlLexState::Unquoted);
            if (c == '>')
                return closeTag(state);
            // A slash does not end an unquoted value: in "<a href=x/>" it has the value's role,
            // and HtmlTags therefore does not see a self-closing tag.
            if (isBlank(c)) {
                state.mode = HtmlLexState::InTag;
                return HtmlRole::Tag;
            }
            return HtmlRole::AttributeValue;
        case HtmlLexState::CommentOpening:
            if (--state.count == 0) {
                state.mode = HtmlLexState::Comment;
                state.count = HtmlLexState::kJustOpened;
            }
            return HtmlRole::Comment;
        case HtmlLexState::Comment:
            state.count = commentStep(state, c);
            return HtmlRole::Comment;
        case HtmlLexState::BogusComment:
            if (c == '>')
                state.mode = HtmlLexState::Text;
            return HtmlRole::Comment;
        case HtmlLexState::Declaration:
            if (c == '>')
                state.mode = HtmlLexState::Text;
            return HtmlRole::Doctype;
        case HtmlLexState::ServerCode:
            return serverCode(state, c);
        case HtmlLexState::RawText:
            // While server code lasts the mode is ServerCode, so a "</script>" written inside it
            // does not end the element.
            if (serverCodeAt(i))
                return openServerCode(state, HtmlLexState::RawText);
            // The farthest look ahead: for "</script" the character after the name is at i + 8.
            // From the last character of a run that is the eighth of `m_after`, just what
            // kLookahead provides; a longer raw name would need more.
            if (c == '<' && at(i + 1) == '/' && nameAt(i + 2, rawName(state.raw))) {
                state.mode = HtmlLexState::EndTagSlash;
                // Cleared before the end tag is read, or closeTag() would go back to RawText at
                // its ">".
                state.raw = HtmlLexState::NoRaw;
                return HtmlRole::Tag;
            }
            return state.raw == HtmlLexState::ScriptRaw ? HtmlRole::Script : HtmlRole::Style;
        }
        // Every Mode returns inside the switch; only a value outside the enum gets here.
        return HtmlRole::Text;
    }

    const Char *m_text;
    qsizetype m_length;
    // A reference: the Following must outlive the lexer, as it does in the lex() functions, where
    // the Lexer is a temporary.
    const HtmlLexer::Following &m_after;
};

} // namespace

namespace HtmlLexer {

HtmlLexState lex(HtmlLexState state, const char *text, qsizetype length, const Following &after,
                 HtmlRole *roles)
{
    return Lexer<char>(text, length, after).run(state, roles);
}

HtmlLexState lex(HtmlLexState state, const char16_t *text, qsizetype length, const Following &after,
                 HtmlRole *roles)
{
    return Lexer<char16_t>(text, length, after).run(state, roles);
}

// With nothing following, a "<" or "&" at the very end of `text` is Text, since at() gives 0 after
// it.
QList<HtmlRole> roles(QStringView text, HtmlLexState start)
{
    QList<HtmlRole> result(text.size());
    lex(start, text.utf16(), text.size(), Following(), result.data());
    return result;
}

} // namespace HtmlLexer
