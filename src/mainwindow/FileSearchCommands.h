#pragma once
// Find and replace in files: the Localizar em arquivos window, the search it runs off the window's
// thread, opening a row's file as Open does, and Replace All over the rows found.

#include "document/FileSearch.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

class BackgroundWork;
class QMenu;
class TFmHTML;
class TFmLocalizarArquivos;
class TMemo;

class FileSearchController : public QObject
{
    Q_OBJECT

public:
    explicit FileSearchController(TFmHTML &window);
    ~FileSearchController() override;

    // Opens the window, its field filled with the selection when that is on one line.
    void openWindow();
    // The window, made the first time it is asked for.
    [[nodiscard]] TFmLocalizarArquivos *window();
    [[nodiscard]] bool isRunning() const { return m_search || m_replace; }

private:
    void search();
    void stop();
    void chooseFolder();
    void openResult(int row);
    void replaceAll();
    // Takes what the running work has done so far into the window; ends it once it is done.
    void takeProgress();
    void searchEnded();
    void replaceEnded();
    void showTotals();
    // Replaces the rows of the document open in the editor there, as one undo step; false when
    // the document is no longer the text that was searched.
    bool replaceInDocument(const SearchedFile &file, qsizetype &count);

    TFmHTML &m_window;
    TMemo &m_memo;
    TFmLocalizarArquivos *m_dialog = nullptr;
    QTimer m_timer; // takes the rows found while the work runs
    std::unique_ptr<FolderSearch> m_search;
    std::shared_ptr<const TextMatcher> m_matcher; // of the rows shown
    editor::TextStore m_searchedDocument;         // the document's text as it was searched
    qsizetype m_skipped = 0;

    struct Replacing;
    std::unique_ptr<Replacing> m_replace;
};

// Gives the main window Ctrl+Shift+F, which opens the Localizar em arquivos window.
void installFileSearchKey(TFmHTML &window, FileSearchController &controller);
// Adds "Localizar em &arquivos..." to the editing area's context menu, after "Localizar...".
void addFileSearchMenu(QMenu &menu, FileSearchController &controller);
