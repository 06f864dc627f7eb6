/*
 * Gives one text area its two kinds of help with tags. Each edit is reported to the states that
 * the tag search reads, and each edit or selection change restarts a zero timer, whose timeout
 * looks up the pair at the caret and draws or clears the highlight. Completion does not go through
 * that timer: the area calls back for it, and only while closing is turned on.
 */
#include "mainwindow/TagAssistance.h"

#include "editor/TextArea.h"

#include <QPalette>
#include <algorithm>

// m_search is given m_states, so m_states has to stay declared before it in the class: members are
// built in the order of declaration, not of this list.
TagAssistance::TagAssistance(editor::TextArea &area)
    : QObject(&area), m_area(area), m_states(area.store()), m_search(area.store(), m_states)
{
    setObjectName(QStringLiteral("AjudaTags"));
    connect(&area, &editor::TextArea::contentsChange, this, &TagAssistance::contentsChange);
    // Once per pass of the event loop, however many moves a command or a held key makes.
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &TagAssistance::showMatch);
    connect(&area, &editor::TextArea::selectionChanged, &m_pending, qOverload<>(&QTimer::start));
    connect(&area, &editor::TextArea::textChanged, &m_pending, qOverload<>(&QTimer::start));
}

void TagAssistance::setClosesTags(bool closes)
{
    if (closes == m_closesTags)
        return;
    m_closesTags = closes;
    if (closes)
        m_area.setTypingCompletion([this](qsizetype caret) { return completionAt(caret); });
    else
        m_area.setTypingCompletion({});
}

QString TagAssistance::completionAt(qsizetype caret)
{
    const editor::TextStore &store = m_area.store();
    // For "<b>x</" the caret is 6: characters 5 and 4 are "/" and "<", and the search runs at 4,
    // before the unfinished tag. A found "b" gives "b>". The test for 2 comes first so that no
    // character before the start is read.
    if (caret < 2 || store.charAt(caret - 1) != QLatin1Char('/') || store.charAt(caret - 2) != QLatin1Char('<'))
        return {};
    const QString name = m_search.innermostOpenAt(caret - 2);
    return name.isEmpty() ? QString() : name + QLatin1Char('>');
}

void TagAssistance::showMatch()
{
    const qsizetype caret = m_area.caret();
    // Both have to match, since an edit can change the tags around a caret that has not moved.
    if (caret == m_matchedCaret && m_changes == m_matchedChanges)
        return;
    m_matchedCaret = caret;
    m_matchedChanges = m_changes;
    const auto match = m_area.hasSelection() ? std::nullopt : m_search.matchAt(caret);
    if (!match) {
        m_area.setHighlights({});
        return;
    }
    // The selection's colour, faint, so that the text's own colours stay readable on it.
    const QPalette &palette = m_area.palette();
    QColor background = palette.color(QPalette::Highlight);
    const QColor base = palette.color(QPalette::Base);
    background = QColor::fromRgbF(base.redF() * 0.7f + background.redF() * 0.3f,
                                  base.greenF() * 0.7f + background.greenF() * 0.3f,
                                  base.blueF() * 0.7f + background.blueF() * 0.3f);
    // minmax returns references into `match`, which outlives their use here.
    const auto [first, second] = std::minmax(match->first, match->second,
                                             [](const HtmlTag &a, const HtmlTag &b) { return a.start < b.start; });
    m_area.setHighlights({{first.start, first.end, background}, {second.start, second.end, background}});
}

void TagAssistance::contentsChange(qsizetype position, qsizetype removed, qsizetype added)
{
    ++m_changes;
    m_states.contentsChanged(position, removed, added);
}
