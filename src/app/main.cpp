// Orvel HTML: starts the application, creates its windows and runs the event loop.

#include "app/OrvelHTML.h"
#include "app/QtCommonDialogs.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
    QtCommonDialogs dialogs;
    createWindows(dialogs);
    dialogs.setOwner(FmHTML);
    FmHTML->show();
    const int result = app.exec();
    destroyWindows();
    return result;
}
