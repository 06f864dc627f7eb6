#include "core/RegexPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

// Never between two word characters: the rule of the plain find's whole word, which lets a pattern
// that starts or ends with punctuation touch anything on that side.
const QString kNotInsideWord = QStringLiteral("(?!(?<=\\w)\\w)");

pcre2_code *compiled(const QString &pattern, uint32_t options, uint32_t extra, int &error, PCRE2_SIZE &offset)
{
    pcre2_compile_context *context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    pcre2_set_bsr(context, PCRE2_BSR_UNICODE);
    pcre2_set_compile_extra_options(context, extra);
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                                     options, &error, &offset, context);
    pcre2_compile_context_free(context);
    return code;
}

} // namespace

QString regexErrorReason(int code)
{
    switch (code) {
    case PCRE2_ERROR_END_BACKSLASH:
        return QStringLiteral("\\ no fim da expressão");
    case PCRE2_ERROR_UNKNOWN_ESCAPE:
        return QStringLiteral("caractere desconhecido depois de \\");
    case PCRE2_ERROR_MISSING_SQUARE_BRACKET:
        return QStringLiteral("falta o ] que fecha a classe de caracteres");
    case PCRE2_ERROR_CLASS_RANGE_ORDER:
        return QStringLiteral("intervalo fora de ordem na classe de caracteres");
    case PCRE2_ERROR_QUANTIFIER_INVALID:
        return QStringLiteral("quantificador sem nada que se repita antes dele");
    case PCRE2_ERROR_MISSING_CLOSING_PARENTHESIS:
        return QStringLiteral("falta fechar um parêntese");
    case PCRE2_ERROR_BAD_SUBPATTERN_REFERENCE:
        return QStringLiteral("referência a um grupo que não existe");
    case PCRE2_ERROR_UNMATCHED_CLOSING_PARENTHESIS:
        return QStringLiteral("parêntese fechado sem ter sido aberto");
    case PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH:
        return QStringLiteral("o que se olha para trás não tem comprimento fixo");
    case PCRE2_ERROR_MATCHLIMIT:
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
    case PCRE2_ERROR_JIT_STACKLIMIT:
        return QStringLiteral("a expressão tenta caminhos demais neste texto");
    default:
        break;
    }
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof *buffer);
    return length > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length) : QString::number(code);
}

RegexPattern::RegexPattern(const QString &pattern, FindOptions options)
{
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MULTILINE;
    if (!options.matchCase)
        flags |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The pattern alone first, so that a fault's place is the place in what the user wrote.
    pcre2_code *code = compiled(pattern, flags, 0, error, offset);
    if (!code) {
        const qsizetype at = qMin<qsizetype>(qsizetype(offset), pattern.size());
        qsizetype pairs = 0; // a character outside the BMP counts once
        for (qsizetype i = 0; i < at; ++i)
            pairs += pattern.at(i).isLowSurrogate();
        m_error = QStringLiteral("Expressão inválida: %1 (posição %2)").arg(regexErrorReason(error)).arg(at - pairs);
        return;
    }
    if (options.wholeWord) {
        pcre2_code_free(code);
        code = compiled(kNotInsideWord + QStringLiteral("(?:") + pattern + QStringLiteral(")") + kNotInsideWord, flags,
                        0, error, offset);
        // A pattern whose end the group cannot close (a comment of (?x) that runs to its end) is
        // wrapped by PCRE2 itself, in \b.
        if (!code)
            code = compiled(pattern, flags, PCRE2_EXTRA_MATCH_WORD, error, offset);
        if (!code) {
            m_error = QStringLiteral("Expressão inválida: %1 (posição 0)").arg(regexErrorReason(error));
            return;
        }
    }
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE | PCRE2_JIT_PARTIAL_HARD);
    m_code.reset(code, pcre2_code_free);

    uint32_t lookbehind = 0;
    pcre2_pattern_info(code, PCRE2_INFO_MAXLOOKBEHIND, &lookbehind);
    // A character may be two units; one more character keeps the text's start out of reach.
    m_contextUnits = 2 * (qsizetype(lookbehind) + 2);
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    m_groupCount = int(groups);
    uint32_t nameCount = 0;
    uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code, PCRE2_INFO_NAMECOUNT, &nameCount);
    pcre2_pattern_info(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code, PCRE2_INFO_NAMETABLE, &table);
    for (uint32_t i = 0; i < nameCount; ++i) {
        // Each entry: the group's number in its first unit, then the name, ended by a zero.
        const PCRE2_SPTR entry = table + size_t(i) * entrySize;
        m_names.emplace_back(QString::fromUtf16(reinterpret_cast<const char16_t *>(entry + 1)), int(entry[0]));
    }
}

QString escapedForRegex(const QString &text)
{
    static const QString special = QStringLiteral("\\^$.|?*+()[]{}");
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (special.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

int RegexPattern::groupNamed(const QString &name) const
{
    for (const auto &[each, number] : m_names) {
        if (each == name)
            return number;
    }
    return -1;
}
