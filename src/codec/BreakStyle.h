#pragma once
// A file's line-break style: what its breaks are on disk, while the text inside the program always
// has CR LF. The style is found by counting the breaks of each kind as the bytes are decoded.

#include "codec/LineBreaks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

namespace LineBreaks {

enum class Style { CrLf, Lf, Cr };

inline constexpr std::array<Style, 3> kStyles = {Style::CrLf, Style::Lf, Style::Cr};

// How many breaks of each kind a text has (LF CR is an LF and a CR).
struct Counts
{
    qsizetype crLf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;

    Counts &operator+=(const Counts &other)
    {
        crLf += other.crLf;
        lf += other.lf;
        cr += other.cr;
        return *this;
    }
    bool operator==(const Counts &other) const { return crLf == other.crLf && lf == other.lf && cr == other.cr; }
};

// The style of most breaks; CR LF where there is none or where it ties, then LF before CR.
[[nodiscard]] constexpr Style styleOf(const Counts &counts)
{
    if (counts.crLf >= counts.lf && counts.crLf >= counts.cr)
        return Style::CrLf;
    return counts.lf >= counts.cr ? Style::Lf : Style::Cr;
}

// Counts the breaks of bytes (Windows-1252, UTF-8: a CR or LF byte is never part of a sequence)
// or of UTF-16 units given piece by piece, a CR at the end of one piece waiting for the next.
class Counter
{
public:
    void bytes(const char *data, qsizetype count)
    {
        constexpr qsizetype kNone = -2;
        qsizetype crAt = m_pendingCr ? -1 : kNone;
        forEachBreakByte(data, count, [&](qsizetype k) {
            if (data[k] == '\n') {
                if (crAt == k - 1) {
                    ++m_counts.crLf;
                } else {
                    m_counts.cr += crAt != kNone;
                    ++m_counts.lf;
                }
                crAt = kNone;
            } else {
                m_counts.cr += crAt != kNone;
                crAt = k;
            }
            return true;
        });
        if (crAt != kNone && crAt != count - 1)
            ++m_counts.cr;
        m_pendingCr = crAt != kNone && crAt == count - 1;
    }

    void unit(char16_t unit)
    {
        if (unit == u'\n') {
            if (m_pendingCr)
                ++m_counts.crLf;
            else
                ++m_counts.lf;
            m_pendingCr = false;
        } else {
            m_counts.cr += m_pendingCr;
            m_pendingCr = unit == u'\r';
        }
    }

    // The counts, a CR that ended the text counted too.
    [[nodiscard]] Counts counts() const
    {
        Counts result = m_counts;
        result.cr += m_pendingCr;
        return result;
    }

private:
    Counts m_counts;
    bool m_pendingCr = false;
};

// As the status bar and the menu show it: "CR LF", "LF", "CR".
[[nodiscard]] inline QString name(Style style)
{
    switch (style) {
    case Style::CrLf: return QStringLiteral("CR LF");
    case Style::Lf: return QStringLiteral("LF");
    case Style::Cr: return QStringLiteral("CR");
    }
    return {};
}

// A short stable key for files that record a style.
[[nodiscard]] inline QByteArray key(Style style)
{
    switch (style) {
    case Style::CrLf: return QByteArrayLiteral("crlf");
    case Style::Lf: return QByteArrayLiteral("lf");
    case Style::Cr: return QByteArrayLiteral("cr");
    }
    return {};
}

[[nodiscard]] inline std::optional<Style> styleFromKey(QByteArrayView key)
{
    for (const Style style : kStyles) {
        if (key == LineBreaks::key(style))
            return style;
    }
    return std::nullopt;
}

// The break itself as it is written in `style`.
[[nodiscard]] inline QStringView breakOf(Style style)
{
    switch (style) {
    case Style::CrLf: return u"\r\n";
    case Style::Lf: return u"\n";
    case Style::Cr: return u"\r";
    }
    return u"\r\n";
}

} // namespace LineBreaks
