#pragma once
// The program's command line: --help and --version, answered without a display, the file named on
// it, opened at start as Open opens one, and --sem-realce, which starts with the colouring off.

#include <QString>
#include <QStringList>
#include <optional>

class TFmHTML;

namespace CommandLine {

// When the arguments ask for --help or --version, prints the answer and returns the exit status,
// before anything needs a display; nothing when the program is to start.
[[nodiscard]] std::optional<int> answerWithoutDisplay(int argc, char *argv[]);

// When there is no graphical session to show the window in (no X or Wayland display in the
// environment or on the command line, no platform named by QT_QPA_PLATFORM or -platform), says so
// on one line and returns the exit status, before Qt would abort; nothing when the program can
// start.
[[nodiscard]] std::optional<int> refuseWithoutDisplay(int argc, char *argv[]);

// What the arguments ask of the start.
struct Start
{
    QString file; // as an absolute path; empty for none
    bool colouring = true;
};

// The start the arguments ask for: the file they name (the first of several) and the options. An
// unknown option is reported on `errors` and makes the result nothing.
[[nodiscard]] std::optional<Start> startArguments(const QStringList &arguments, QString *errors = nullptr);

// Before the window shows: the colouring off when the arguments ask for it, until the context menu
// turns it on again; nothing is stored.
void applyOptions(TFmHTML &window, const Start &start);

// At start, once the window shows: the recovery question first, then the file, unless a recovered
// document now fills the window.
void openAtStart(TFmHTML &window, const QString &file);

} // namespace CommandLine
