// Find, Replace All and the colouring of HTML on large pages, in process: run by hand
// (bench/run.sh runs it after the table). Prints one line per figure with its reference and target.
//   bench_find [MB] [colour [N]]   the size of the large page (500 by default); with "colour", only
//                                  the colouring figures, each the median of about N runs
//   bench_find [MB] regex          only the figures of regular expressions

#include "MedianTime.h"
#include "TestSupport.h"

#include "mainwindow/FindCommands.h"
#include "mainwindow/HtmlColouring.h"
#include "dialogs/Localizar.h"
#include "core/HtmlStates.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

namespace {

// Ordinary markup in Windows-1252 with CR LF breaks, about `bytes` long; `every` bytes or so a
// block carries `word` (none when empty), and the page ends with "palavrafinal".
QByteArray page(qsizetype bytes, bool oneLine, const QByteArray &word = QByteArray(), qsizetype every = 0)
{
    QByteArray block = QByteArrayLiteral(
        "<p class=\"texto\">A edi\xe7\xe3o de p\xe1ginas \xe9 simples: escreva, marque e salve.</p>\r\n"
        "<!-- nota --><table border=\"1\"><tr><td>Pre\xe7o &amp; taxa</td><td>\x80 12,50</td></tr></table>\r\n");
    if (oneLine)
        block.replace("\r\n", "  ");
    QByteArray unit;
    if (!word.isEmpty()) {
        while (unit.size() + block.size() + word.size() + 1 <= every)
            unit += block;
        unit += QByteArray(qMax<qsizetype>(0, every - unit.size() - word.size() - 1), ' ') + word + ' ';
    } else {
        unit = block;
    }
    QByteArray text = unit.repeated(bytes / unit.size() + 1).left(bytes);
    if (text.endsWith('\r'))
        text.back() = ' ';
    text += " palavrafinal";
    return text;
}

void row(const char *what, double value, double reference, const char *referenceName, double target)
{
    std::printf("%-58s %9.1f ms  %9.1f ms %-22s ratio %5.2f  target <= %.1f\n", what, value, reference,
                referenceName, reference > 0 ? value / reference : 0.0, target);
    std::fflush(stdout);
}

// The large page written to a file, for a program to read from the page cache.
QString writtenFile(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("grande.html"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    return path;
}

// The median of three runs of a shell command.
double shellMs(const QString &command)
{
    return medianMs(3, [&] { QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command}); });
}

void paintNow()
{
    memo()->viewport()->repaint();
}

void setColouring(bool on)
{
    memo()->findChild<HtmlColouring *>()->setEnabled(on);
}

// Regular expressions through the window: one that matches only at the end of the large page,
// from Enter to the match shown, against grep -cP of the same pattern on the file; and Replace All
// of a million matches with a group, and its one undo.
void regexFigures(const QTemporaryDir &dir, qsizetype large)
{
    FindController *controller = FmHTML->findChild<FindController *>();
    TFmLocalizar *window = controller->window();
    window->CheckExpressaoRegular->setChecked(true);
    window->CheckMaiusculas->setChecked(false);
    const QString pattern = QStringLiteral("pala(vra)\\w+al\\b");
    const QByteArray text = page(large, false);
    const QString path = writtenFile(dir, text);
    const double grep = shellMs(QStringLiteral("grep -cP '%1' '%2' >/dev/null").arg(pattern, path));
    memo()->load(editor::TextStore::fromWindows1252(text));
    window->EditLocalizar->setText(pattern);
    window->showModeless();
    QTest::qWait(3000); // the recovery copy the load asks for, not charged to the search
    const double find = medianMs(3, [&] {
        memo()->setSelection(0, 0);
        QTest::keyClick(window->EditLocalizar, Qt::Key_Return);
        paintNow();
    });
    if (memo()->selectionStart() != memo()->length() - 12)
        std::printf("the pattern was not found at the end\n");
    row("regex at the end of the large page, Enter to match shown", find, grep, "grep -cP", 2);

    memo()->load(editor::TextStore::fromWindows1252(page(large, false, QByteArrayLiteral("trocar"), large / 1000000)));
    window->EditLocalizar->setText(QStringLiteral("\\btroc(ar)\\b"));
    window->EditSubstituir->setText(QStringLiteral("mud$1"));
    QTest::qWait(3000);
    const double replace = medianMs(1, [&] { window->BotSubstituirTodasClick(); });
    row("regex Replace All, a million matches with a group", replace, 5000, "(the 5 s target)", 1);
    const double undo = medianMs(1, [&] { memo()->undo(); });
    row("one undo of that Replace All", undo, 5000, "(the 5 s target)", 1);
    window->CheckExpressaoRegular->setChecked(false);
}

} // namespace

