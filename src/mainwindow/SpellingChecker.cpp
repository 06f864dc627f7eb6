#include "mainwindow/SpellingChecker.h"

#include "background/BackgroundWork.h"
#include "core/WordReplacement.h"
#include "mainwindow/Memo.h"

#include <QColor>
#include <QTimerEvent>
#include <atomic>

namespace {

// The screen is checked this long after the last key, edit or move of the view, so that the check
// never stands between the user and what the user does.
constexpr int kQuietMs = 500;
// While a dictionary is being read, or lexing goes on towards the screen, the next step comes this
// soon.
constexpr int kStepMs = 20;
// The lexer's state at the screen's top is found by lexing from the start, at most this much in
// one step of idle time.
constexpr qsizetype kLexStep = 1024 * 1024;
// Words are read from this far above the screen, so that an element that sets a language above
// it is known; on a short page, from its start.
constexpr qsizetype kLead = 16 * 1024;
constexpr qsizetype kWholeLead = 256 * 1024;
// Longer runs of letters are no words (Hunspell takes a hundred bytes at most).
constexpr qsizetype kLongestWord = 60;

} // namespace

// A dictionary being read on a thread of its own.
struct SpellingChecker::Load
{
    QString path;
    std::unique_ptr<SpellingDictionary> dictionary;
    std::atomic<bool> ended{false};
    std::unique_ptr<BackgroundWork> work;
};

SpellingChecker::SpellingChecker(TMemo &memo, std::unique_ptr<Spelling> spelling)
    : QObject(&memo), m_memo(memo), m_spelling(std::move(spelling)),
      m_mainDictionary(m_spelling->mainDictionary()), m_states(memo.store())
{
    setObjectName(QStringLiteral("Ortografia"));
    connect(&memo, &editor::TextArea::contentsChange, this, &SpellingChecker::contentsChange);
    connect(&memo, &editor::TextArea::viewMoved, this, [this] { schedule(kQuietMs); });
}

SpellingChecker::~SpellingChecker()
{
    if (m_load && m_load->work)
        m_load->work->join();
}

void SpellingChecker::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        // The states would go stale with the first edit; read again when it is on again.
        m_timer.stop();
        m_states.clear();
        m_misspelt.clear();
        showUnderlines();
        return;
    }
    if (!hasDictionary())
        return;
    if (!m_spelling->dictionary(m_mainDictionary) && !m_toLoad.contains(m_mainDictionary))
        m_toLoad.prepend(m_mainDictionary);
    // Turned on at start, the dictionary is read once the window has settled, not during start-up.
    schedule(kQuietMs);
}

void SpellingChecker::schedule(int delayMs)
{
    if (m_enabled && hasDictionary())
        m_timer.start(delayMs, this);
}

void SpellingChecker::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId())
        return QObject::timerEvent(event);
    m_timer.stop();
    work();
}

void SpellingChecker::work()
{
    if (m_load) {
        if (!loadEnded()) {
            m_timer.start(kStepMs, this);
            return;
        }
    }
    loadNext();
    if (!m_spelling->dictionary(m_mainDictionary)) {
        if (m_load)
            m_timer.start(kStepMs, this);
        return;
    }
    const qsizetype top = m_memo.visibleRange().first;
    const qsizetype lead = top <= kWholeLead ? 0 : top - kLead;
    const qsizetype known = m_states.knownBefore(lead);
    if (lead - known > kLexStep) {
        m_states.stateAt(known + kLexStep);
        m_timer.start(0, this);
        return;
    }
    check();
    if (m_load)
        m_timer.start(kStepMs, this); // a language met on screen is being read: check again after
}

void SpellingChecker::loadNext()
{
    if (m_load || m_toLoad.isEmpty())
        return;
    m_load = std::make_unique<Load>();
    m_load->path = m_toLoad.takeFirst();
    Load *load = m_load.get();
    m_load->work = std::make_unique<BackgroundWork>([load] {
        load->dictionary = std::make_unique<SpellingDictionary>(load->path);
        load->ended = true;
    });
    if (!m_load->work->started())
        m_load.reset(); // no thread to be had: that language stays unchecked
}

