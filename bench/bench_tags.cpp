// The help with tags on large pages, in process: "</" completed at the end of a 50 MB page, and a key
// that moves the caret into and out of a tag name there, against the same on a page of 100 KB.
// Prints one row per figure with its target; run by hand (bench/run.sh runs it after the table).
//
//   bench_tags [REPS]

#include "codec/Windows1252.h"
#include "editor/TextArea.h"
#include "mainwindow/HtmlColouring.h"
#include "mainwindow/TagAssistance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// A page of about `bytes` of nested markup, ending inside "<body><div><p>" and a paragraph's text:
// "<body>" is its first tag, so its partner lies further than any search looks.
QString pageOf(qsizetype bytes)
{
    const QString block = QStringLiteral(
        "<div class=\"item\">\r\n  <h2>T\u00edtulo</h2>\r\n  <p>Um par\u00e1grafo com <a href=\"x.html\">liga\u00e7\u00e3o</a>"
        " e <em>\u00eanfase</em>.<br>\r\n  <img src=\"a.png\" alt=\"\"></p>\r\n  <!-- <p> coment\u00e1rio -->\r\n</div>\r\n");
    return QStringLiteral("<html>\r\n<body>\r\n") + block.repeated(int(bytes / block.size()))
           + QStringLiteral("<div><p>Fim do texto");
}

double medianMs(int reps, const std::function<void()> &prepare, const std::function<void()> &measured)
{
    std::vector<double> samples;
    for (int rep = 0; rep < reps; ++rep) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        measured();
        samples.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

struct Figures
{
    double closing;  // "</" typed and completed at the end
    double intoName; // a key from the text into "<p>"'s name and back, with the highlight found
    double farName;  // the caret put in "<body>", whose partner is out of reach
    double nothingOpen; // "</" typed where no element is open within the reach ("<body>" is further)
};

Figures measure(editor::TextArea &area, TagAssistance &tags, qsizetype bytes, int reps)
{
    area.load(editor::TextStore::fromWindows1252(Windows1252::encode(pageOf(bytes))));
    const qsizetype end = area.length();
    tags.setClosesTags(true);
    Figures figures{};
    // "</" typed at `pos` and taken back after each run.
    const auto closingAt = [&](qsizetype pos) {
        return medianMs(
            reps,
            [&] {
                if (area.length() > end)
                    area.undo();
                area.setSelection(pos, pos);
            },
            [&] {
                QTest::keyClicks(&area, QStringLiteral("</"));
                QCoreApplication::processEvents();
            });
    };
    figures.closing = closingAt(end);
    if (area.text(end, area.length()) != QLatin1String("</p>"))
        std::printf("  (the completion at the end is \"%s\", not </p>)\n", qPrintable(area.text(end, area.length())));
    figures.nothingOpen = closingAt(end - 21); // before "<div><p>Fim do texto"
    area.undo();
    const qsizetype inName = end - 14; // "<|p>Fim do texto"
    figures.intoName = medianMs(
        reps, [&] { area.setSelection(inName - 1, inName - 1); },
        [&] {
            QTest::keyClick(&area, Qt::Key_Right);
            QCoreApplication::processEvents();
            QTest::keyClick(&area, Qt::Key_Left);
            QCoreApplication::processEvents();
        });
    figures.intoName /= 2;
    const qsizetype body = area.text(0, 32).indexOf(QLatin1String("<body")) + 1;
    figures.farName = medianMs(
        reps, [&] { area.setSelection(end, end); QCoreApplication::processEvents(); },
        [&] {
            area.setSelection(body, body);
            QCoreApplication::processEvents();
        });
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    editor::TextArea area;
    area.resize(521, 369);
    area.show();
    new HtmlColouring(area);
    TagAssistance tags(area);
    const Figures small = measure(area, tags, 100'000, reps);
    const Figures large = measure(area, tags, 50'000'000, reps);
    std::printf("help with tags, in process (median of %d; other work on the machine adds noise)\n", reps);
    std::printf("  \"</\" completed at the end, 50 MB page:        %7.2f ms (100 KB: %.2f ms)  target <= 16 ms: %s\n",
                large.closing, small.closing, large.closing <= 16 ? "ok" : "MISSED");
    std::printf("  key into a tag name at the end, 50 MB page:   %7.3f ms (100 KB: %.3f ms)  ratio %.2f, target <= 2: %s\n",
                large.intoName, small.intoName, large.intoName / small.intoName,
                large.intoName <= 2 * small.intoName ? "ok" : "MISSED");
    std::printf("  \"</\" with nothing open within reach, 50 MB: %6.2f ms (100 KB, <body> closed: %.2f ms)\n",
                large.nothingOpen, small.nothingOpen);
    std::printf("  caret into <body>, partner out of reach, 50 MB: %5.2f ms (100 KB, partner found: %.2f ms)\n",
                large.farName, small.farName);
    return 0;
}
