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
