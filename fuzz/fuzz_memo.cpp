// The editing area against the plain model of its six operations: the input is a script of
// selections and operations with texts from a small alphabet, and after every step the document,
// the caret and the selection must agree.

#include "FuzzCheck.h"
#include "MemoModel.h"

#include "app/Memo.h"
#include "core/Windows1252.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace {

// Pieces that meet the editing area's edges: breaks, the code page's upper half, characters the
// gate replaces, a lone surrogate, a NUL.
const char16_t *const kPieces[] = {
    u"a", u"<B>", u" ", u"\r\n", u"\r\n\r\n", u"ção", u"\u00A0", u"€", u"x y", u"\t",
    u"\u0081", u"ş", u"\U0001F600", u"\xD83D", u"&", u"\0",
};
constexpr int kPieceCount = int(sizeof(kPieces) / sizeof(kPieces[0]));

class Script
{
public:
    Script(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_pos >= m_size; }
    int next() { return atEnd() ? 0 : m_data[m_pos++]; }

    QString text()
    {
        QString result;
        const int count = next() % 5;
        for (int i = 0; i < count; ++i) {
            const char16_t *piece = kPieces[next() % kPieceCount];
            // u"\0" is one NUL, not an empty string.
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

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

TMemo *memo()
{
    static TMemo *const area = [] {
        auto *created = new TMemo;
        created->resize(521, 369);
        created->show();
        return created;
    }();
    return area;
}

void checkAgrees(const Model &model)
{
    TMemo *m = memo();
    FUZZ_CHECK(m->WholeText() == model.text);
    FUZZ_CHECK(m->caretPosition() == model.caret);
    FUZZ_CHECK(m->selectionStart() == model.selStart());
    FUZZ_CHECK(m->selectionEnd() == model.selEnd());
    FUZZ_CHECK(m->SelectedText() == model.selected());
    FUZZ_CHECK(m->isEmpty() == model.text.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Lives as long as the fuzzer runs; argc and argv outlive it too.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Script script(data, size);
    Model model;
    memo()->ClearLines();
    for (int step = 0; step < 64 && !script.atEnd(); ++step) {
        switch (script.next() % 6) {
        case 0: {
            model.anchor = script.position(model.text);
            model.caret = script.position(model.text);
            memo()->select(model.anchor, model.caret);
            break;
        }
        case 1: {
            const QString t = script.text();
            model.replaceSelection(Windows1252::gate(t));
            memo()->ReplaceSelection(t);
            break;
        }
        case 2: {
            const QString t = script.text();
            model.appendLine(Windows1252::gate(t));
            memo()->AppendLine(t);
            break;
        }
        case 3: {
            const int index = script.next() % (model.lineCount() + 2) - 1; // -1 and past the end too
            const QString t = script.text();
            model.setLine(index, Windows1252::gate(t));
            memo()->SetLine(index, t);
            break;
        }
        case 4:
            model.clearLines();
            memo()->ClearLines();
            break;
        case 5:
            FUZZ_CHECK(memo()->SelectedText() == model.selected());
            break;
        }
        checkAgrees(model);
    }
    return 0;
}
