/*
 * Finds matches by sliding a UTF-16 window over the document and translating between window units
 * and document positions. find() asks windowAt() for a window, which fill() loads when the held
 * one does not serve, then run() matches in it and the result decides whether to stop, grow or
 * move on. Groups are kept as offsets into the window, so group() has to be read before another
 * search refills it. findInSections() gives each section a RegexSearch of its own, since window,
 * cursor and match data are mutable state.
 */
#include "core/RegexSearch.h"

#include "background/BackgroundWork.h"
#include "codec/Windows1252.h"

// Has to come before the include: it makes the generic pcre2_ names stand for the 16-bit library.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A window starts this large; one that a single match outgrows doubles.
constexpr qsizetype kWindow = 256 * 1024;
// Room for the backtracking of the JIT's matcher, well past its 32 KB default.
constexpr size_t kJitStack = 4 * 1024 * 1024;

// Windows-1252 bytes as UTF-16: Latin-1 widened sixteen at a time, then the few bytes of the high
// row (0x80..0x9F) looked up.
void widen(const uchar *bytes, qsizetype count, char16_t *out)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top3 = _mm_set1_epi8(char(0xE0));
    const __m128i highRow = _mm_set1_epi8(char(0x80));
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(v, zero));
        // The top three bits are 100 for 0x80..0x9F alone, so the mask has a bit for each such
        // byte; mask & (mask - 1) clears the lowest one after its lookup.
        for (int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, top3), highRow)); mask; mask &= mask - 1) {
            const int k = __builtin_ctz(unsigned(mask));
            out[i + k] = Windows1252::toUnicode(bytes[i + k]);
        }
    }
#endif
    for (; i < count; ++i)
        out[i] = Windows1252::toUnicode(bytes[i]);
}

} // namespace

struct RegexSearch::Engine
{
    pcre2_match_data *data = nullptr;
    pcre2_match_context *context = nullptr;
    pcre2_jit_stack *stack = nullptr;

    explicit Engine(pcre2_code *code)
        : data(pcre2_match_data_create_from_pattern(code, nullptr)), context(pcre2_match_context_create(nullptr)),
          stack(pcre2_jit_stack_create(32 * 1024, kJitStack, nullptr))
    {
        // With a null callback the last argument is the stack itself. If none could be made, the
        // JIT's matcher keeps to its default one.
        if (stack)
            pcre2_jit_stack_assign(context, nullptr, stack);
    }
    ~Engine()
    {
        pcre2_jit_stack_free(stack);
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
    }
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;
};

RegexSearch::RegexSearch(const RegexPattern &pattern, qsizetype documentSize, RegexRunReader runs)
    : m_pattern(pattern), m_documentSize(documentSize), m_runs(std::move(runs)),
      m_engine(std::make_unique<Engine>(pattern.code()))
{
}

// Defined here because unique_ptr needs the complete Engine to delete it, and the header only
// declares it.
RegexSearch::~RegexSearch() = default;

void RegexSearch::fill(qsizetype start, qsizetype size)
{
    const qsizetype end = qMin(m_documentSize, start + size);
    // Sized for one unit a position; dropping CRs can only leave it shorter, and it is cut to
    // `used` below.
    m_window.resize(size_t(end - start));
    m_crs.clear();
    char16_t *const out = m_window.data();
    qsizetype used = 0;
    bool wide = false;
    m_runs(start, end, [&](const RegexRun &run) {
        if (run.windows1252) {
            const uchar *bytes = reinterpret_cast<const uchar *>(run.windows1252);
            const uchar *const last = bytes + run.length;
            // Copies the stretches between CRs. For the bytes a b CR LF c d at position 0: ab is
            // widened, 2 goes into m_crs, and copying resumes at the LF, which leaves five units.
            while (bytes < last) {
                const auto *cr = static_cast<const uchar *>(std::memchr(bytes, '\r', size_t(last - bytes)));
                const qsizetype count = (cr ? cr : last) - bytes;
                widen(bytes, count, out + used);
                used += count;
                if (!cr)
                    break;
                m_crs.push_back(run.position + (cr - reinterpret_cast<const uchar *>(run.windows1252)));
                bytes = cr + 1;
            }
        } else {
            wide = true;
            for (qsizetype i = 0; i < run.length; ++i) {
                if (run.utf16[i] == u'\r')
                    m_crs.push_back(run.position + i);
                else
                    out[used++] = run.utf16[i];
            }
        }
        return true;
    });
    m_windowStart = start;
    m_windowEnd = end;
    // A window never ends inside a break or a surrogate pair: the next one starts with it whole.
    if (end < m_documentSize) {
        // The CR was never stored as a unit, so only its record and the window's end step back.
        if (!m_crs.empty() && m_crs.back() == end - 1) {
            m_crs.pop_back();
            m_windowEnd = end - 1;
        } else if (used > 0 && QChar::isHighSurrogate(out[used - 1])) {
            --used;
            m_windowEnd = end - 1;
        }
    }
    m_window.resize(size_t(used));
    // PCRE2 reads UTF-16 that it takes as valid: a surrogate without its other half is read as U+FFFD.
    if (wide) {
        // Checked on the joined buffer, so that a pair split between two runs still counts as
        // whole.
        for (qsizetype i = 0; i < used; ++i) {
            const char16_t unit = out[i];
            if (QChar::isHighSurrogate(unit) && i + 1 < used && QChar::isLowSurrogate(out[i + 1]))
                ++i;
            else if (QChar::isSurrogate(unit))
                out[i] = 0xFFFD;
        }
    }
}

