// Orvel HTML: starts the application, creates its windows and runs the event loop.

#include "app/DocumentRecovery.h"
#include "app/OrvelHTML.h"
#include "app/QtCommonDialogs.h"
#include "app/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    // --version and --help, as any program on the command line; anything else is ignored, since
    // files open only from the menu.
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Editor de Documentos em linguagem HTML"));
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    if (options.parse(app.arguments())) {
        if (options.isSet(help))
            options.showHelp();
        if (options.isSet(version))
            options.showVersion();
    }

    QtCommonDialogs dialogs;
    createWindows(dialogs);
    dialogs.setOwner(FmHTML);
    FmHTML->show();
    // Asked once the window is on the screen, so the question has a window to stand over.
    QTimer::singleShot(0, FmHTML, [] { FmHTML->recovery().offerCopies(); });
    const int result = app.exec();
    destroyWindows();
    return result;
}
