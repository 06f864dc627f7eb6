#pragma once
// The document file format stated plainly, apart from the reader's own code: what a file's bytes
// become once opened and saved again.

#include <QByteArray>

// Every CR LF, lone CR and lone LF made CR LF, and cut at the first NUL.
inline QByteArray normalisedFile(const QByteArray &bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size() && bytes.at(i) != '\0'; ++i) {
        const char byte = bytes.at(i);
        if (byte == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            continue; // the LF that follows makes the break
        if (byte == '\r' || byte == '\n')
            out += "\r\n";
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
    const QByteArray cr = little ? QByteArray("\r\0", 2) : QByteArray("\0\r", 2);
    const QByteArray lf = little ? QByteArray("\n\0", 2) : QByteArray("\0\n", 2);
    QByteArray out = bytes.left(2);
    for (qsizetype i = 2; i + 1 < bytes.size() && unit(i) != 0; i += 2) {
        const char16_t u = unit(i);
        if (u == u'\r' && i + 3 < bytes.size() && unit(i + 2) == u'\n')
            continue;
        if (u == u'\r' || u == u'\n')
            out += cr + lf;
        else
            out += bytes.mid(i, 2);
    }
    return out;
}
