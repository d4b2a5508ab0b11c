// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line, answered in the program's language (French
// unless English is chosen, ui/language.h): --help, --version, --page to
// open the window on a study page, and --lang to choose the language; a
// file named after them is a recording to open in the measurement window.
// Without arguments the program starts as it always does.
#include <QStringList>

#include <optional>

class QTextStream;

namespace asserv {

struct CommandLine {
    // The top tab control's page to show at start; empty: the default one.
    std::optional<int> page;
    // Set when the program ends at once with this status (help, version,
    // or a misuse reported on the error stream).
    std::optional<int> exitStatus;
    // --dump-layout: print the window's layout (MainWindow::layoutLines)
    // on the output and end, without showing the window.
    bool dumpLayout = false;
    // A recording named after the options: opened in the measurement
    // window of the page shown, once the window is shown.
    std::optional<QString> recording;
};

enum class CommandLineStage {
    // Before the application object exists: the toolkit's own options are
    // still among the arguments, so only --help and --version are answered
    // (they need no display).
    beforeToolkit,
    // Once the toolkit has taken its options out: everything is checked.
    toolkitOptionsRemoved,
};

// arguments: the program name first. Help and version go to out, errors to err.
CommandLine parseCommandLine(const QStringList& arguments, CommandLineStage stage, QTextStream& out,
                             QTextStream& err);

// The arguments as the system handed them over.
QStringList argumentList(int argc, char** argv);

// Page numbers of the top tab control that --page names.
inline constexpr int kFirstOrderPage = 1;
inline constexpr int kSecondOrderPage = 2;

} // namespace asserv
