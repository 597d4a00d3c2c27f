// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.hpp"
#include "app/entry.hpp"
#include "book/sonnets.hpp"
#include "tests/window/error_box_recorder.hpp"
#include "ui/Unit1.hpp"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A main form whose window cannot be made.
template <class Error>
class UnbuildableForm : public vcl::TForm {
public:
    // Throwing after the base TForm is built makes the base unwind again, so each test meets the
    // failure exactly where the program would first make its main window; Error picks whether that
    // is a vcl::Exception or an exception from outside the toolkit.
    explicit UnbuildableForm(QWidget* owner = nullptr) : vcl::TForm(owner) {
        throw Error("Cannot create window");
    }
};

// The thrown text "Cannot create window" comes back with a full stop added, under the
// application's title, in exactly one box.
TEST(Entry, ExceptionAtFormCreationIsShownOnceAndFailsTheExit) {
    // For as long as the recorder lives, every error box goes into recorder.boxes instead of onto
    // the screen.
    const ErrorBoxRecorder recorder;
    // A pointer left over from before: a form that was never made must not keep it.
    alignas(UnbuildableForm<vcl::Exception>)
        std::byte stale[sizeof(UnbuildableForm<vcl::Exception>)];
    // The storage is never built into a form, so form starts out non-null and pointing at nothing
    // made; the test then checks that RunApplication writes null over it through the reference it
    // takes.
    auto* form = reinterpret_cast<UnbuildableForm<vcl::Exception>*>(stale);
    EXPECT_EQ(app::RunApplication(form), app::ExitFailed);
    EXPECT_EQ(form, nullptr);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Cannot create window.");
    EXPECT_EQ(recorder.boxes[0].title, vcl::Application->Title());
}

// std::runtime_error is not a vcl::Exception, and its message does not reach the box: the run
// still fails, but the one box shown is empty.
TEST(Entry, ForeignExceptionIsShownAsAnEmptyBox) {
    const ErrorBoxRecorder recorder;
    // Starting from null, unlike the test above, so that only the box text is checked here.
    UnbuildableForm<std::runtime_error>* form = nullptr;
    EXPECT_EQ(app::RunApplication(form), app::ExitFailed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "");
}

