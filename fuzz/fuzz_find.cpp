// Find and the HTML lexer on any page cut into runs anywhere: a search over the runs finds what
// a search over one run finds, at every start the pattern matches; lexing from kept states gives
// the roles of lexing from the start.

#include "FuzzCheck.h"
#include "RunDocument.h"

#include "core/FindRules.h"
#include "core/HtmlStates.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    // Byte 0: options and the needle's length; byte 1: where runs are cut; then the needle and the page.
    const FindOptions options{(data[0] & 1) != 0, (data[0] & 2) != 0};
    const size_t needleLength = qMin<size_t>((data[0] >> 2) % 6 + 1, size - 2);
    const int step = data[1] % 7 + 1;
    const QString needle = Windows1252::decode(QByteArray(reinterpret_cast<const char *>(data + 2), qsizetype(needleLength)));
    QString page = Windows1252::decode(QByteArray(reinterpret_cast<const char *>(data + 2 + needleLength),
                                                  qsizetype(size - 2 - needleLength)));
    page.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    page.replace(QLatin1Char('\n'), QLatin1String("\r\n")); // the document's own breaks

    std::vector<qsizetype> cuts;
    for (qsizetype pos = step; pos < page.size(); pos += step + (pos % 3))
        cuts.push_back(pos);
    const RunDocument whole(page, {}, true);
    const RunDocument pieces(page, cuts, (data[1] & 0x80) != 0);
    const FindPattern pattern(needle, options);

    // Every match the runs give is one a plain walk over every start gives, and none is missed.
    qsizetype from = 0;
    for (qsizetype start = 0; start + pattern.length() <= page.size(); ++start) {
        if (!pattern.matchesAt(whole, start))
            continue;
        FUZZ_CHECK(findForward(pieces, pattern, from, page.size()) == start);
        FUZZ_CHECK(findForward(whole, pattern, from, page.size()) == start);
        from = start + 1;
    }
    FUZZ_CHECK(findForward(pieces, pattern, from, page.size()) == -1);
    const qsizetype last = findBackward(whole, pattern, 0, page.size());
    FUZZ_CHECK(findBackward(pieces, pattern, 0, page.size()) == last);
    FUZZ_CHECK(last == -1 || pattern.matchesAt(whole, last));

    const QList<HtmlRole> roles = HtmlLexer::roles(page);
    HtmlStates<RunDocument> states(pieces);
    const qsizetype middle = page.size() / 2;
    std::vector<HtmlRole> second(size_t(page.size() - middle));
    states.roles(middle, page.size(), second.data());
    for (qsizetype i = middle; i < page.size(); ++i)
        FUZZ_CHECK(second[size_t(i - middle)] == roles.at(i));
    return 0;
}
