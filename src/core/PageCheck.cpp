#include "core/PageCheck.h"

#include "core/Counted.h"

#include <tidy.h>
#include <tidybuffio.h>

#include <QStringList>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>

namespace PageCheck {

namespace {

// Tidy reads the page a byte at a time through these; a stop request ends the page where it is.
struct Source
{
    const QByteArray &page;
    Progress *progress;
    qsizetype pos = 0;
    bool stopped = false;
};

constexpr qsizetype kProgressStep = 64 * 1024;

int TIDY_CALL getByte(void *data)
{
    auto *source = static_cast<Source *>(data);
    if (source->pos >= source->page.size() || source->stopped)
        return int(EndOfStream);
    if (source->progress && source->pos % kProgressStep == 0) {
        source->progress->read.store(source->pos, std::memory_order_relaxed);
        if (source->progress->stop.load(std::memory_order_relaxed)) {
            source->stopped = true;
            return int(EndOfStream);
        }
    }
    return static_cast<unsigned char>(source->page[source->pos++]);
}

void TIDY_CALL ungetByte(void *data, byte)
{
    auto *source = static_cast<Source *>(data);
    if (source->pos > 0)
        --source->pos;
}

Bool TIDY_CALL atEnd(void *data)
{
    const auto *source = static_cast<const Source *>(data);
    return source->pos >= source->page.size() || source->stopped ? yes : no;
}

Bool TIDY_CALL takeMessage(TidyMessage message)
{
    auto *problems = static_cast<std::vector<Problem> *>(tidyGetAppData(tidyGetMessageDoc(message)));
    Problem::Kind kind;
    switch (tidyGetMessageLevel(message)) {
    case TidyWarning: kind = Problem::Kind::Warning; break;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal: kind = Problem::Kind::Error; break;
    default: return no; // notes, summaries and advice are no problem of the page
    }
    problems->push_back({qMax(0, tidyGetMessageLine(message)), qMax(0, tidyGetMessageColumn(message)), kind,
                         QString::fromUtf8(tidyGetMessage(message)).trimmed()});
    return no; // kept here, never printed
}

// Tidy's language is one setting for the whole library; it is set once, before any document is
// made, so that a document made on any thread reports in Portuguese.
void usePortuguese()
{
    static std::once_flag once;
    std::call_once(once, [] { tidySetLanguage("pt_br"); });
}

struct DocumentRelease
{
    void operator()(TidyDoc doc) const { tidyRelease(doc); }
};

} // namespace

Result check(const QByteArray &page, Progress *progress)
{
    usePortuguese();
    Result result;
    const std::unique_ptr<std::remove_pointer_t<TidyDoc>, DocumentRelease> doc(tidyCreate());
    if (!doc) {
        result.failed = true;
        return result;
    }
    TidyDoc tdoc = doc.get();
    tidySetAppData(tdoc, &result.problems);
    tidySetMessageCallback(tdoc, takeMessage);
    // What is not taken by the callback goes here rather than to the program's stderr.
    TidyBuffer spill;
    tidyBufInit(&spill);
    tidySetErrorBuffer(tdoc, &spill);
    tidyOptSetBool(tdoc, TidyQuiet, yes);
    tidyOptSetBool(tdoc, TidyShowMarkup, no);
    tidyOptSetBool(tdoc, TidyShowInfo, no);
    tidyOptSetInt(tdoc, TidyShowErrors, INT_MAX);
    tidyOptSetInt(tdoc, TidyTabSize, 1);
    tidySetInCharEncoding(tdoc, "utf8");

    Source source{page, progress};
    TidyInputSource input;
    tidyInitSource(&input, &source, getByte, ungetByte, atEnd);
    int status = tidyParseSource(tdoc, &input);
    if (source.stopped) {
        tidyBufFree(&spill);
        result.problems.clear();
        result.stopped = true;
        return result;
    }
    if (progress)
        progress->read.store(page.size(), std::memory_order_relaxed);
    // As the tidy program does after parsing: the repairs and the document's diagnostics report too.
    if (status >= 0)
        status = tidyCleanAndRepair(tdoc);
    if (status >= 0)
        status = tidyRunDiagnostics(tdoc);
    tidyBufFree(&spill);
    if (status < 0)
        result.failed = true;
    std::stable_sort(result.problems.begin(), result.problems.end(), [](const Problem &a, const Problem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return result;
}

QString countText(const std::vector<Problem> &problems)
{
    const auto errors = std::count_if(problems.begin(), problems.end(),
                                      [](const Problem &problem) { return problem.kind == Problem::Kind::Error; });
    const auto warnings = qsizetype(problems.size()) - errors;
    if (errors == 0 && warnings == 0)
        return QStringLiteral("Nenhum problema encontrado.");
    QStringList parts;
    if (errors > 0)
        parts << counted(errors, "erro", "erros");
    if (warnings > 0)
        parts << counted(warnings, "aviso", "avisos");
    return parts.join(QStringLiteral(", "));
}

QString kindName(Problem::Kind kind)
{
    return kind == Problem::Kind::Error ? QStringLiteral("Erro") : QStringLiteral("Aviso");
}

} // namespace PageCheck