TEST(Entry, ClosingTheMainWindowEndsTheRunWithSuccess) {
    const ErrorBoxRecorder recorder;
    int shownLines = 0;
    // The single-shot timer fires only once RunApplication's event loop is running, which is after
    // Form1 has been made and shown. So it sees the first page and then closes the window, and
    // closing the window ends the loop.
    QTimer::singleShot(0, [&shownLines] {
        // The page pane holds fourteen lines and a final line break, so fifteen blocks, and one is
        // taken off to get back to fourteen.
        shownLines = static_cast<int>(Form1->MemoPage->document()->blockCount()) - 1;
        Form1->close();
    });
    EXPECT_EQ(app::RunApplication(Form1), app::ExitClosed);
    // After a run that ends normally, Form1 keeps its form, unlike the failed runs above, where it
    // is set to null.
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(shownLines, book::LinesPerSonnet) << "the form was shown with page 1";
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(Entry, WindowsBelongToTheProgramsDesktopEntry) {
    // The name set here, with ".desktop" added, must match the file name of the entry at the path
    // the build gives as LOOMSONG_DESKTOP_ENTRY.
    app::NameForTheDesktop();
    const QFileInfo entry(QStringLiteral(LOOMSONG_DESKTOP_ENTRY));
    EXPECT_TRUE(entry.exists()) << entry.filePath().toStdString();
    EXPECT_EQ(QGuiApplication::desktopFileName() + ".desktop", entry.fileName());
}

// The command line

TEST(CommandLine, OnlyHelpAndVersionAreLoomsongsOwn) {
    using enum app::Request;
    // Each case lists the words after the program's name and what they must ask for. Help wins
    // when both are given; toolkit options are passed over; "--" hides whatever follows it.
    const struct {
        QStringList arguments;
        app::Request request;
    } cases[] = {
        {{}, OpenWindow},
        {{"--help"}, Help},
        {{"-h"}, Help},
        {{"--version"}, Version},
        {{"-v"}, Version},
        {{"--version", "--help"}, Help},
        // The toolkit's own options: single-dash words holding the letters h and v.
        {{"-stylesheet", "paper.qss"}, OpenWindow},
        {{"-reverse"}, OpenWindow},
        {{"-platform", "offscreen", "-display", ":1", "-style", "fusion"}, OpenWindow},
        {{"-platform", "offscreen", "--help"}, Help},
        {{"-reverse", "-v"}, Version},
        // Words that are not ours were never refused, and are not now.
        {{"--hepl"}, OpenWindow},
        {{"sonnets.txt"}, OpenWindow},
        {{"--", "--help"}, OpenWindow},
    };
    for (const auto& c : cases) {
        // ReadCommandLine takes the whole argument list, program name first, so a name is put in
        // front of every case.
        const QStringList arguments = QStringList{QStringLiteral("loomsong")} + c.arguments;
        EXPECT_EQ(app::ReadCommandLine(arguments), c.request) << arguments.join(' ').toStdString();
    }
}

// The outcome of one child run; status stays -1 unless the child exited normally, and the default
// values are what comes back when the pipes cannot be made.
struct Finished {
    bool exited = false;
    int status = -1;
    bool dumpedCore = false;
    std::string output;
    std::string errorOutput;
};

// Where the built program is to look for a display: the variables set (all others that name
// one are unset) and the arguments after the program's name.
struct Surroundings {
    // These are set after the display variables are unset in the child, so a case can put back
    // just the ones it means to test.
    std::vector<std::pair<std::string, std::string>> environment;
    std::vector<std::string> arguments;
};

// Reads until read returns 0 at end of file or -1 on error, and then closes the descriptor, which
// the caller hands over.
std::string ReadAll(int descriptor) {
    std::string text;
    std::array<char, 512> buffer{};
    for (ssize_t n; (n = ::read(descriptor, buffer.data(), buffer.size())) > 0;) {
        text.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(descriptor);
    return text;
}

// Runs the built program where no display answers, and waits for it to end.
Finished RunWithoutDisplay(const Surroundings& surroundings) {
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    // If either pipe fails, the default Finished comes back with exited false, and each test's
    // first check then fails.
    if (::pipe(out.data()) != 0 || ::pipe(err.data()) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // After dup2 the child closes its own copies of all four ends, so that once it exits, only
        // the parent's read ends stay open and ReadAll can see end of file.
        for (const int descriptor : {out[0], out[1], err[0], err[1]}) {
            ::close(descriptor);
        }
        // The host's display and logging settings must not reach the child: each case starts with
        // none of them set, and QT_LOGGING_RULES could otherwise add lines to the error output.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "XDG_SESSION_TYPE", "QT_LOGGING_RULES"}) {
            ::unsetenv(name);
        }
        for (const auto& [name, value] : surroundings.environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        // execv wants char*, so the pointers are cast; the strings belong to surroundings and
        // outlive the exec call.
        std::vector<char*> argv{const_cast<char*>(LOOMSONG_PROGRAM)};
        for (const std::string& argument : surroundings.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv needs the list to end with a null pointer; if the exec fails, the child leaves
        // through _exit(127) without running the parent's exit handlers.
        argv.push_back(nullptr);
        ::execv(LOOMSONG_PROGRAM, argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Finished finished;
    // Both texts are far smaller than a pipe's buffer: the child never waits on the second.
    finished.output = ReadAll(out[0]);
    finished.errorOutput = ReadAll(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS only means something after a normal exit; a core dump counts only when a signal
    // ended the child.
    finished.exited = WIFEXITED(status);
    finished.status = finished.exited ? WEXITSTATUS(status) : -1;
    finished.dumpedCore = WIFSIGNALED(status) && WCOREDUMP(status);
    return finished;
}

// A socket that no compositor answers: bound once, then left with no one listening.
std::string DeadSocket() {
    // Any file left from an earlier run is removed first, because bind fails on a path that
    // already exists.
    const std::string path = testing::TempDir() + "entry_test_dead_wayland";
    ::unlink(path.c_str());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sun_path minus one characters are copied, and the zeroed address keeps the ending
    // null.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding creates the socket file; closing the socket without ever listening leaves a path
    // where every connection is refused. An empty string reports that bind failed.
    const bool bound =
        ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound ? path : std::string();
}

// For each case the program must exit normally with ExitFailed and no core, writing exactly one
// line to its error output. That line must hold every expected cause and none of Qt's phrases that
// blame the installation.
TEST(Entry, WithoutADisplayTheProgramNamesTheCauseOnOneLineAndFails) {
    const std::string deadSocket = DeadSocket();
    ASSERT_FALSE(deadSocket.empty());
    // This path is never made, unlike deadSocket, so the program meets a missing socket rather
    // than a dead one.
    const std::string nowhere = testing::TempDir() + "entry_test_no_such_socket";
    const struct {
        const char* name;
        Surroundings surroundings;
        std::vector<std::string> causes; // what the line must say
    } cases[] = {
        {"nothing set", {}, {"DISPLAY and WAYLAND_DISPLAY are not set"}},
        {"no X server at DISPLAY", {{{"DISPLAY", ":9999"}}, {}}, {"X11", "no X server", ":9999"}},
        {"-display without DISPLAY", {{}, {"-display", ":9999"}}, {"no X server", ":9999"}},
        {"--display without DISPLAY", {{}, {"--display", ":9999"}}, {"no X server", ":9999"}},
        {"no compositor at the socket, no DISPLAY",
         {{{"WAYLAND_DISPLAY", deadSocket}}, {}},
         {"Wayland", "X11", "DISPLAY is not set"}},
        {"Qt's debug output on",
         {{{"DISPLAY", ":9999"}, {"QT_LOGGING_RULES", "qt.qpa.*=true"}}, {}},
         {"X11: no X server answers at :9999"}},
        {"no socket, no X server",
         {{{"WAYLAND_DISPLAY", nowhere}, {"DISPLAY", ":9999"}}, {}},
         {"Wayland", "X11", ":9999"}},
    };
    for (const auto& c : cases) {
        const Finished finished = RunWithoutDisplay(c.surroundings);
        const std::string& line = finished.errorOutput;
        EXPECT_TRUE(finished.exited) << c.name << ": ended by a signal";
        EXPECT_FALSE(finished.dumpedCore) << c.name;
        EXPECT_EQ(finished.status, app::ExitFailed) << c.name;
        ASSERT_FALSE(line.empty()) << c.name;
        // The first line break falling on the last character means the output is exactly one line,
        // ended by its break.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << c.name << ": " << line;
        for (const std::string& cause : c.causes) {
            EXPECT_NE(line.find(cause), std::string::npos) << c.name << ": " << line;
        }
        // Qt's own lines, which blame an installation that is sound.
        for (const char* misleading : {"even though it was found", "Could not find the Qt",
                                       "Reinstalling", "no Qt platform plugin"}) {
            EXPECT_EQ(line.find(misleading), std::string::npos) << c.name << ": " << line;
        }
    }
    ::unlink(deadSocket.c_str());
}

// Everything after the usage line, which names the program as it was called.
std::string AfterFirstLine(const std::string& text) {
    // With no line break, find gives npos and npos + 1 wraps round to 0, so the whole text comes
    // back.
    return text.substr(text.find('\n') + 1);
}

TEST(Entry, HelpAndVersionArePrintedWithoutADisplayAndEndWithSuccess) {
    const std::string help = app::HelpText().toStdString();
    const std::string version = app::VersionText().toStdString();
    const struct {
        const char* argument;
        bool isHelp;
    } cases[] = {{"--help", true}, {"-h", true}, {"--version", false}, {"-v", false}};
    for (const auto& c : cases) {
        // The "-reverse" in front shows that a toolkit option does not hide our own options. The
        // display variables are unset, so the output also shows that neither request needs a
        // display.
        const Finished finished = RunWithoutDisplay({{}, {"-reverse", c.argument}});
        EXPECT_TRUE(finished.exited) << c.argument;
        EXPECT_EQ(finished.status, EXIT_SUCCESS) << c.argument;
        EXPECT_EQ(finished.errorOutput, "") << c.argument;
        if (c.isHelp) {
            EXPECT_TRUE(finished.output.starts_with("Usage: " LOOMSONG_PROGRAM)) << finished.output;
            // The usage line names the program as it was called, which is the built program's path
            // here and not in this process, so only the rest of the text is compared.
            EXPECT_EQ(AfterFirstLine(finished.output), AfterFirstLine(help)) << c.argument;
        } else {
            EXPECT_EQ(finished.output, version) << c.argument;
        }
    }
    // String literal joining puts the build's version straight into the expected first line.
    EXPECT_TRUE(version.starts_with("loomsong " LOOMSONG_VERSION "\n")) << version;
    EXPECT_NE(version.find("GPL-3.0-or-later"), std::string::npos) << version;
    for (const char* said : {"no options of its own", "\"Random Cut Sonnet\"", "-platform",
                             "-h, --help", "-v, --version"}) {
        EXPECT_NE(help.find(said), std::string::npos) << said << " missing from:\n" << help;
    }
}

} // namespace
