#pragma once
// A document cut into runs where a test chooses, each run either Windows-1252 bytes or UTF-16, so
// that code reading a store's runs meets every kind of boundary.

#include "codec/Windows1252.h"

#include <QChar>
#include <QString>
#include <vector>

class RunDocument
{
public:
    struct Run
    {
        qsizetype position;
        qsizetype length;
        const char *windows1252;
        const char16_t *utf16;
    };

    // `cuts` are the positions where a new run starts; with `oneByte` every run is bytes (the text
    // must then be Windows-1252), otherwise runs alternate between bytes and UTF-16 where they can.
    RunDocument(const QString &text, std::vector<qsizetype> cuts, bool oneByte) : m_text(text)
    {
        cuts.insert(cuts.begin(), 0);
        cuts.push_back(text.size());
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            if (cuts[i] >= cuts[i + 1])
                continue;
            Piece piece{cuts[i], cuts[i + 1] - cuts[i], {}};
            const QString part = text.mid(piece.position, piece.length);
            const bool bytes = oneByte || (i % 2 == 0 && part == Windows1252::decode(Windows1252::encode(part)));
            if (bytes)
                piece.bytes = Windows1252::encode(part);
            else
                piece.bytes = QByteArray();
            piece.isBytes = bytes;
            m_pieces.push_back(piece);
        }
    }

    [[nodiscard]] qsizetype size() const { return m_text.size(); }
    [[nodiscard]] QChar charAt(qsizetype pos) const { return m_text.at(pos); }
    [[nodiscard]] const QString &text() const { return m_text; }

    template <typename Sink> void forEachRun(qsizetype start, qsizetype end, Sink &&sink) const
    {
        for (const Piece &piece : m_pieces) {
            const qsizetype from = qMax(start, piece.position);
            const qsizetype to = qMin(end, piece.position + piece.length);
            if (from >= to)
                continue;
            const qsizetype offset = from - piece.position;
            const Run run{from, to - from, piece.isBytes ? piece.bytes.constData() + offset : nullptr,
                          piece.isBytes ? nullptr : reinterpret_cast<const char16_t *>(m_text.utf16()) + from};
            if (!sink(run))
                return;
        }
    }

    // A few runs of each kind, so that any position may sit at a boundary.
    [[nodiscard]] int runCount() const { return int(m_pieces.size()); }

private:
    struct Piece
    {
        qsizetype position;
        qsizetype length;
        QByteArray bytes;
        bool isBytes = false;
    };

    QString m_text;
    std::vector<Piece> m_pieces;
};

// The same page as one run, as byte runs cut at every position (when it fits Windows-1252), and as
// runs of both kinds cut at every position: a rule over runs must give one answer for all three.
inline std::vector<RunDocument> runLayouts(const QString &page)
{
    std::vector<qsizetype> everywhere;
    for (qsizetype pos = 1; pos < page.size(); ++pos)
        everywhere.push_back(pos);
    std::vector<RunDocument> result;
    const bool fitsBytes = page == Windows1252::decode(Windows1252::encode(page));
    result.emplace_back(page, std::vector<qsizetype>{}, fitsBytes);
    if (fitsBytes)
        result.emplace_back(page, everywhere, true);
    result.emplace_back(page, everywhere, false);
    return result;
}
