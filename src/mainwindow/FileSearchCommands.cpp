/*
 * Runs find and replace over a folder's files and brings the results into a window made on first
 * use. search() hands a matcher and a snapshot of the open document to a FolderSearch;
 * replaceAll() hands the found files to a background worker. One timer polls whichever is under
 * way through takeProgress(), which moves the bar and calls searchEnded() or replaceEnded().
 * Matcher and snapshot outlive the search because the replace works from them. The open document
 * is changed through the memo once the worker has ended.
 */
#include "mainwindow/FileSearchCommands.h"

#include "background/BackgroundWork.h"
#include "core/Counted.h"
#include "dialogs/LocalizarArquivos.h"
#include "dialogs/SearchResults.h"
#include "document/FileReplace.h"
#include "document/ParallelWork.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "widgets/CommonDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace {

// How often the rows found so far are taken into the window: the window stays free for keys in
// between, and a search of many files shows its rows in a few dozen batches a second.
constexpr int kTakeEveryMs = 40;
// In characters: a longer selection is not taken over as the pattern when the window opens.
constexpr qsizetype kLongestSelection = 1000;

QString countedOccurrences(qsizetype n)
{
    return counted(n, "ocorrência", "ocorrências");
}

} // namespace

// What one replace shares between its worker and the window's timer. The two atomics may be read
// while the worker runs; results is a plain vector, read after finished is set and the worker
// joined. work is declared last, so it is destroyed before the fields its thread refers to.
struct FileSearchController::Replacing
{
    std::vector<SearchedFile> files;
    QString replaceText;
    std::atomic<qsizetype> done{0};
    std::atomic<bool> finished{false};
    std::vector<FileReplaced> results;
    std::unique_ptr<BackgroundWork> work;
};

FileSearchController::FileSearchController(TFmHTML &window)
    : QObject(&window), m_window(window), m_memo(*window.Memo1)
{
    setObjectName(QStringLiteral("LocalizadorArquivos"));
    m_timer.setInterval(kTakeEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &FileSearchController::takeProgress);
}

FileSearchController::~FileSearchController()
{
    if (m_search)
        m_search->stop();
}

TFmLocalizarArquivos *FileSearchController::window()
{
    if (!m_dialog) {
        m_dialog = new TFmLocalizarArquivos(&m_window);
        // The folder is proposed once, when the window is made; later openings keep what the field
        // holds, even if another document has been opened since.
        const QString folder = m_window.DocumentFileName.isEmpty() ? QDir::homePath()
                                                                   : QFileInfo(m_window.DocumentFileName).absolutePath();
        m_dialog->EditPasta->setText(QDir::toNativeSeparators(folder));
        connect(m_dialog, &TFmLocalizarArquivos::searchRequested, this, &FileSearchController::search);
        connect(m_dialog, &TFmLocalizarArquivos::stopRequested, this, &FileSearchController::stop);
        connect(m_dialog, &TFmLocalizarArquivos::folderRequested, this, &FileSearchController::chooseFolder);
        connect(m_dialog, &TFmLocalizarArquivos::resultChosen, this, &FileSearchController::openResult);
        connect(m_dialog, &TFmLocalizarArquivos::replaceAllRequested, this, &FileSearchController::replaceAll);
        // Stays off until a search has ended with matches.
        m_dialog->BotSubstituirTodos->setEnabled(false);
    }
    return m_dialog;
}

void FileSearchController::openWindow()
{
    TFmLocalizarArquivos *dialog = window();
    const qsizetype start = m_memo.selectionStart();
    const qsizetype end = m_memo.selectionEnd();
    if (start != end && end - start <= kLongestSelection) {
        const QString selected = m_memo.text(start, end);
        // A selection that spans lines is left out, since the pattern field holds a single line;
        // the pattern of before then stays.
        if (!selected.contains(QLatin1Char('\r')))
            dialog->EditPadrao->setText(selected);
    }
    dialog->showModeless();
    dialog->EditPadrao->setFocus(Qt::ShortcutFocusReason);
    dialog->EditPadrao->selectAll();
}

void FileSearchController::chooseFolder()
{
    if (const std::optional<QString> folder = m_window.commonDialogs().folderName(m_dialog->EditPasta->text()))
        m_dialog->EditPasta->setText(QDir::toNativeSeparators(*folder));
}

