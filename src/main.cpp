// Orvel HTML: starts the application, creates its windows and runs the event loop.

#include "core/FileNames.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/OrvelHTML.h"
#include "widgets/QtCommonDialogs.h"
#include "mainwindow/Startup.h"
#include "core/linux/EndSignals.h"
#include "document/DocumentRecovery.h"
#include "core/CharacterLocale.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = CommandLine::answerWithoutDisplay(argc, argv))
        return *status;
    if (const std::optional<int> status = CommandLine::refuseWithoutDisplay(argc, argv))
        return *status;
    QApplication app(argc, argv);
    useUtf8CharacterType();
    setUpApplication(app);
    // Qt's own options are gone from argv by now. The arguments are read from its bytes, since
    // app.arguments() turns a file name that is not UTF-8 into one that names no file.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNames::decode(argv[i]);
    QString errors;
    const std::optional<CommandLine::Start> start = CommandLine::startArguments(arguments, &errors);
    if (!start) {
        std::fprintf(stderr, "%s\n", qPrintable(errors));
        return 1;
    }

    QtCommonDialogs dialogs;
    // Caught from here on; what comes before the window is connected waits in the pipe.
    EndSignals endSignals;
    createWindows(dialogs);
    writeCopyAtSessionEnd(app, endSignals, FmHTML->recovery());
    dialogs.setOwner(FmHTML);
    CommandLine::applyOptions(*FmHTML, *start);
    FmHTML->show();
    // Asked once the window is on the screen, so the questions have a window to stand over.
    QTimer::singleShot(0, FmHTML, [file = start->file] { CommandLine::openAtStart(*FmHTML, file); });
    const int result = app.exec();
    stopWritingCopyAtExit();
    destroyWindows();
    return result;
}
