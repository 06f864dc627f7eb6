#pragma once
// The rules of the six operations written out plainly, over a string with CR LF breaks: the model
// that the editing area is checked against, in the tests and by the fuzzer.

#include <QString>

// The document, a caret and a selection anchor.
struct Model
{
    static QString CRLF() { return QStringLiteral("\r\n"); }

    QString text;
    int anchor = 0;
    int caret = 0;

    int selStart() const { return qMin(anchor, caret); }
    int selEnd() const { return qMax(anchor, caret); }
    QString selected() const { return text.mid(selStart(), selEnd() - selStart()); }

    void replaceSelection(const QString &t)
    {
        if (t.isEmpty() && anchor == caret)
            return;
        text = text.left(selStart()) + t + text.mid(selEnd());
        caret = anchor = selStart() + int(t.size());
    }
    void appendLine(const QString &t)
    {
        if (text.isEmpty() || text.endsWith(CRLF()))
            text += t + CRLF();
        else
            text += CRLF() + t;
        caret = anchor = int(text.size());
    }
    void setLine(int index, const QString &t)
    {
        if (index < 0)
            return;
        int start = 0;
        for (int line = 0; line < index; ++line) {
            const int brk = int(text.indexOf(CRLF(), start));
            if (brk < 0)
                return; // past the last line
            start = brk + 2;
        }
        int end = int(text.indexOf(CRLF(), start));
        if (end < 0)
            end = int(text.size());
        text = text.left(start) + t + text.mid(end);
        caret = anchor = start + int(t.size());
    }
    void clearLines()
    {
        text.clear();
        caret = anchor = 0;
    }
    int lineCount() const { return int(text.count(CRLF())) + 1; }
};
