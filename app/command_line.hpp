// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace app {

// What a command line asks of the program. LOOMSONG has no options of its own beyond the two
// requests for information; everything else on the line is left to the toolkit, which takes its
// own options (-platform, -display, -style and the rest) and passes over what it does not know.
enum class Request { OpenWindow, Help, Version };

// Reads the program's arguments, the program file first. Help wins over the version when both are
// asked for.
Request ReadCommandLine(const QStringList& arguments);

// What --help prints: what LOOMSONG is, how its window is used, and the options.
QString HelpText();

// What --version prints: the version and the licence.
QString VersionText();

// Prints the help or the version on standard output when the command line asks for either, and
// gives the exit status; nothing when the window is wanted. Needs no display: it runs before the
// application object exists.
std::optional<int> AnswerRequestForInformation(int& argc, char** argv);

} // namespace app
