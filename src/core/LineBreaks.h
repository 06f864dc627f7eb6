#pragma once
// The one rule for line breaks: every CR LF, lone CR and lone LF becomes the document's CR LF (so LF
// CR is two breaks), for text that comes in whole or in pieces.

#include <QString>
#include <QStringView>

namespace LineBreaks {

// Writes `count` units from `in` to `out` with their breaks made CR LF and returns the end of what was
// written; `out` needs room for twice the input. `afterCr` carries a CR at the end of one piece
// over to the next, whose LF then belongs to it.
template <typename Unit>
Unit *toCrLf(const Unit *in, qsizetype count, Unit *out, bool &afterCr)
{
    for (qsizetype i = 0; i < count; ++i) {
        const Unit unit = in[i];
        if (unit == Unit('\n') && afterCr) { // the LF of a CR LF already written
            afterCr = false;
            continue;
        }
        afterCr = unit == Unit('\r');
        if (unit == Unit('\r') || unit == Unit('\n')) {
            *out++ = Unit('\r');
            *out++ = Unit('\n');
        } else {
            *out++ = unit;
        }
    }
    return out;
}

[[nodiscard]] inline QString toCrLf(QStringView text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text.toString();
    QString result(2 * text.size(), Qt::Uninitialized);
    bool afterCr = false;
    char16_t *begin = reinterpret_cast<char16_t *>(result.data());
    const char16_t *end = toCrLf(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), begin, afterCr);
    result.truncate(end - begin);
    return result;
}

} // namespace LineBreaks