qsizetype RegexSearch::documentPos(qsizetype unit) const
{
    // The LF of a break stands at its CR's place; the units after it count the CR too.
    qsizetype low = 0;
    // m_crs[i] - i never decreases, which is what the binary search needs. With a b CR LF c d at 0
    // and m_crs = {2}, unit 2 (the LF) gives position 2, and unit 3 (the c) gives 3 + 1 = 4.
    qsizetype high = qsizetype(m_crs.size());
    // The i-th CR left out comes before the unit at offset m_crs[i] - m_windowStart - i.
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (m_crs[size_t(middle)] - m_windowStart - middle < unit)
            low = middle + 1;
        else
            high = middle;
    }
    return m_windowStart + unit + low;
}

qsizetype RegexSearch::unitOf(qsizetype pos) const
{
    // The first unit at or after `pos`.
    const qsizetype crs = std::lower_bound(m_crs.begin(), m_crs.end(), pos) - m_crs.begin();
    // In the same text position 4 gives 4 - 0 - 1 = 3, the c. Position 3, between CR and LF, gives
    // 2, the LF, and is moved on to 3.
    qsizetype unit = pos - m_windowStart - crs;
    if (crs > 0 && m_crs[size_t(crs - 1)] == pos - 1)
        ++unit; // `pos` is between a CR and its LF
    // A match may not start inside a surrogate pair, as run() turns PCRE2's own check off.
    if (unit > 0 && unit < qsizetype(m_window.size()) && QChar::isLowSurrogate(m_window[size_t(unit)])
        && QChar::isHighSurrogate(m_window[size_t(unit - 1)]))
        ++unit;
    return qMin(unit, qsizetype(m_window.size()));
}

qsizetype RegexSearch::windowAt(qsizetype from, qsizetype size)
{
    const qsizetype context = m_pattern.contextUnits();
    // An m_windowEnd of -1 marks the window as stale. A held one serves only if it has enough text
    // before `from` for lookbehind, or starts where the document does.
    const bool held = m_windowEnd >= 0 && from >= m_windowStart && (from - m_windowStart >= context || m_windowStart == 0)
        && (from < m_windowEnd || windowReachesEnd());
    if (!held)
        fill(qMax<qsizetype>(0, from - context), size + context);
    return unitOf(from);
}

int RegexSearch::run(qsizetype offset, uint32_t options)
{
    // Without this the window's end would pass for the document's, and `$` or a greedy repeat
    // would settle there.
    if (!windowReachesEnd())
        options |= PCRE2_PARTIAL_HARD;
    const auto *subject = reinterpret_cast<PCRE2_SPTR>(m_window.data());
    // fill() has already replaced lone surrogates, so the subject need not be checked again at
    // each match.
    return pcre2_match(m_pattern.code(), subject, m_window.size(), PCRE2_SIZE(offset), options | PCRE2_NO_UTF_CHECK,
                       m_engine->data, m_engine->context);
}

bool RegexSearch::find(qsizetype from, qsizetype limit, bool notEmptyAtFrom)
{
    m_failure.clear();
    m_matchStart = m_matchEnd = -1;
    qsizetype pos = from;
    qsizetype size = kWindow;
    // An empty match may start at the document's very end, hence <=; it is reached when `limit`
    // lies beyond that.
    while (pos < limit && pos <= m_documentSize) {
        const qsizetype offset = windowAt(pos, size);
        const uint32_t options = pos == from && notEmptyAtFrom ? PCRE2_NOTEMPTY_ATSTART : 0;
        const int result = run(offset, options);
        const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(m_engine->data);
        if (result >= 0) {
            const qsizetype start = documentPos(qsizetype(ovector[0]));
            // This is the leftmost match, so when it starts too late no other one starts before
            // `limit`.
            if (start >= limit)
                return false;
            m_matchStart = start;
            m_matchEnd = documentPos(qsizetype(ovector[1]));
            // Copied because the next run overwrites the match data. A group that took no part
            // holds PCRE2_UNSET, which becomes -1 here.
            m_groups.assign(ovector, ovector + 2 * (size_t(m_pattern.groupCount()) + 1));
            return true;
        }
        if (result == PCRE2_ERROR_PARTIAL) {
            // Every start before the partial one fails: go on from it with the text after it.
            const qsizetype partial = documentPos(qsizetype(ovector[0]));
            if (partial >= limit)
                return false;
            if (partial == pos)
                size *= 2; // this window was too short for a match starting here
            pos = partial;
            // Forces a refill: windowAt() would otherwise accept the same window and get the same
            // partial match again.
            m_windowEnd = -1;
            continue;
        }
        if (result != PCRE2_ERROR_NOMATCH) {
            m_failure = regexErrorReason(result);
            return false;
        }
        if (windowReachesEnd())
            return false;
        // No match and no partial one: no match starts in this window, so the search goes on at
        // its end, with the size back to normal.
        pos = m_windowEnd;
        size = kWindow;
    }
    return false;
}

