#include "mainwindow/HtmlColouring.h"

#include "editor/TextArea.h"

#include <QScrollBar>
#include <QTimerEvent>
#include <cmath>
#include <vector>

namespace {

// Lexing this far to reach a range is done at once; further, colours are guessed until the
// pass in idle time gets there.
constexpr qsizetype kReach = 4 * 1024 * 1024;
// How far before a guessed range lexing starts, from the text state.
constexpr qsizetype kGuessLead = 16 * 1024;
// While the scroll bar is dragged, each step of the thumb may be megabytes further on: lexing up to
// each at once would lex the whole way down. Past this much, the colours of a step are guessed, and
// the place where the thumb is let go is lexed for real.
constexpr qsizetype kReachWhileDragging = kGuessLead;
// How many starts of guessed ranges are kept: a few screens of rows.
constexpr size_t kGuessStartsKept = 256;
// The pass lexes this much each time the program is idle, and waits this long after any edit or
// view change, so it never competes with what the user does.
constexpr qsizetype kPassStep = 2 * 1024 * 1024;
constexpr int kPassDelayMs = 600;

struct RoleColours
{
    QRgb light; // on a light background
    QRgb dark;  // on a dark one
};

RoleColours coloursOf(HtmlRole role)
{
    switch (role) {
    case HtmlRole::Tag: return {0x1F4FA8, 0x7FB4FF};
    case HtmlRole::AttributeName: return {0x8F3D00, 0xFFB870};
    case HtmlRole::AttributeValue: return {0x1B6E20, 0x8ED98E};
    case HtmlRole::Entity: return {0x8A1C8A, 0xE7A0E7};
    case HtmlRole::Comment: return {0x626262, 0xA8A8A8};
    case HtmlRole::Doctype: return {0x6A5200, 0xDCC67C};
    case HtmlRole::Script: return {0xA3241A, 0xFF9A85};
    case HtmlRole::Style: return {0x00626E, 0x70D8E2};
    case HtmlRole::ServerCode: return {0x5B2FB0, 0xB9A2FF};
    case HtmlRole::Text: break;
    }
    return {0, 0};
}

double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

} // namespace

HtmlColouring::HtmlColouring(editor::TextArea &area) : QObject(&area), m_area(area), m_states(area.store())
{
    setObjectName(QStringLiteral("RealceSintaxe"));
    connect(&area, &editor::TextArea::contentsChange, this, &HtmlColouring::contentsChange);
    connect(area.verticalScrollBar(), &QScrollBar::sliderReleased, this, &HtmlColouring::dragEnded);
    area.setFormatter(this);
}

// A child of the area, it goes only with the area itself, which then asks it for nothing more.
HtmlColouring::~HtmlColouring() = default;

bool HtmlColouring::isEnabled() const
{
    return m_area.formatter() == this;
}

void HtmlColouring::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    // Switched off, nothing is kept: the states would go stale with the first edit.
    m_states.clear();
    forgetGuesses();
    m_area.setFormatter(enabled ? this : nullptr);
}

double HtmlColouring::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor HtmlColouring::colourOf(HtmlRole role, const QColor &base, const QColor &text)
{
    if (role == HtmlRole::Text)
        return text;
    // Light inks on a background that black would not stand out from, dark ones otherwise.
    const bool darkBase = contrast(Qt::white, base) > contrast(Qt::black, base);
    const RoleColours colours = coloursOf(role);
    QColor colour = QColor::fromRgb(darkBase ? colours.dark : colours.light);
    // A palette of its own may bring a background the table was not made for: move towards
    // black or white until the colour reads well on it.
    const QColor goal = darkBase ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step < 40 && contrast(colour, base) < 4.5; ++step) {
        colour = QColor::fromRgbF(colour.redF() * 0.85f + goal.redF() * 0.15f,
                                  colour.greenF() * 0.85f + goal.greenF() * 0.15f,
                                  colour.blueF() * 0.85f + goal.blueF() * 0.15f);
    }
    return colour;
}

