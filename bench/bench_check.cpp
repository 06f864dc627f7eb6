// Verificar página on large pages, in process: run by hand (bench/run.sh runs it after the table).
// Each page is opened as Open does; F8 is pressed and the time runs until the Problemas window
// shows the count; the reference is the tidy program reporting on the same file (`tidy -e -q`, told
// the file's encoding). Prints one line per page with its reference and target.
//   bench_check PAGE...   the pages' files (bench/gen_pages.py writes them)

#include "MedianTime.h"
#include "TestSupport.h"

#include "mainwindow/PageCheckCommands.h"
#include "dialogs/Problemas.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 3;

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    EditorFixture editor;
    editor.start();
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (!FmHTML->openDocumentFile(path)) {
            std::printf("%s could not be opened\n", argv[i]);
            continue;
        }
        const bool utf8 = memo()->encoding() != TextEncoding::Encoding::Windows1252;
        const QStringList arguments{QStringLiteral("-e"), QStringLiteral("-q"),
                                    utf8 ? QStringLiteral("-utf8") : QStringLiteral("-win1252"), path};
        const double tidy = medianMs(kRuns, [&] {
            QProcess program;
            program.setStandardOutputFile(QProcess::nullDevice());
            program.setStandardErrorFile(QProcess::nullDevice());
            program.start(QStringLiteral("tidy"), arguments);
            program.waitForFinished(-1);
        });
        QTest::qWait(3000); // the recovery copy the open may ask for, not charged to the check
        QLabel *count = FmHTML->pageCheck().window()->LabelContagem;
        QString shown;
        const double check = medianMs(kRuns, [&] {
            FmHTML->pageCheck().check();
            while (FmHTML->pageCheck().isChecking())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            QCoreApplication::processEvents();
            shown = count->text();
        });
        const QString what = QStringLiteral("F8 to the count, %1 (%2)").arg(QFileInfo(path).fileName(), shown);
        std::printf("%-70s %9.1f ms  %9.1f ms tidy -e -q %-9s ratio %5.2f  target <= 2.0\n", qPrintable(what), check,
                    tidy, utf8 ? "-utf8" : "-win1252", tidy > 0 ? check / tidy : 0.0);
        std::fflush(stdout);
    }
    editor.stop();
    return 0;
}
