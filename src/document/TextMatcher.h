#pragma once
// What a find in files looks for in each file's text: plain text by the find rules, or any other
// kind of pattern behind the same two questions. A matcher is asked from several threads at once.

#include "core/FindRules.h"
#include "core/RegexPattern.h"
#include "editor/TextStore.h"

#include <QString>

#include <functional>

struct TextMatch
{
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextMatch &a, const TextMatch &b) { return a.start == b.start && a.length == b.length; }
};

class TextMatcher
{
public:
    virtual ~TextMatcher() = default;
    // Visits the matches of the text in order, none overlapping another; `visit` returns false to stop.
    virtual void forEachMatch(const editor::TextStore &text, const std::function<bool(const TextMatch &)> &visit) const = 0;
    // What takes the place of `match` when `replaceText` is what the user wrote (before the
    // document's gate).
    [[nodiscard]] virtual QString replacementFor(const editor::TextStore &text, const TextMatch &match,
                                                 const QString &replaceText) const = 0;
    // Why `replaceText` cannot be used (a group the pattern lacks), as the window shows it; empty
    // when it can.
    [[nodiscard]] virtual QString replacementError(const QString &replaceText) const
    {
        Q_UNUSED(replaceText);
        return {};
    }
};

// Plain text, with the find window's case, whole-word and accent rules.
class PlainTextMatcher final : public TextMatcher
{
public:
    PlainTextMatcher(const QString &text, FindOptions options) : m_pattern(text, options) {}
    void forEachMatch(const editor::TextStore &text, const std::function<bool(const TextMatch &)> &visit) const override;
    [[nodiscard]] QString replacementFor(const editor::TextStore &, const TextMatch &, const QString &replaceText) const override
    {
        return replaceText;
    }
    [[nodiscard]] bool isEmpty() const { return m_pattern.isEmpty(); }

private:
    FindPattern m_pattern;
};

// A regular expression of the find window (RegexPattern): `$1`, `${nome}`, `$0` and `$$` in the
// replacement.
class RegexTextMatcher final : public TextMatcher
{
public:
    RegexTextMatcher(const QString &pattern, FindOptions options) : m_pattern(pattern, options) {}
    [[nodiscard]] bool isValid() const { return m_pattern.isValid(); }
    // "Expressão inválida: MOTIVO (posição N)"; empty when valid.
    [[nodiscard]] QString errorText() const { return m_pattern.errorText(); }
    void forEachMatch(const editor::TextStore &text, const std::function<bool(const TextMatch &)> &visit) const override;
    [[nodiscard]] QString replacementFor(const editor::TextStore &text, const TextMatch &match,
                                         const QString &replaceText) const override;
    [[nodiscard]] QString replacementError(const QString &replaceText) const override;

private:
    RegexPattern m_pattern;
};
