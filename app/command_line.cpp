// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.hpp"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

const QString Description = QStringLiteral(
    "LOOMSONG is a book of ten sonnets cut into strips. Line k of every sonnet rhymes with\n"
    "line k of every other, so any choice of one page for each of the fourteen lines makes a\n"
    "sonnet that scans and rhymes.\n"
    "\n"
    "The window opens on page 1 as written. \"Next Page\" and \"Previous Page\" turn the\n"
    "pages; \"Random Cut Sonnet\" weaves a sonnet from lines of pages drawn at random, with\n"
    "each line's page number beside it; \"Uncut Sonnet\" goes back to page 1. A click on the\n"
    "verse starts the automatic mode (\"timer\" appears): a new cut sonnet every seventy\n"
    "seconds, until the next click. Closing the window ends the program.\n"
    "\n"
    "LOOMSONG takes no options of its own beyond the two below. The toolkit's options, such as\n"
    "-platform, -display, -style and -reverse, go to Qt; see loomsong(1).");

const QString Licence = QStringLiteral(
    "Copyright (C) 2026 The LOOMSONG developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n");

// The parser with LOOMSONG's two options. The toolkit's options are single-dash words
// (-stylesheet, -reverse): read as letters bundled together, they would contain -h or -v.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help and exits.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version and the licence and exits.")};

    Parser() {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(Description);
        parser.addOption(help);
        parser.addOption(version);
    }
};

void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

Request ReadCommandLine(const QStringList& arguments) {
    Parser reader;
    // The toolkit's options and any other word are unknown here; they are not errors, since Qt
    // takes its own later and has always passed over the rest.
    reader.parser.parse(arguments);
    if (reader.parser.isSet(reader.help)) {
        return Request::Help;
    }
    if (reader.parser.isSet(reader.version)) {
        return Request::Version;
    }
    return Request::OpenWindow;
}

QString HelpText() {
    return Parser().parser.helpText();
}

QString VersionText() {
    return QStringLiteral("loomsong " LOOMSONG_VERSION "\n") + Licence;
}

std::optional<int> AnswerRequestForInformation(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const Request request = ReadCommandLine(arguments);
    if (request == Request::OpenWindow) {
        return std::nullopt;
    }
    // Gives the help's usage line the name the program was called by; opens no window.
    const QCoreApplication core(argc, argv);
    Print(request == Request::Help ? HelpText() : VersionText());
    return EXIT_SUCCESS;
}

} // namespace app