void FileSearchController::search()
{
    if (isRunning())
        return;
    const QString text = m_dialog->EditPadrao->text();
    if (text.isEmpty())
        return;
    const QString folder = m_dialog->EditPasta->text();
    if (!QFileInfo(folder).isDir()) {
        m_window.commonDialogs().showError(QStringLiteral("Pasta não encontrada: ") + folder);
        return;
    }
    // Read once at the start, so switching the boxes during a search does not affect it.
    const FindOptions options{m_dialog->CheckMaiusculas->isChecked(), m_dialog->CheckPalavraInteira->isChecked()};
    if (m_dialog->CheckExpressaoRegular->isChecked()) {
        auto regex = std::make_shared<RegexTextMatcher>(text, options);
        if (!regex->isValid()) {
            // Nothing is searched; the rows of the search before go, as they answer another pattern.
            m_dialog->results->clear();
            m_dialog->BotSubstituirTodos->setEnabled(false);
            m_dialog->RotuloTotal->setText(regex->errorText());
            return;
        }
        // Kept in a member, as replaceAll() later builds its replacements with the matcher that
        // found the rows, whatever the pattern field says by then.
        m_matcher = std::move(regex);
    } else {
        m_matcher = std::make_shared<PlainTextMatcher>(text, options);
    }
    m_searchedDocument = m_memo.store(); // a snapshot the threads may read while the user types
    FolderSearch::Request request;
    request.folder = folder;
    request.filter = m_dialog->EditFiltro->text();
    request.subfolders = m_dialog->CheckSubpastas->isChecked();
    request.matcher = m_matcher;
    request.openDocumentPath = m_window.DocumentFileName;
    request.openDocument = m_searchedDocument;
    request.threads = searchThreads();
    m_dialog->results->clear();
    m_skipped = 0;
    m_dialog->BarraProgresso->setRange(0, 0); // busy until the folder is listed
    m_dialog->setRunning(true);
    m_search = std::make_unique<FolderSearch>(std::move(request));
    showTotals();
    m_timer.start();
}

void FileSearchController::stop()
{
    // This is a request: m_search stays until takeProgress() sees it finished, so rows found up to
    // then still reach the list and searchEnded() runs as usual.
    if (m_search)
        m_search->stop();
}

void FileSearchController::takeProgress()
{
    if (m_search) {
        const bool finished = m_search->finished(); // before the rows: none may come after the last take
        m_dialog->results->append(m_search->takeFound());
        const FolderSearch::Progress progress = m_search->progress();
        m_skipped = progress.skipped;
        // A negative total means the folder is not listed yet, and the bar stays in its busy
        // state.
        if (progress.total >= 0) {
            // The least maximum is 1 because a range of 0 to 0 would show the busy bar again: with
            // no files to search, the range becomes 0 to 1.
            m_dialog->BarraProgresso->setRange(0, int(qMax<qsizetype>(1, progress.total)));
            m_dialog->BarraProgresso->setValue(int(progress.done));
        }
        showTotals();
        if (finished)
            searchEnded();
    } else if (m_replace) {
        m_dialog->BarraProgresso->setValue(int(m_replace->done.load()));
        // The worker stores finished after it has assigned results, so seeing true here means the
        // results are complete.
        if (m_replace->finished.load())
            replaceEnded();
    } else {
        m_timer.stop();
    }
}

void FileSearchController::showTotals()
{
    const SearchResultsModel &results = *m_dialog->results;
    // With 3 matches in 1 file and 2 skipped files the label reads "3 ocorrências em 1 arquivo; 2
    // arquivos ignorados".
    QString total = QStringLiteral("%1 em %2").arg(countedOccurrences(results.matchCount()),
                                                   counted(qsizetype(results.files().size()), "arquivo", "arquivos"));
    if (m_skipped > 0)
        total += QStringLiteral("; ") + counted(m_skipped, "arquivo ignorado", "arquivos ignorados");
    m_dialog->RotuloTotal->setText(total);
}

