// Find and Replace with a regular expression: the Localizar window's text read as PCRE2 reads it,
// over the store's runs, a slice at a time as the plain find goes (FindCommands.cpp).

#include "mainwindow/FindCommands.h"

#include "core/RegexReplacement.h"
#include "core/RegexSearch.h"
#include "dialogs/Localizar.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "widgets/ClearPlacement.h"
#include "widgets/CommonDialogs.h"

#include <QLineEdit>
#include <QThread>

namespace {

// A regular expression reads this much of the document's starts between two looks at the event loop.
constexpr qsizetype kRegexSlice = 8 * 1024 * 1024;
constexpr qsizetype kFirstBackwardSlice = 64 * 1024;
// A forward search looks through that many slices at once, on as many threads, at most.
constexpr int kMostThreads = 8;

} // namespace

std::optional<RegexPattern> FindController::regexOrError()
{
    if (m_text.isEmpty())
        return std::nullopt;
    RegexPattern pattern(m_text, m_options);
    if (!pattern.isValid()) {
        TFmLocalizar *dialog = window();
        dialog->showError(pattern.errorText());
        if (!dialog->isVisible())
            dialog->showModeless();
        return std::nullopt;
    }
    return pattern;
}

std::optional<std::pair<RegexPattern, RegexReplacement>> FindController::replacementOrError()
{
    std::optional<RegexPattern> pattern = regexOrError();
    if (!pattern)
        return std::nullopt;
    RegexReplacement replacement(m_dialog->EditSubstituir->text(), *pattern);
    if (!replacement.errorText().isEmpty()) {
        m_dialog->showError(replacement.errorText());
        return std::nullopt;
    }
    return std::make_pair(std::move(*pattern), std::move(replacement));
}

bool FindController::findRegex(bool forward)
{
    const std::optional<RegexPattern> pattern = regexOrError();
    if (!pattern)
        return false;
    const editor::TextStore &store = m_memo.store();
    const qsizetype size = store.size();
    const RegexRunReader runs = regexRunsOf(store);
    RegexBounds found;
    bool finished = false;
    if (forward) {
        const qsizetype from = m_memo.selectionEnd();
        // An empty match where the caret stands is the one found last: the search moves on.
        const bool skipEmpty = !m_memo.hasSelection();
        const int threads = qBound(1, QThread::idealThreadCount(), kMostThreads);
        bool first = true;
        finished = walkForward(from, size + 1, from, kRegexSlice * threads, [&](qsizetype pos, qsizetype limit, qsizetype) {
            found = findInSections(*pattern, size, runs, pos, limit, skipEmpty && first, threads);
            first = false;
            return found.start >= 0 || !found.failure.isEmpty();
        });
    } else {
        // The last match that starts before the selection, then the last one from it to the end.
        RegexSearch search(*pattern, size, runs);
        const qsizetype before = m_memo.selectionStart();
        bool wrapped = false;
        qsizetype high = before;
        qsizetype floor = 0;
        // Each slice goes through all its matches for the last one: the first slices are short,
        // so that a match near the selection is found without going through many.
        qsizetype slice = kFirstBackwardSlice;
        finished = runInSlices([&](qsizetype &done) {
            const qsizetype low = qMax(floor, high - slice);
            slice = qMin(kRegexSlice, 2 * slice);
            search.startAt(low);
            while (search.next(high))
                found = {search.matchStart(), search.matchEnd(), QString()};
            found.failure = search.failure();
            if (found.start >= 0 || !found.failure.isEmpty())
                return true;
            high = low;
            if (low <= floor) {
                if (wrapped)
                    return true;
                wrapped = true; // on from the end
                floor = before;
                high = size + 1;
                slice = kFirstBackwardSlice;
            }
            done = wrapped ? before + size - high : before - high;
            return false;
        }, size);
    }
    if (!finished)
        return false;
    if (!found.failure.isEmpty()) {
        window()->showError(QStringLiteral("A busca parou: %1").arg(found.failure));
        return false;
    }
    if (found.start < 0) {
        notFound();
        return false;
    }
    m_memo.setSelection(found.start, found.end);
    m_memo.ensureCaretVisible();
    keepSelectionInView();
    return true;
}

void FindController::replaceRegex()
{
    const std::optional<std::pair<RegexPattern, RegexReplacement>> task = replacementOrError();
    if (!task)
        return;
    const auto &[pattern, replacement] = *task;
    const qsizetype start = m_memo.selectionStart();
    const qsizetype end = m_memo.selectionEnd();
    RegexSearch search(pattern, m_memo.store().size(), regexRunsOf(m_memo.store()));
    if (search.matchesExactly(start, end)) {
        const QString text = replacement.expanded(search);
        const MemoCommand command(&m_memo);
        m_memo.replaceRange(start, end, text);
    }
    find(true);
}

void FindController::replaceAllRegex()
{
    const std::optional<std::pair<RegexPattern, RegexReplacement>> task = replacementOrError();
    if (!task)
        return;
    const auto &[pattern, replacement] = *task;
    const editor::TextStore &store = m_memo.store();
    const qsizetype size = store.size();
    RegexSearch search(pattern, size, regexRunsOf(store));
    std::vector<editor::TextReplacement> replacements;
    const QString fixed = replacement.refersToGroups() ? QString() : replacement.expanded(search);
    qsizetype limit = 0;
    search.startAt(0);
    const bool finished = runInSlices([&](qsizetype &done) {
        limit = qMin(size + 1, limit + kRegexSlice);
        while (search.next(limit)) {
            replacements.push_back({search.matchStart(), search.matchEnd() - search.matchStart(),
                                    fixed.isNull() ? replacement.expanded(search) : fixed});
        }
        done = limit;
        return limit > size || !search.failure().isEmpty();
    }, size);
    if (!finished)
        return; // stopped: the document stays as it was
    if (!search.failure().isEmpty()) {
        m_dialog->showError(QStringLiteral("A busca parou: %1").arg(search.failure()));
        return;
    }
    if (replacements.empty()) {
        notFound();
        return;
    }
    const size_t count = replacements.size();
    m_memo.replaceEach(std::move(replacements));
    m_window.commonDialogs().showInformation(count == 1 ? QStringLiteral("1 ocorrência substituída.")
                                                        : QStringLiteral("%1 ocorrências substituídas.").arg(count));
}
