#pragma once
// FB24's command line. The program is set up by its settings file alone and takes no
// arguments of its own but --help and --version, which print and end before any window,
// font, sound or voice is made (even with no display). Anything else that Qt's own options
// (-platform, -style, …) do not take is a usage error: a line naming it, exit 2.
//   int main(int argc, char* argv[]) {
//       if (const std::optional<int> exit = commandline::answered(argc, argv)) return *exit;
//       QApplication app(argc, argv);
//       if (const std::optional<int> exit = commandline::refused(app.arguments())) return *exit;
#include <QStringList>

#include <optional>

namespace commandline {

// The exit code when the arguments ask for --help or --version, after printing the answer.
std::optional<int> answered(int argc, char* argv[]);
// The exit code when arguments (as QCoreApplication leaves them, Qt's own taken out) hold one
// the program does not take, after saying so on standard error.
std::optional<int> refused(const QStringList& arguments);

}  // namespace commandline