void FileSearchController::searchEnded()
{
    m_timer.stop();
    m_search.reset();
    // Leaves the bar full however the search ended, also when it was stopped or never got a total.
    m_dialog->BarraProgresso->setRange(0, 1);
    m_dialog->BarraProgresso->setValue(1);
    m_dialog->setRunning(false);
    m_dialog->BotSubstituirTodos->setEnabled(m_dialog->results->matchCount() > 0);
    // Chooses the first row unless the user already went to one while the rows were arriving.
    if (m_dialog->results->matchCount() > 0 && !m_dialog->ListaResultados->currentIndex().isValid())
        m_dialog->ListaResultados->setCurrentIndex(m_dialog->results->index(0));
}

void FileSearchController::openResult(int row)
{
    const SearchedFile &file = m_dialog->results->fileOf(row);
    const TextMatch match = m_dialog->results->lineOf(row).match;
    const std::optional<FileIdentity> open = identityOf(m_window.DocumentFileName);
    // Files are compared by device and inode, not by path, so the open document is recognised
    // under another hard link too and is not loaded again over its changes.
    const bool isOpen = open && open->device == file.identity.device && open->inode == file.identity.inode;
    if (!isOpen) {
        // As Open: the changes of the document in the editor are offered to be saved first.
        const QString path = file.path;
        if (!m_window.agreeToReplaceDocument() || !m_window.openDocumentFile(path))
            return;
    }
    // The text may have become shorter since the search. With 100 characters left, a match at 95
    // of length 10 selects 95 to 100, and one at 120 gives an empty selection at 100.
    const qsizetype end = qMin(m_memo.length(), match.start + match.length);
    m_memo.setSelection(qMin(match.start, end), end);
    m_memo.ensureCaretVisible();
    // The keys typed next go to the document, over the match; the window stays open behind.
    m_window.activateWindow();
    m_window.raise();
    m_memo.setFocus(Qt::OtherFocusReason);
}

void FileSearchController::replaceAll()
{
    if (isRunning() || m_dialog->results->matchCount() == 0)
        return;
    // A replacement text the matcher cannot use is reported before the question, so nothing is
    // agreed to that could not be carried out.
    const QString wrongReplacement = m_matcher->replacementError(m_dialog->EditSubstituir->text());
    if (!wrongReplacement.isEmpty()) {
        m_dialog->RotuloTotal->setText(wrongReplacement);
        return;
    }
    const qsizetype matches = m_dialog->results->matchCount();
    const qsizetype files = qsizetype(m_dialog->results->files().size());
    const std::optional<bool> agreed = m_window.commonDialogs().ask(
        QStringLiteral("Substituir %1 em %2?").arg(countedOccurrences(matches), counted(files, "arquivo", "arquivos")));
    // The answer is optional: a box closed without one counts as a no.
    if (agreed != true)
        return;
    m_replace = std::make_unique<Replacing>();
    // The worker gets its own copy of the files, independent of the list in the window.
    m_replace->files = m_dialog->results->files();
    m_replace->replaceText = m_dialog->EditSubstituir->text();
    m_dialog->setRunning(true);
    m_dialog->BotParar->setEnabled(false); // a replace, once agreed to, runs to its end
    m_dialog->BarraProgresso->setRange(0, int(qMax<qsizetype>(1, files)));
    m_dialog->BarraProgresso->setValue(0);
    // The lambda refers to the heap object, which m_replace holds until replaceEnded() has joined
    // the worker; the matcher is captured as a shared pointer and stays alive with the lambda.
    Replacing &replace = *m_replace;
    const std::shared_ptr<const TextMatcher> matcher = m_matcher;
    const auto work = [&replace, matcher] {
        replace.results = replaceInFiles(replace.files, *matcher, replace.replaceText, searchThreads(), replace.done);
        replace.finished.store(true);
    };
    m_replace->work = std::make_unique<BackgroundWork>(work);
    // Without a thread the replace runs right here and holds up the window until it is done; the
    // timer then finds finished set and ends it the same way.
    if (!m_replace->work->started())
        work();
    m_timer.start();
}