bool SpellingChecker::loadEnded()
{
    if (!m_load->ended)
        return false;
    const WorkOutcome outcome = m_load->work->join();
    if (outcome.done())
        m_spelling->install(m_load->path, std::move(m_load->dictionary));
    m_load.reset();
    return true;
}

void SpellingChecker::check()
{
    const auto [top, bottom] = m_memo.visibleRange();
    const qsizetype lead = top <= kWholeLead ? 0 : top - kLead;
    std::vector<HtmlRole> roles(size_t(bottom - lead));
    m_states.roles(lead, bottom, roles.data());
    const QString text = m_memo.text(lead, bottom);
    std::vector<ReadableWord> misspelt;
    for (ReadableWord &word : ReadableWords::find(text, roles.data(), lead, top)) {
        auto path = m_pathOfLanguage.constFind(word.language);
        if (path == m_pathOfLanguage.constEnd())
            path = m_pathOfLanguage.insert(word.language, m_spelling->dictionaryFor(word.language));
        if (path->isEmpty() || word.text.size() > kLongestWord || m_spelling->isAccepted(word.text))
            continue;
        SpellingDictionary *dictionary = m_spelling->dictionary(*path);
        if (!dictionary) {
            if (!m_toLoad.contains(*path) && !(m_load && m_load->path == *path))
                m_toLoad << *path;
            continue;
        }
        if (!dictionary->isCorrect(word.text))
            misspelt.push_back(std::move(word));
    }
    m_misspelt = std::move(misspelt);
    showUnderlines();
    loadNext();
    emit checked();
}

void SpellingChecker::showUnderlines()
{
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (const ReadableWord &word : m_misspelt) {
        for (const auto &piece : word.pieces())
            ranges.push_back(piece);
    }
    std::sort(ranges.begin(), ranges.end());
    m_memo.setUnderlines(std::move(ranges), QColor(Qt::red));
}

void SpellingChecker::contentsChange(qsizetype position, qsizetype removed, qsizetype added)
{
    if (!m_enabled)
        return;
    m_states.contentsChanged(position, removed, added);
    // The words the edit did not touch stay where they moved to, as their underlines do.
    const qsizetype end = position + removed;
    const qsizetype delta = added - removed;
    std::vector<ReadableWord> kept;
    for (ReadableWord &word : m_misspelt) {
        if (word.end() <= position) {
            kept.push_back(std::move(word));
        } else if (word.start() >= end) {
            for (ReadableWord::Letter &letter : word.letters) {
                letter.start += delta;
                letter.end += delta;
            }
            kept.push_back(std::move(word));
        }
    }
    m_misspelt = std::move(kept);
    schedule(kQuietMs);
}

const ReadableWord *SpellingChecker::misspeltAt(qsizetype pos) const
{
    for (const ReadableWord &word : m_misspelt) {
        for (const auto &[start, end] : word.pieces()) {
            if (start <= pos && pos <= end)
                return &word;
        }
    }
    return nullptr;
}

QStringList SpellingChecker::suggestions(const ReadableWord &word, int most)
{
    SpellingDictionary *dictionary = m_spelling->dictionary(m_pathOfLanguage.value(word.language));
    return dictionary ? dictionary->suggestions(word.text, most) : QStringList();
}

void SpellingChecker::replace(const ReadableWord &word, const QString &replacement)
{
    // `word` may be one of the list the first edit changes: what is needed of it is taken first.
    const std::vector<SourceEdit> edits = WordReplacement::edits(word, replacement);
    if (edits.empty())
        return;
    qsizetype end = word.end();
    const MemoCommand command(&m_memo);
    for (const SourceEdit &edit : edits) {
        // As the gate lets it in (a Windows-1252 page writes what it cannot hold as references).
        const QString admitted = m_memo.admitted(edit.text);
        end += admitted.size() - (edit.end - edit.start);
        m_memo.replaceRange(edit.start, edit.end, admitted);
    }
    m_memo.setSelection(end, end);
}

void SpellingChecker::ignore(const QString &word)
{
    m_spelling->ignore(word);
    schedule(0);
}

void SpellingChecker::addToDictionary(const QString &word)
{
    m_spelling->addToPersonalList(word);
    schedule(0);
}