int main(int argc, char *argv[])
{
    // Recovery copies of the bench's pages go to a folder of its own, removed at the end.
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    QApplication app(argc, argv);
    const qsizetype large = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 500) * 1000 * 1000;
    const bool onlyColour = argc > 2 && QByteArray(argv[2]) == "colour";
    const bool onlyRegex = argc > 2 && QByteArray(argv[2]) == "regex";
    // Each figure of a few milliseconds is the median of this many runs or more: the steadier, the longer.
    const int reps = argc > 3 ? qMax(1, QByteArray(argv[3]).toInt()) : 9;
    EditorFixture editor;
    editor.start();
    if (!QTest::qWaitForWindowExposed(FmHTML))
        std::printf("the window was not shown: paint figures mean nothing\n");

    if (onlyRegex) {
        regexFigures(dir, large);
        editor.stop();
        return 0;
    }

    // Find: a word at the end of the large page, against grep -c on the same file in the page cache.
    if (!onlyColour) {
        const QByteArray text = page(large, false);
        const QString path = writtenFile(dir, text);
        const double grep = shellMs(QStringLiteral("grep -c palavrafinal '%1' >/dev/null").arg(path));
        memo()->load(editor::TextStore::fromWindows1252(text));
        for (const bool matchCase : {false, true}) {
            const FindPattern pattern(QStringLiteral("palavrafinal"), {matchCase, false});
            qsizetype hit = -1;
            const double find = medianMs(3, [&] { hit = findForward(memo()->store(), pattern, 0, memo()->length()); });
            if (hit != memo()->length() - 12)
                std::printf("the word was not found at the end\n");
            row(matchCase ? "find a word at the end of the large page, case kept"
                          : "find a word at the end of the large page, case folded",
                find, grep, "grep -c", 2);
        }
    }

    // Replace All: a word that occurs a million times in the large page, through the window.
    if (!onlyColour) {
        memo()->load(editor::TextStore::fromWindows1252(page(large, false, QByteArrayLiteral("trocar"), large / 1000000)));
        FindController *controller = FmHTML->findChild<FindController *>();
        TFmLocalizar *window = controller->window();
        window->EditLocalizar->setText(QStringLiteral("trocar"));
        window->EditSubstituir->setText(QStringLiteral("mudado"));
        window->CheckMaiusculas->setChecked(false);
        editor.dialogs.reset();
        // The recovery copy the load asks for is written first, so that it is not charged to the search.
        QTest::qWait(3000);
        const double replace = medianMs(1, [&] { window->BotSubstituirTodasClick(); });
        std::printf("%s\n", qPrintable(editor.dialogs.messages.join(QLatin1Char(' '))));
        row("Replace All, a word a million times in the large page", replace, 5000, "(the 5 s target)", 1);
        const double undo = medianMs(1, [&] { memo()->undo(); });
        row("one undo of that Replace All", undo, 5000, "(the 5 s target)", 1);
        // The same in two parts: collecting the matches, and the one edit of the store.
        std::vector<qsizetype> starts;
        const FindPattern pattern(QStringLiteral("trocar"), {});
        const double collect = medianMs(1, [&] {
            for (qsizetype hit = findForward(memo()->store(), pattern, 0, memo()->length()); hit >= 0;
                 hit = findForward(memo()->store(), pattern, hit + 6, memo()->length()))
                starts.push_back(hit);
        });
        const double apply = medianMs(1, [&] { memo()->replaceEach(starts, 6, QStringLiteral("mudado")); });
        std::printf("  of which: collecting %zu matches %.1f ms, replacing them %.1f ms\n", starts.size(), collect, apply);
    }

    // The colouring against the same with the colouring off.
    const QByteArray line = page(10 * 1000 * 1000, true);
    const QByteArray big = page(large, false);
    // Off and on take turns, a few runs each after a first one not timed, so that whatever else
    // the machine does weighs on both alike.
    struct Figures
    {
        double open, key, pageDown, drag, steps;
    };
    Figures figures[2];
    const auto turns = [&](int runs, const std::function<void()> &step) {
        std::vector<double> times[2];
        for (int turn = 0; turn < qMax(3, runs / 3); ++turn) {
            for (const bool on : {false, true}) {
                setColouring(on);
                step();
                for (int run = 0; run < 3; ++run)
                    times[on].push_back(medianMs(1, step));
            }
        }
        for (std::vector<double> &each : times)
            std::sort(each.begin(), each.end());
        return std::make_pair(times[0][times[0].size() / 2], times[1][times[1].size() / 2]);
    };
    std::tie(figures[0].open, figures[1].open) = turns(qMax(3, reps / 6), [&] {
        memo()->load(editor::TextStore::fromWindows1252(big));
        paintNow();
    });
    memo()->load(editor::TextStore::fromWindows1252(line));
    paintNow();
    std::tie(figures[0].key, figures[1].key) = turns(reps, [&] {
        memo()->setSelection(memo()->length(), memo()->length());
        memo()->ensureCaretVisible();
        QTest::keyClick(memo(), Qt::Key_X);
        paintNow();
    });
    memo()->load(editor::TextStore::fromWindows1252(big));
    paintNow();
    std::tie(figures[0].pageDown, figures[1].pageDown) = turns(reps, [&] {
        QTest::keyClick(memo(), Qt::Key_PageDown);
        paintNow();
    });
    QScrollBar *bar = memo()->verticalScrollBar();
    std::tie(figures[0].drag, figures[1].drag) = turns(qMax(5, reps / 2), [&] {
        bar->setValue(0);
        paintNow();
        bar->setValue(bar->maximum());
        paintNow();
    });
    // The thumb dragged down a pixel at a time, as a hand drags it: a new place at every step.
    std::tie(figures[0].steps, figures[1].steps) = turns(3, [&] {
        bar->setValue(0);
        paintNow();
        bar->setSliderDown(true);
        for (int step = 1; step <= 300; ++step) {
            bar->setValue(int(qint64(bar->maximum()) * step / 300));
            paintNow();
        }
        bar->setSliderDown(false);
        paintNow();
    });
    // How long the pass in idle time takes to lex the whole large page.
    {
        memo()->load(editor::TextStore::fromWindows1252(big));
        HtmlStates<editor::TextStore> states(memo()->store());
        const double lex = medianMs(1, [&] {
            while (states.advance(2 * 1024 * 1024)) {
            }
        });
        std::printf("%-58s %9.1f ms  (%.0f MB/s, %zu states kept)\n", "lex the whole large page, as the idle pass does", lex,
                    memo()->length() / 1e3 / qMax(lex, 0.001), states.pointCount());
    }
    row("open the large page (load, first paint), colour on", figures[1].open, figures[0].open, "colour off", 1.1);
    row("a key at the end of a 10 MB single line, colour on", figures[1].key, figures[0].key, "colour off", 1.1);
    row("PageDown in the large page, colour on", figures[1].pageDown, figures[0].pageDown, "colour off", 1.1);
    row("scroll bar to the end of the large page and back, on", figures[1].drag, figures[0].drag, "colour off", 1.1);
    row("scroll bar dragged to the end in 300 steps, colour on", figures[1].steps, figures[0].steps, "colour off", 1.1);
    editor.stop();
    return 0;
}
