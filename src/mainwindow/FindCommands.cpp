/*
 * Finds and replaces text in the memo, reading the document a slice at a time and running the
 * event loop between slices, so that a long search can draw its progress and be stopped. The
 * window's buttons copy its fields into m_text, m_options and m_regex; F3 and Shift+F3 search with
 * those copies without reading the fields again. As events run inside a search, m_busy turns away
 * a second one started meanwhile, and input is held because the positions kept from slice to slice
 * count on an unchanged document.
 */
#include "mainwindow/FindCommands.h"

#include <optional>

#include "widgets/ClearPlacement.h"
#include "widgets/CommonDialogs.h"
#include "mainwindow/HtmlColouring.h"
#include "dialogs/Localizar.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>

namespace {

// A search reads this much of the document between two looks at the event loop.
constexpr qsizetype kSlice = 32 * 1024 * 1024;
// Work that has run this long shows its progress.
constexpr int kProgressAfterMs = 500;
// A selection longer than this is no text to look for.
constexpr qsizetype kLongestSelection = 1000;

// While a search runs, the user's input waits, except Esc, which stops it.
class InputHold : public QObject
{
public:
    explicit InputHold(bool &cancelled) : m_cancelled(cancelled) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    // Returning true drops the event for good; a key pressed meanwhile is not replayed afterwards.
    // Paints and timers take the default branch, so the progress bar still gets drawn.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                m_cancelled = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

private:
    // Refers to the controller's m_cancelled, which runInSlices reads after each turn of the event
    // loop.
    bool &m_cancelled;
};

} // namespace

// Memo1 must exist by now, as the reference to it is bound here for the controller's whole life.
FindController::FindController(TFmHTML &window) : QObject(&window), m_window(window), m_memo(*window.Memo1)
{
    setObjectName(QStringLiteral("Localizador"));
}

TFmLocalizar *FindController::window()
{
    if (!m_dialog) {
        m_dialog = new TFmLocalizar(&m_window);
        connect(m_dialog, &TFmLocalizar::findNextRequested, this, [this] { findFromWindow(true); });
        connect(m_dialog, &TFmLocalizar::replaceRequested, this, &FindController::replaceFromWindow);
        connect(m_dialog, &TFmLocalizar::replaceAllRequested, this, &FindController::replaceAllFromWindow);
    }
    return m_dialog;
}

void FindController::openWindow()
{
    TFmLocalizar *dialog = window();
    const qsizetype start = m_memo.selectionStart();
    const qsizetype end = m_memo.selectionEnd();
    // The length is checked before the text is copied, so a huge selection costs nothing. A
    // selection that is too long or holds a line break leaves the field as it was.
    if (start != end && end - start <= kLongestSelection) {
        const QString selected = m_memo.text(start, end);
        // With the box on, the field finds the text selected and no more.
        if (!selected.contains(QLatin1Char('\r')))
            dialog->EditLocalizar->setText(dialog->CheckExpressaoRegular->isChecked() ? escapedForRegex(selected) : selected);
    }
    dialog->showModeless();
    keepSelectionInView();
    dialog->EditLocalizar->setFocus(Qt::ShortcutFocusReason);
    dialog->EditLocalizar->selectAll();
}

// Works in global coordinates, since the window's frame is given in them. Does nothing while the
// window is hidden or nothing is selected, so it can be called after any search.
void FindController::keepSelectionInView()
{
    if (!m_dialog || !m_dialog->isVisible() || !m_memo.hasSelection())
        return;
    // From the first character's place to the last one's; either may be off the screen.
    const QRect first = m_memo.cursorRectAt(m_memo.selectionStart());
    const QRect last = m_memo.cursorRectAt(m_memo.selectionEnd());
    // With one end off the screen, the other end's place stands for the whole selection; with both
    // off there is nothing to keep clear of.
    QRect selection = first.isNull() ? last : last.isNull() ? first : first.united(last);
    if (selection.isNull())
        return;
    selection.moveTopLeft(m_memo.viewport()->mapToGlobal(selection.topLeft()));
    // No screen is found when the middle of the selection lies outside them all; the window's own
    // screen then sets the bounds.
    const QScreen *screen = QGuiApplication::screenAt(selection.center());
    if (!screen)
        screen = m_dialog->screen();
    const QRect frame = m_dialog->frameGeometry();
    const QPoint placed = placedClearOf(frame, selection, screen->availableGeometry());
    if (placed != frame.topLeft())
        m_dialog->move(placed);
}

// Reads m_dialog unchecked, so the window must have been made first. Also clears the error left by
// an earlier pattern.
void FindController::takeFromWindow()
{
    m_text = m_dialog->EditLocalizar->text();
    m_options = {m_dialog->CheckMaiusculas->isChecked(), m_dialog->CheckPalavraInteira->isChecked()};
    m_regex = m_dialog->CheckExpressaoRegular->isChecked();
    m_dialog->showError(QString());
}

void FindController::findFromWindow(bool forward)
{
    if (m_busy)
        return;
    takeFromWindow();
    find(forward);
}

