#pragma once
// Tells the HTML role of every character of a run of text, from a small state carried between runs.

#include <QList>
#include <QStringView>
#include <cstdint>

enum class HtmlRole : std::uint8_t {
    Text,           // plain text, and anything the lexer does not know
    Tag,            // "<", the name, "/", ">" and the blanks between attributes
    AttributeName,
    AttributeValue, // quotes included
    Entity,         // "&amp;", "&#233;", "&#x20AC;"
    Comment,        // "<!--" to "-->", and "<!...>" that is no declaration
    Doctype,        // "<!DOCTYPE ...>" and "<?xml ...>"
    Script,         // the contents of <script>
    Style,          // the contents of <style>
    ServerCode,     // "<?php ... ?>", "<? ... ?>", "<?= ... ?>": run by the server, never seen by a browser
};

// What the lexer knows between two characters; a few bytes, so it can be kept at every line start.
struct HtmlLexState
{
    enum Mode : std::uint8_t {
        Text, Entity, TagName, InTag, AttributeName, AfterAttributeName, BeforeValue, DoubleQuoted,
        SingleQuoted, Unquoted, CommentOpening, Comment, BogusComment, Declaration, RawText,
        EndTagSlash, // the "/" of "</name"
        ServerCode,
    };
    enum Raw : std::uint8_t { NoRaw, ScriptRaw, StyleRaw };

    Mode mode = Text;
    // In a tag: the raw text the tag opens when it closes. In RawText: which one it is.
    Raw raw = NoRaw;
    // CommentOpening: delimiter characters still to come; Comment: how the end may be near.
    std::uint8_t count = 0;
    // ServerCode: the mode to go back to after its "?>" (server code may stand in a tag or a value).
    Mode resume = Text;
    // The values of `count` in a comment: what the last characters were.
    static constexpr std::uint8_t kNoDash = 0, kOneDash = 1, kTwoDashes = 2, kDashesBang = 3, // "--!"
        kJustOpened = 4, // right after "<!--": a ">" closes it
        kOpenedDash = 5; // right after "<!---": so does a ">"
    // The values of `count` in a reference: what may come next.
    static constexpr std::uint8_t kNamed = 0, // letters and digits
        kDecimalSign = 1, kHexSign = 2,       // the "#" comes, then digits, or "x" and hex digits
        kHexX = 3,                            // the "x" of "&#x" comes
        kDecimal = 4, kHexadecimal = 5;       // only such digits
    // The values of `count` in server code.
    static constexpr std::uint8_t kNoQuestion = 0, kQuestion = 1, // a "?" just seen: a ">" ends it
        kOpenerQuestion = 2; // the "?" of "<?" comes next, which ends nothing

    friend bool operator==(HtmlLexState a, HtmlLexState b)
    {
        return a.mode == b.mode && a.raw == b.raw && a.count == b.count && a.resume == b.resume;
    }
    friend bool operator!=(HtmlLexState a, HtmlLexState b) { return !(a == b); }
};

namespace HtmlLexer {

// How many characters after a run the lexer may look at to tell what a "<" or "&" starts.
constexpr int kLookahead = 8;

// The characters that follow a run in the document (fewer at its end): a run's roles depend on
// them, so a page lexed in pieces gives the same roles as lexed whole.
struct Following
{
    char16_t characters[kLookahead] = {};
    int length = 0;
};

// Lexes `text` from `state`; writes one role per character to `roles` when it is not null, and
// returns the state after the last character. One overload per kind of store run: one-byte runs
// are Windows-1252 bytes (only ASCII matters to the lexer), the other UTF-16.
HtmlLexState lex(HtmlLexState state, const char *text, qsizetype length, const Following &after,
                 HtmlRole *roles);
HtmlLexState lex(HtmlLexState state, const char16_t *text, qsizetype length, const Following &after,
                 HtmlRole *roles);

// Convenience for whole strings: the roles of `text` from the start state, nothing following.
[[nodiscard]] QList<HtmlRole> roles(QStringView text, HtmlLexState start = {});

} // namespace HtmlLexer
