#pragma once
// The program's command line: --help and --version, answered without a display, and the file named
// on it, opened at start as Open opens one.

#include <QString>
#include <QStringList>
#include <optional>

class TFmHTML;

namespace CommandLine {

// When the arguments ask for --help or --version, prints the answer and returns the exit status,
// before anything needs a display; nothing when the program is to start.
[[nodiscard]] std::optional<int> answerWithoutDisplay(int argc, char *argv[]);

// The file the arguments name (the first of several), as an absolute path; empty for none. An
// unknown option is reported on `errors` and makes the result nothing.
[[nodiscard]] std::optional<QString> fileArgument(const QStringList &arguments, QString *errors = nullptr);

// At start, once the window shows: the recovery question first, then the file, unless a recovered
// document now fills the window.
void openAtStart(TFmHTML &window, const QString &file);

} // namespace CommandLine