bool FileSearchController::replaceInDocument(const SearchedFile &file, qsizetype &count)
{
    // The matches are places in the snapshot. If the text differs from it they could point at
    // anything, so nothing is replaced and the caller reports the document as changed.
    if (!m_memo.store().sameText(m_searchedDocument))
        return false;
    const std::vector<TextMatch> matches = matchesOf(file);
    // Every replacement is worked out from the snapshot before the first edit, so no edit can
    // influence a later one.
    std::vector<QString> replacements;
    for (const TextMatch &match : matches)
        replacements.push_back(m_matcher->replacementFor(m_searchedDocument, match, m_replace->replaceText));
    const MemoCommand command(&m_memo);
    // With three-letter matches at 2 and 10 and a five-letter replacement, starting at 2 would
    // move the second match to 12; starting at 10 leaves 2 where it was.
    for (size_t i = matches.size(); i-- > 0;) // from the last, so that the earlier places hold
        m_memo.replaceRange(matches[i].start, matches[i].start + matches[i].length, replacements[i]);
    count = qsizetype(matches.size());
    return true;
}

void FileSearchController::replaceEnded()
{
    m_timer.stop();
    // The thread has to be over before its results are read and before m_replace is destroyed
    // below.
    m_replace->work->join();
    qsizetype replaced = 0;
    qsizetype filesReplaced = 0;
    QStringList failures;
    for (size_t i = 0; i < m_replace->files.size(); ++i) {
        const SearchedFile &file = m_replace->files[i];
        // Results are paired with files by index, so replaceInFiles() has to give one entry for
        // each file, in the same order.
        FileReplaced result = m_replace->results[i];
        QString reason;
        // The open document is edited here, on the window's thread, and counts as replaced or not
        // by this edit; the worker's verdict for it is not looked at.
        if (file.isOpenDocument) {
            if (!replaceInDocument(file, result.count))
                reason = QStringLiteral("o documento mudou no editor desde a busca");
        } else if (result.verdict != ReplaceVerdict::Replaced) {
            reason = reasonText(result.verdict);
        }
        // An empty reason stands for success; a file with a reason adds nothing to either count.
        if (reason.isEmpty()) {
            replaced += result.count;
            ++filesReplaced;
        } else {
            failures << QStringLiteral("%1: %2").arg(file.relativePath, reason);
        }
    }
    // Released before the message box below, whose event loop lets the user work on: by then the
    // controller must hold no ended replace.
    m_replace.reset();
    // The rows hold places in texts that have now changed, so another replace needs a new search
    // first.
    m_dialog->results->clear();
    m_dialog->setRunning(false);
    m_dialog->BotSubstituirTodos->setEnabled(false);
    const QString done = QStringLiteral("%1 em %2.").arg(
        replaced == 1 ? QStringLiteral("1 ocorrência substituída") : QStringLiteral("%1 ocorrências substituídas").arg(replaced),
        counted(filesReplaced, "arquivo", "arquivos"));
    m_dialog->RotuloTotal->setText(done);
    if (failures.isEmpty())
        m_window.commonDialogs().showInformation(done);
    else
        m_window.commonDialogs().showWarning(done + QStringLiteral("\n\nNão substituídos:\n") + failures.join(QLatin1Char('\n')));
}

void installFileSearchKey(TFmHTML &window, FileSearchController &controller)
{
    auto *action = new QAction(QStringLiteral("Localizar em arquivos"), &window);
    action->setObjectName(QStringLiteral("AtalhoLocalizarArquivos"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    // Works from any window of the program, including the search window, not just the main one.
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, &controller, [&controller] { controller.openWindow(); });
    window.addAction(action);
}

void addFileSearchMenu(QMenu &menu, FileSearchController &controller)
{
    // Qt shows the part after the tab as the shortcut without registering it; the key itself
    // belongs to the action of installFileSearchKey().
    auto *item = new QAction(QStringLiteral("Localizar em &arquivos...\tCtrl+Shift+F"), &menu);
    item->setObjectName(QStringLiteral("MenuLocalizarArquivos"));
    QObject::connect(item, &QAction::triggered, &controller, [&controller] { controller.openWindow(); });
    // Right after "Localizar...", in the find group.
    QAction *before = nullptr;
    const QList<QAction *> actions = menu.actions();
    // Stops one short of the end, as the item after the match is wanted. If "MenuLocalizar" is
    // last or absent, before stays null and insertAction() appends the item.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String("MenuLocalizar"))
            before = actions[i + 1];
    }
    menu.insertAction(before, item);
}
