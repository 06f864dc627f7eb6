/*
 * Turns the program's arguments into an early exit or into the state of the main window. The two
 * checks that need no display come first and end the start when they return a status;
 * startArguments then parses the same options into a Start. applyOptions uses its colouring before
 * the window shows, and openAtStart its file afterwards. The help answer and the real parse share
 * one description of the options, so what is listed is what is accepted.
 */
#include "mainwindow/CommandLine.h"

#include "core/FileNames.h"
#include "widgets/CommonDialogs.h"
#include "mainwindow/HtmlColouring.h"
#include "mainwindow/Memo.h"
#include "mainwindow/OrvelHTML.h"
#include "mainwindow/Startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QUrl>
#include <cstdio>

namespace {

const QString kNoColouring = QStringLiteral("sem-realce");

// Compared with whole arguments before any parser exists, so a new spelling of help or version has
// to be added here too.
const QStringList kAnswers = {QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-?"),
                              QStringLiteral("--help-all"), QStringLiteral("-v"), QStringLiteral("--version")};

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Editor de Documentos em linguagem HTML"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(kNoColouring, QStringLiteral("Inicia com o realce de sintaxe desligado.")));
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("O documento a abrir ao iniciar."),
                                 QStringLiteral("[ARQUIVO]"));
}

QString absolutePath(const QString &argument)
{
    // A desktop may hand over a file:// address instead of a path.
    const QString path = argument.startsWith(QLatin1String("file:")) ? QUrl(argument).toLocalFile() : argument;
    return FileNames::absolutePath(path);
}

} // namespace

namespace CommandLine {

std::optional<int> answerWithoutDisplay(int argc, char *argv[])
{
    bool asked = false;
    for (int i = 1; i < argc && !asked; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        // What follows "--" is a file name, so "-- -h" asks for a file called -h and not for help.
        if (argument == QLatin1String("--"))
            break;
        asked = kAnswers.contains(argument);
    }
    if (!asked)
        return std::nullopt;
    // A core application only: --help and --version work over ssh or in a script, with no display.
    QCoreApplication app(argc, argv);
    setApplicationIdentity();
    QTranslator qtTranslation; // the program speaks Brazilian Portuguese here too
    // When the translation can't be loaded, the answer is still printed, with Qt's own texts
    // untranslated.
    if (qtTranslation.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslation);
    QCommandLineParser parser;
    describe(parser);
    parser.process(app); // prints the answer and ends the program
    return 0;
}

std::optional<int> refuseWithoutDisplay(int argc, char *argv[])
{
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        // A variable set to an empty string counts as unset, and one that holds anything is
        // enough; whether that display can be reached is not tested here.
        if (!qEnvironmentVariableIsEmpty(variable))
            return std::nullopt;
    }
    // Qt's own options, which it reads with one dash or two, before any "--".
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument = argv[i];
        if (argument == "--")
            break;
        // Drops one dash of two, so "--platform" and "-platform" both compare equal to "-platform"
        // below.
        const QByteArray option = argument.startsWith("--") ? argument.mid(1) : argument;
        if (option == "-platform" || option == "-display")
            return std::nullopt;
    }
    std::fprintf(stderr, "%s\n",
                 QStringLiteral("Nenhuma sessão gráfica encontrada (DISPLAY e WAYLAND_DISPLAY vazias): inicie o "
                                "programa numa sessão gráfica, ou numa tela virtual com xvfb-run orvelhtml.")
                     .toLocal8Bit()
                     .constData());
    return 1;
}

std::optional<Start> startArguments(const QStringList &arguments, QString *errors)
{
    QCommandLineParser parser;
    describe(parser);
    // parse() reports a failure where process() would print it and end the program, so the caller
    // decides what to do. It skips the first entry, which must be the program's name.
    if (!parser.parse(arguments)) {
        if (errors)
            *errors = parser.errorText();
        return std::nullopt;
    }
    Start start;
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        start.file = absolutePath(files.constFirst());
    start.colouring = !parser.isSet(kNoColouring);
    return start;
}

void applyOptions(TFmHTML &window, const Start &start)
{
    window.colouring().setEnabled(start.colouring);
}

// Recovery is offered even when no file was named, so that call has to stay ahead of the empty
// check.
void openAtStart(TFmHTML &window, const QString &file)
{
    const bool recovered = window.offerRecoveryCopies();
    if (file.isEmpty())
        return;
    // Opening the file now would replace the recovered text, so the user is told that it was left
    // unopened.
    if (recovered) {
        window.commonDialogs().showInformation(
            QStringLiteral("O documento recuperado ocupa a janela; o arquivo %1 não foi aberto.").arg(file));
        return;
    }
    window.openDocumentFile(file);
}

} // namespace CommandLine
