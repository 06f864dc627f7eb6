// Orvel HTML: starts the application, creates its windows and runs the event loop.

#include "app/OrvelHTML.h"
#include "app/QtCommonDialogs.h"
#include "app/Startup.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    // --version and --help, as any program on the command line; files open only from the menu.
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Editor de Documentos em linguagem HTML"));
    options.addHelpOption();
    options.addVersionOption();
    options.process(app);

    QtCommonDialogs dialogs;
    createWindows(dialogs);
    dialogs.setOwner(FmHTML);
    FmHTML->show();
    const int result = app.exec();
    destroyWindows();
    return result;
}