// Goes by the last text taken, so what was typed in the window since then counts only once one of
// its buttons is used.
void FindController::findAgain(bool forward)
{
    if (m_busy)
        return;
    if (m_text.isEmpty())
        openWindow();
    else
        find(forward);
}

void FindController::notFound()
{
    m_window.commonDialogs().showInformation(QStringLiteral("Texto não encontrado: \"%1\"").arg(m_text));
}

// The first step runs before any event is handled, so a search that ends within one slice never
// turns the event loop. True means the work ran to its end, not that something was found; false
// means Esc stopped it.
bool FindController::runInSlices(const std::function<bool(qsizetype &done)> &step, qsizetype total)
{
    m_busy = true;
    m_cancelled = false;
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    {
        // The inner block lifts the hold on input before the bar is hidden and m_busy is cleared.
        const InputHold hold(m_cancelled);
        qsizetype done = 0;
        while (!(finished = step(done))) {
            if (clock.elapsed() > kProgressAfterMs) {
                TFmLocalizar *dialog = window();
                if (!dialog->isVisible())
                    dialog->showModeless();
                dialog->BarraProgresso->show();
                // The bar is set in thousandths: 64 MB done of 256 MB gives 250. The inner qMax
                // keeps an empty document from dividing by zero.
                dialog->BarraProgresso->setValue(int(qMin<qsizetype>(1000, done * 1000 / qMax<qsizetype>(1, total))));
            }
            QCoreApplication::processEvents();
            if (m_cancelled)
                break;
        }
    }
    if (m_dialog)
        m_dialog->BarraProgresso->hide();
    m_busy = false;
    return finished;
}

// Also returns true when both stretches end without a find, so the caller must look at its own
// result. `search` gets the stretch's end besides the slice's, to read past the slice for a match
// that begins inside it.
bool FindController::walkForward(qsizetype from, qsizetype end, qsizetype wrappedEnd, qsizetype slice,
                                 const std::function<bool(qsizetype pos, qsizetype sliceEnd, qsizetype end)> &search)
{
    const qsizetype size = m_memo.store().size();
    bool wrapped = false;
    qsizetype pos = from;
    return runInSlices([&](qsizetype &done) {
        const qsizetype sliceEnd = qMin(end, pos + slice);
        if (search(pos, sliceEnd, end))
            return true;
        pos = sliceEnd;
        if (pos >= end) {
            if (wrapped)
                return true;
            wrapped = true; // on from the start
            pos = 0;
            end = wrappedEnd;
        }
        // Counts across the wrap: with size 100 and from 60, the first stretch ends at 40 and the
        // second goes on from there to 100.
        done = wrapped ? size - from + pos : pos - from;
        return false;
    }, size);
}

bool FindController::find(bool forward)
{
    if (m_regex)
        return findRegex(forward);
    const FindPattern pattern(m_text, m_options);
    if (pattern.isEmpty())
        return false;
    const editor::TextStore &store = m_memo.store();
    const qsizetype size = store.size();
    const qsizetype m = pattern.length();
    qsizetype hit = -1;
    bool finished = false;
    if (forward) {
        const qsizetype from = m_memo.selectionEnd();
        // After the wrap, reading m - 1 characters past `from` takes in every match that starts
        // before it. That includes the selected match itself, so a sole occurrence is found again
        // rather than reported missing.
        finished = walkForward(from, size, qMin(size, from + m - 1), kSlice, [&](qsizetype pos, qsizetype sliceEnd, qsizetype end) {
            // A match may start in this slice and end in the next: with m = 3 and a slice ending
            // at 100, reading to 102 finds one at 99 and leaves one at 100 to the next slice.
            hit = findForward(store, pattern, pos, qMin(end, sliceEnd + m - 1));
            return hit >= 0;
        });
    } else {
        const qsizetype before = m_memo.selectionStart();
        bool wrapped = false;
        // Lets in matches that start before the selection, even those that run into it, but not
        // one starting where it starts.
        qsizetype high = qMin(size, before + m - 1);
        qsizetype floor = 0;
        finished = runInSlices([&](qsizetype &done) {
            const qsizetype low = qMax(floor, high - kSlice);
            hit = findBackward(store, pattern, low, high);
            if (hit >= 0)
                return true;
            // Keeps m - 1 characters of overlap with the slice just read, so a match across the
            // border is not lost: with low = 100 and m = 3, the next slice ends at 102 and can
            // hold a match at 99.
            high = low + m - 1;
            if (low <= floor) {
                if (wrapped)
                    return true;
                wrapped = true; // on from the end
                floor = qMax<qsizetype>(0, before);
                high = size;
            }
            done = wrapped ? before + size - high : before - high;
            return false;
        }, size);
    }
    // Stopped with Esc: the selection stays where it was and no message is shown.
    if (!finished)
        return false;
    if (hit < 0) {
        notFound();
        return false;
    }
    m_memo.setSelection(hit, hit + m);
    m_memo.ensureCaretVisible();
    keepSelectionInView();
    return true;
}

