#include "app/entry.hpp"
#include "book/sonnets.hpp"
#include "tests/window/error_box_recorder.hpp"
#include "ui/Unit1.hpp"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A main form whose window cannot be made.
template <class Error>
class UnbuildableForm : public vcl::TForm {
public:
    explicit UnbuildableForm(QWidget* owner = nullptr) : vcl::TForm(owner) {
        throw Error("Cannot create window");
    }
};

TEST(Entry, ExceptionAtFormCreationIsShownOnceAndFailsTheExit) {
    const ErrorBoxRecorder recorder;
    // A pointer left over from before: a form that was never made must not keep it.
    alignas(UnbuildableForm<vcl::Exception>)
        std::byte stale[sizeof(UnbuildableForm<vcl::Exception>)];
    auto* form = reinterpret_cast<UnbuildableForm<vcl::Exception>*>(stale);
    EXPECT_EQ(app::RunApplication(form), app::ExitFailed);
    EXPECT_EQ(form, nullptr);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "Cannot create window.");
    EXPECT_EQ(recorder.boxes[0].title, vcl::Application->Title());
}

TEST(Entry, ForeignExceptionIsShownAsAnEmptyBox) {
    const ErrorBoxRecorder recorder;
    UnbuildableForm<std::runtime_error>* form = nullptr;
    EXPECT_EQ(app::RunApplication(form), app::ExitFailed);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, "");
}

TEST(Entry, ClosingTheMainWindowEndsTheRunWithSuccess) {
    const ErrorBoxRecorder recorder;
    int shownLines = 0;
    QTimer::singleShot(0, [&shownLines] {
        shownLines = static_cast<int>(Form1->MemoPage->document()->blockCount()) - 1;
        Form1->close();
    });
    EXPECT_EQ(app::RunApplication(Form1), app::ExitClosed);
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(shownLines, book::LinesPerSonnet) << "the form was shown with page 1";
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(Entry, WindowsBelongToTheProgramsDesktopEntry) {
    app::NameForTheDesktop();
    const QFileInfo entry(QStringLiteral(LOOMSONG_DESKTOP_ENTRY));
    EXPECT_TRUE(entry.exists()) << entry.filePath().toStdString();
    EXPECT_EQ(QGuiApplication::desktopFileName() + ".desktop", entry.fileName());
}

struct Finished {
    bool exited = false;
    int status = -1;
    bool dumpedCore = false;
    std::string errorOutput;
};

// Runs the built program with no display of any kind in its environment, or with DISPLAY naming
// one where no X server answers.
Finished RunWithoutDisplay(const char* display) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe[1], STDERR_FILENO);
        ::close(pipe[0]);
        ::close(pipe[1]);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        if (display != nullptr) {
            ::setenv("DISPLAY", display, 1);
        }
        ::execl(LOOMSONG_PROGRAM, LOOMSONG_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipe[1]);
    Finished finished;
    std::array<char, 512> buffer{};
    for (ssize_t n; (n = ::read(pipe[0], buffer.data(), buffer.size())) > 0;) {
        finished.errorOutput.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    finished.exited = WIFEXITED(status);
    finished.status = finished.exited ? WEXITSTATUS(status) : -1;
    finished.dumpedCore = WIFSIGNALED(status) && WCOREDUMP(status);
    return finished;
}

TEST(Entry, WithoutADisplayTheProgramSaysSoOnOneLineAndFails) {
    for (const char* display : {static_cast<const char*>(nullptr), ":9999"}) {
        const Finished finished = RunWithoutDisplay(display);
        const std::string name = display != nullptr ? display : "(none)";
        EXPECT_TRUE(finished.exited) << "ended by a signal; DISPLAY " << name;
        EXPECT_FALSE(finished.dumpedCore) << name;
        EXPECT_EQ(finished.status, app::ExitFailed) << name;
        ASSERT_FALSE(finished.errorOutput.empty()) << name;
        EXPECT_EQ(finished.errorOutput.find('\n'), finished.errorOutput.size() - 1)
            << finished.errorOutput;
    }
}

} // namespace
