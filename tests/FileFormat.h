#pragma once
// The document file format stated plainly, apart from the reader's own code: what a file's bytes
// become once opened and saved again.

#include <QByteArray>

// What most breaks of a text are (units given one by one: CR LF, lone CR, lone LF counted apart,
// LF CR being two): the break every one is written as, CR LF where none is more or there is none.
template <typename UnitAt>
QByteArray mostBreaks(qsizetype count, UnitAt unitAt)
{
    qsizetype crLf = 0, lf = 0, cr = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (unitAt(i) == u'\r' && i + 1 < count && unitAt(i + 1) == u'\n') {
            ++crLf;
            ++i;
        } else {
            cr += unitAt(i) == u'\r';
            lf += unitAt(i) == u'\n';
        }
    }
    if (crLf >= lf && crLf >= cr)
        return "\r\n";
    return lf >= cr ? "\n" : "\r";
}

// Cut at the first NUL, and every CR LF, lone CR and lone LF made `lineBreak`, or where none is
// given the break most of them are (as a page is saved; the text in memory has CR LF).
inline QByteArray normalisedFile(const QByteArray &bytes, QByteArray lineBreak = {})
{
    const qsizetype end = bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0');
    if (lineBreak.isEmpty())
        lineBreak = mostBreaks(end, [&](qsizetype i) { return char16_t(uchar(bytes.at(i))); });
    QByteArray out;
    for (qsizetype i = 0; i < end; ++i) {
        const char byte = bytes.at(i);
        if (byte == '\r' && i + 1 < end && bytes.at(i + 1) == '\n')
            continue; // the LF that follows makes the break
        if (byte == '\r' || byte == '\n')
            out += lineBreak;
        else
            out += byte;
    }
    return out;
}

// The same for a UTF-16 page (it starts with its byte order mark): breaks and the cut at U+0000 by
// units of two bytes; a page of an odd length is no UTF-16 page and reads as bytes.
inline QByteArray normalisedPage(const QByteArray &bytes)
{
    const bool little = bytes.startsWith("\xFF\xFE");
    if ((!little && !bytes.startsWith("\xFE\xFF")) || bytes.size() % 2 != 0)
        return normalisedFile(bytes);
    const auto unit = [&](qsizetype i) {
        const uchar a = uchar(bytes.at(i));
        const uchar b = uchar(bytes.at(i + 1));
        return little ? char16_t(a | b << 8) : char16_t(a << 8 | b);
    };
    qsizetype end = 2;
    while (end + 1 < bytes.size() && unit(end) != 0)
        end += 2;
    const QByteArray lineBreak = mostBreaks((end - 2) / 2, [&](qsizetype i) { return unit(2 + 2 * i); });
    QByteArray breakBytes;
    for (const char byte : lineBreak)
        breakBytes += little ? QByteArray(1, byte) + QByteArray(1, '\0') : QByteArray(1, '\0') + QByteArray(1, byte);
    QByteArray out = bytes.left(2);
    for (qsizetype i = 2; i < end; i += 2) {
        const char16_t u = unit(i);
        if (u == u'\r' && i + 2 < end && unit(i + 2) == u'\n')
            continue;
        if (u == u'\r' || u == u'\n')
            out += breakBytes;
        else
            out += bytes.mid(i, 2);
    }
    return out;
}