std::optional<FindPattern> FindController::patternFromWindow()
{
    if (m_busy)
        return std::nullopt;
    takeFromWindow();
    FindPattern pattern(m_text, m_options);
    if (pattern.isEmpty())
        return std::nullopt;
    return pattern;
}

void FindController::replaceFromWindow()
{
    // While a search is busy the fields must not be taken; the call then falls through to
    // patternFromWindow, which returns nothing.
    if (!m_busy && m_dialog->CheckExpressaoRegular->isChecked()) {
        takeFromWindow();
        replaceRegex();
        return;
    }
    const std::optional<FindPattern> found = patternFromWindow();
    if (!found)
        return;
    const FindPattern &pattern = *found;
    const qsizetype start = m_memo.selectionStart();
    const qsizetype end = m_memo.selectionEnd();
    // Only a selection that is itself a match is replaced. The first press therefore may just
    // select a match, and the next one replaces it and moves on.
    if (end - start == pattern.length() && pattern.matchesAt(m_memo.store(), start)) {
        const MemoCommand command(&m_memo);
        m_memo.replaceRange(start, end, m_dialog->EditSubstituir->text());
    }
    find(true);
}

// Gathers every start over the whole document, wherever the caret is, and changes the text only
// after the scan has ended.
void FindController::replaceAllFromWindow()
{
    if (!m_busy && m_dialog->CheckExpressaoRegular->isChecked()) {
        takeFromWindow();
        replaceAllRegex();
        return;
    }
    const std::optional<FindPattern> found = patternFromWindow();
    if (!found)
        return;
    const FindPattern &pattern = *found;
    const editor::TextStore &store = m_memo.store();
    const qsizetype size = store.size();
    const qsizetype m = pattern.length();
    std::vector<qsizetype> starts;
    qsizetype pos = 0;
    const bool finished = runInSlices([&](qsizetype &done) {
        const qsizetype sliceEnd = qMin(size, pos + kSlice);
        const qsizetype reach = qMin(size, sliceEnd + m - 1);
        for (qsizetype hit = findForward(store, pattern, pos, reach); hit >= 0 && hit < sliceEnd;
             hit = findForward(store, pattern, pos, reach)) {
            starts.push_back(hit);
            // Going on after the match keeps the matches from overlapping: "aa" in "aaaa" gives 0
            // and 2, not 1.
            pos = hit + m;
        }
        // A match may run past the slice: with m = 5, a hit at 98 and a slice ending at 100, the
        // next slice starts at 103, not inside that match.
        pos = qMax(pos, sliceEnd);
        done = pos;
        return pos >= size;
    }, size);
    if (!finished)
        return; // stopped: the document stays as it was
    if (starts.empty()) {
        notFound();
        return;
    }
    m_memo.replaceEach(starts, m, m_dialog->EditSubstituir->text());
    m_window.commonDialogs().showInformation(starts.size() == 1
                                                 ? QStringLiteral("1 ocorrência substituída.")
                                                 : QStringLiteral("%1 ocorrências substituídas.").arg(starts.size()));
}

void installFindKeys(TFmHTML &window, FindController &controller)
{
    const auto addKey = [&](const char *name, const QString &caption, const QKeySequence &key, auto slot) {
        auto *action = new QAction(caption, &window);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::ApplicationShortcut);
        QObject::connect(action, &QAction::triggered, &controller, slot);
        // Being the window's child is not enough: a QAction's shortcut works only once the action
        // is added to a widget.
        window.addAction(action);
    };
    addKey("AtalhoLocalizar", QStringLiteral("Localizar"), QKeySequence(Qt::CTRL | Qt::Key_F),
           [&controller] { controller.openWindow(); });
    addKey("AtalhoLocalizarProxima", QStringLiteral("Localizar próxima"), QKeySequence(Qt::Key_F3),
           [&controller] { controller.findAgain(true); });
    addKey("AtalhoLocalizarAnterior", QStringLiteral("Localizar anterior"), QKeySequence(Qt::SHIFT | Qt::Key_F3),
           [&controller] { controller.findAgain(false); });
}

void addFindAndColourMenu(QMenu &menu, FindController &controller, HtmlColouring &colouring)
{
    menu.addSeparator();
    // The text after the tab is only shown beside the item. The key belongs to the action
    // AtalhoLocalizar; a second action with the same shortcut would make it ambiguous.
    QAction *find = menu.addAction(QStringLiteral("Locali&zar...\tCtrl+F"), &controller,
                                   [&controller] { controller.openWindow(); });
    find->setObjectName(QStringLiteral("MenuLocalizar"));
    QAction *colour = menu.addAction(QStringLiteral("Realce de sinta&xe"));
    // GoToLine::addMenu looks this item up by name to place its own before it.
    colour->setObjectName(QStringLiteral("MenuRealceSintaxe"));
    colour->setCheckable(true);
    // Set before the connection is made, so that building the menu does not call setEnabled.
    colour->setChecked(colouring.isEnabled());
    QObject::connect(colour, &QAction::toggled, &colouring, &HtmlColouring::setEnabled);
}
