// Orvel HTML: starts the application, creates its windows and runs the event loop.

#include "app/DocumentRecovery.h"
#include "app/OrvelHTML.h"
#include "app/QtCommonDialogs.h"
#include "app/Startup.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication(app);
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
