#pragma once
// Bytes read as a script of selections and of the six operations, run on the editing area and on
// the model side by side: the fuzzer's input language, replayed by the tests for every input the
// fuzzer has kept or found.

#include "MemoModel.h"

#include "mainwindow/Memo.h"
#include "codec/Windows1252.h"

#include <QByteArrayView>
#include <QStringList>
#include <functional>

class MemoScript
{
public:
    explicit MemoScript(QByteArrayView bytes) : m_bytes(bytes) {}

    // Runs the script from an empty document; after each step the area must agree with the model.
    // Returns the steps run, with the first disagreement last; empty text when all agreed.
    QString run(TMemo *memo, const std::function<void(const QString &)> &trace = {})
    {
        Model model;
        memo->ClearLines();
        memo->setEncoding(TextEncoding::Encoding::Windows1252);
        m_unicode = false;
        QStringList steps;
        for (int step = 0; step < 64 && !atEnd(); ++step) {
            const QString done = runStep(memo, model);
            steps << done;
            if (trace)
                trace(done);
            const QString disagreement = compare(memo, model);
            if (!disagreement.isEmpty())
                return steps.join(QLatin1Char('\n')) + QStringLiteral("\n=> ") + disagreement;
        }
        return QString();
    }

private:
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    int next() { return atEnd() ? 0 : static_cast<unsigned char>(m_bytes.at(m_pos++)); }

    // Pieces that meet the editing area's edges: breaks, the code page's upper half, characters the
    // gate replaces, a lone surrogate, a NUL.
    QString text()
    {
        static const char16_t *const pieces[] = {
            u"a", u"<B>", u" ", u"\r\n", u"\r\n\r\n", u"ção", u"\u00A0", u"€", u"x y", u"\t",
            u"\u0081", u"ş", u"\U0001F600", u"\xD83D", u"&", u"\0",
        };
        constexpr int count = int(sizeof(pieces) / sizeof(pieces[0]));
        QString result;
        const int length = next() % 5;
        for (int i = 0; i < length; ++i) {
            const char16_t *piece = pieces[next() % count];
            result += piece[0] == 0 ? QString(QChar(0)) : QString::fromUtf16(piece);
        }
        return result;
    }

    // A position in `text` that does not split a CR LF pair.
    int position(const QString &text)
    {
        int pos = (next() << 8 | next()) % (int(text.size()) + 1);
        if (pos > 0 && pos < text.size() && text.at(pos - 1) == QLatin1Char('\r') && text.at(pos) == QLatin1Char('\n'))
            ++pos;
        return pos;
    }

    static QString shown(const QString &text)
    {
        QString out;
        for (const QChar ch : text)
            out += ch.unicode() < 0x20 || ch.isSurrogate() ? QStringLiteral("\\u%1").arg(ch.unicode(), 4, 16, QLatin1Char('0'))
                                                          : QString(ch);
        return QLatin1Char('"') + out + QLatin1Char('"');
    }

    QString runStep(TMemo *memo, Model &model)
    {
        switch (next() % 7) {
        case 0:
            model.anchor = position(model.text);
            model.caret = position(model.text);
            memo->select(model.anchor, model.caret);
            return QStringLiteral("select(%1, %2)").arg(model.anchor).arg(model.caret);
        case 1: {
            const QString t = text();
            model.replaceSelection(gate(t));
            memo->ReplaceSelection(t);
            return QStringLiteral("ReplaceSelection(%1)").arg(shown(t));
        }
        case 2: {
            const QString t = text();
            model.appendLine(gate(t));
            memo->AppendLine(t);
            return QStringLiteral("AppendLine(%1)").arg(shown(t));
        }
        case 3: {
            const int index = next() % (model.lineCount() + 2) - 1; // -1 and past the end too
            const QString t = text();
            model.setLine(index, gate(t));
            memo->SetLine(index, t);
            return QStringLiteral("SetLine(%1, %2)").arg(index).arg(shown(t));
        }
        case 4:
            model.clearLines();
            memo->ClearLines();
            return QStringLiteral("ClearLines()");
        case 5:
            // The document's encoding decides the gate: a UTF-8 document takes every character.
            m_unicode = !m_unicode;
            memo->setEncoding(m_unicode ? TextEncoding::Encoding::Utf8 : TextEncoding::Encoding::Windows1252);
            return QStringLiteral("setEncoding(%1)").arg(m_unicode ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252"));
        default:
            return QStringLiteral("SelectedText()");
        }
    }

    static QString compare(TMemo *memo, const Model &model)
    {
        if (memo->WholeText() != model.text)
            return QStringLiteral("WholeText %1, model %2").arg(shown(memo->WholeText()), shown(model.text));
        if (memo->caretPosition() != model.caret || memo->selectionStart() != model.selStart()
            || memo->selectionEnd() != model.selEnd())
            return QStringLiteral("caret %1 selection %2..%3, model %4 %5..%6")
                .arg(memo->caretPosition()).arg(memo->selectionStart()).arg(memo->selectionEnd())
                .arg(model.caret).arg(model.selStart()).arg(model.selEnd());
        if (memo->SelectedText() != model.selected())
            return QStringLiteral("SelectedText %1, model %2").arg(shown(memo->SelectedText()), shown(model.selected()));
        if (memo->isEmpty() != model.text.isEmpty())
            return QStringLiteral("isEmpty differs");
        return QString();
    }

    QString gate(const QString &text) const { return m_unicode ? text : Windows1252::gate(text); }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    bool m_unicode = false;
};
