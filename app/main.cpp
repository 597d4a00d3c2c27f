// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.hpp"
#include "app/entry.hpp"
#include "ui/Unit1.hpp"
#include "vcl/application.hpp"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

// Help and version are answered before the display check, so they print even where no window could
// open; the returned value is the exit status.
int main(int argc, char* argv[]) {
    if (const auto answered = app::AnswerRequestForInformation(argc, argv)) {
        return *answered;
    }
    const std::vector<std::string> arguments(argv, argv + argc);
    const auto isSet = [](const char* name) { return std::getenv(name) != nullptr; };
    // Only whether each environment variable exists reaches the check; any problem it names ends
    // the program before the application object is built.
    if (const auto problem = vcl::MissingDisplay(arguments, isSet)) {
        std::cerr << "loomsong: " << *problem << '\n';
        return app::ExitFailed;
    }
    vcl::TApplication application(argc, argv);
    app::NameForTheDesktop();
    return app::RunApplication(Form1);
}