QList<QTextLayout::FormatRange> HtmlColouring::formats(qsizetype start, qsizetype end)
{
    std::vector<HtmlRole> roles(size_t(end - start));
    const qsizetype reach = m_area.verticalScrollBar()->isSliderDown() ? kReachWhileDragging : kReach;
    if (start - m_states.knownBefore(start) <= reach)
        m_states.roles(start, end, roles.data());
    else
        guessRoles(start, end, roles.data());

    const QPalette &palette = m_area.palette();
    const QRgb base = palette.color(QPalette::Base).rgb();
    const QRgb text = palette.color(QPalette::Text).rgb();
    if (base != m_formatsBase || text != m_formatsText || m_formats.empty()) {
        // Worked out once per palette: a slice has a hundred ranges or more.
        m_formatsBase = base;
        m_formatsText = text;
        m_formats.assign(size_t(HtmlRole::ServerCode) + 1, QTextCharFormat());
        for (size_t role = 0; role < m_formats.size(); ++role)
            m_formats[role].setForeground(colourOf(HtmlRole(role), QColor(base), QColor(text)));
    }
    QList<QTextLayout::FormatRange> result;
    result.reserve(32); // a row of markup has ten or so: one allocation for most slices
    for (size_t i = 0; i < roles.size();) {
        size_t j = i + 1;
        while (j < roles.size() && roles[j] == roles[i])
            ++j;
        if (roles[i] != HtmlRole::Text)
            result.append({int(i), int(j - i), m_formats[size_t(roles[i])]});
        i = j;
    }
    return result;
}

void HtmlColouring::guessRoles(qsizetype start, qsizetype end, HtmlRole *roles)
{
    // From the text state a little before the range, most of a page lexes as it will from the
    // start; the pass corrects the rest.
    // The next range down the screen goes on from where the last guess ended.
    const bool goOn = m_guessEnd >= 0 && m_guessEnd <= start && start - m_guessEnd <= kGuessLead;
    if (!goOn)
        m_screenGuess = start;
    qsizetype lead = goOn ? m_guessEnd : qMax<qsizetype>(m_states.knownBefore(start), start - kGuessLead);
    HtmlLexState from = goOn ? m_guessState : HtmlLexState();
    // A range guessed before, or one after it, goes on from that range's start.
    if (auto known = m_guessStarts.upper_bound(start); known != m_guessStarts.begin()) {
        --known;
        if (known->first > lead) {
            lead = known->first;
            from = known->second;
        }
    }
    const HtmlLexState state = m_states.lex(from, lead, start, nullptr);
    if (m_guessStarts.size() >= kGuessStartsKept)
        m_guessStarts.clear();
    m_guessStarts[start] = state;
    m_guessState = m_states.lex(state, start, end, roles);
    m_guessEnd = end;
    m_guessedFrom = m_guessedFrom < 0 ? start : qMin(m_guessedFrom, start);
    if (!m_pass.isActive()) // a pass under way goes on
        m_pass.start(kPassDelayMs, this);
}

void HtmlColouring::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_pass.timerId())
        return QObject::timerEvent(event);
    if (m_guessedFrom < 0) {
        m_pass.stop();
        return;
    }
    m_pass.start(0, this); // one step per pass through the event loop, at once after the first
    m_states.advance(kPassStep);
    if (m_states.knownUpTo() + kReach >= m_guessedFrom) {
        // Close enough: what was guessed is lexed for real when it is laid out again.
        m_area.formatsChanged(m_guessedFrom, m_area.length());
        forgetGuesses();
    }
}

void HtmlColouring::forgetGuesses()
{
    m_guessedFrom = -1;
    m_guessEnd = -1;
    m_screenGuess = -1;
    m_guessStarts.clear();
    m_pass.stop();
}

void HtmlColouring::dragEnded()
{
    // What was guessed on the way is asked for again where the thumb was let go, if that is now
    // within reach of lexing for real; further on, the same guess would only be made again.
    if (isEnabled() && m_guessedFrom >= 0 && m_screenGuess >= 0
        && m_screenGuess - m_states.knownBefore(m_screenGuess) <= kReach)
        m_area.formatsChanged(m_guessedFrom, m_area.length());
}

void HtmlColouring::contentsChange(qsizetype position, qsizetype removed, qsizetype added)
{
    if (!isEnabled())
        return;
    const auto [from, to] = m_states.contentsChanged(position, removed, added);
    if (m_guessEnd > from)
        m_guessEnd = -1;
    // A state lexed over the edited text, or moved by it, is no guess of the text as it is now.
    m_guessStarts.erase(m_guessStarts.lower_bound(from), m_guessStarts.end());
    if (m_guessedFrom >= 0) {
        m_guessedFrom = qMin(m_guessedFrom, from);
        m_pass.start(kPassDelayMs, this);
    }
    // The area lays out again the text the edit touched; the formats may have changed further.
    m_area.formatsChanged(from, to);
}