void RegexSearch::startAt(qsizetype from)
{
    m_cursor = from;
    m_afterEmpty = false;
}

bool RegexSearch::next(qsizetype limit)
{
    if (find(m_cursor, limit, m_afterEmpty)) {
        // An empty match leaves the cursor where it was; m_afterEmpty then keeps find() from
        // giving it again. x* on ab with limit 3 gives empty matches at 0, 1 and 2.
        m_cursor = m_matchEnd;
        m_afterEmpty = m_matchStart == m_matchEnd;
        return true;
    }
    // After a failure the cursor stays put. It also never moves back: a match from 8 to 12 found
    // with limit 10 leaves it at 12.
    if (m_failure.isEmpty() && limit > m_cursor) {
        m_cursor = limit; // nothing starts before it
        m_afterEmpty = false;
    }
    return false;
}

bool RegexSearch::matchesExactly(qsizetype start, qsizetype end)
{
    m_failure.clear();
    // Doubling comes to an end: once the window reaches the document's end, run() no longer asks
    // for partial matches.
    for (qsizetype size = qMax(kWindow, 2 * (end - start));; size *= 2) {
        m_windowEnd = -1;
        const qsizetype offset = windowAt(start, size);
        const int result = run(offset, PCRE2_ANCHORED);
        const PCRE2_SIZE *ovector = pcre2_get_ovector_pointer(m_engine->data);
        if (result == PCRE2_ERROR_PARTIAL)
            continue;
        if (result < 0)
            return false;
        m_matchStart = documentPos(qsizetype(ovector[0]));
        m_matchEnd = documentPos(qsizetype(ovector[1]));
        m_groups.assign(ovector, ovector + 2 * (size_t(m_pattern.groupCount()) + 1));
        // The end is that of the match the pattern prefers, with no search for a longer one: a|ab
        // over ab ends at 1, so 0 to 2 is false.
        return m_matchStart == start && m_matchEnd == end;
    }
}

QString RegexSearch::group(int number) const
{
    if (number < 0 || size_t(2 * number + 1) >= m_groups.size())
        return QString();
    const qsizetype from = m_groups[size_t(2 * number)];
    const qsizetype to = m_groups[size_t(2 * number + 1)];
    if (from < 0 || to <= from) // PCRE2_UNSET: the group took no part
        return QString();
    QString text;
    text.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        // Puts back the CR that fill() left out.
        if (m_window[size_t(i)] == u'\n')
            text += QLatin1Char('\r');
        text += QChar(m_window[size_t(i)]);
    }
    return text;
}

RegexBounds findInSections(const RegexPattern &pattern, qsizetype documentSize, const RegexRunReader &runs,
                           qsizetype from, qsizetype limit, bool notEmptyAtFrom, int sections)
{
    const qsizetype length = limit - from;
    // No more sections than windows of text, and one at the least (a stretch shorter than a window).
    sections = int(qMax<qsizetype>(1, qMin<qsizetype>(sections, length / kWindow)));
    std::vector<RegexBounds> found;
    // Sized before the threads start, so each section writes to a slot of its own and no lock is
    // needed.
    found.resize(size_t(sections));
    const auto search = [&](int section) {
        // One section's end is the next one's start, without gap or overlap: a length of 1000000
        // in 3 sections splits at 333333 and 666666. A match may run past its section's end, as
        // only its start is bounded.
        const qsizetype start = from + length * section / sections;
        const qsizetype end = from + length * (section + 1) / sections;
        // The pattern and the reader are shared, so `runs` has to bear calls from several threads
        // at once.
        RegexSearch each(pattern, documentSize, runs);
        if (each.find(start, end, notEmptyAtFrom && section == 0))
            found[size_t(section)] = {each.matchStart(), each.matchEnd(), QString()};
        else
            found[size_t(section)].failure = each.failure();
    };
    {
        std::vector<BackgroundWork> work;
        work.reserve(size_t(sections));
        for (int section = 1; section < sections; ++section) {
            work.emplace_back([&search, section] { search(section); });
            if (!work.back().started())
                search(section); // no thread to be had: here, then
        }
        // The first section runs on the calling thread, so one thread fewer than sections is
        // started.
        search(0);
        for (BackgroundWork &each : work) {
            // A section whose thread did not start has already run above and has nothing to join.
            if (each.started() && !each.join().done())
                return {-1, -1, QStringLiteral("out of memory")};
        }
    }
    // Taken in document order: a failure in an earlier section wins over a later match, since an
    // earlier match cannot be ruled out there.
    for (RegexBounds &each : found) {
        if (each.start >= 0 || !each.failure.isEmpty())
            return std::move(each);
    }
    return {};
}

