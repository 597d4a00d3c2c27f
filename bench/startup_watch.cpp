// SPDX-License-Identifier: GPL-3.0-or-later
// Measures programs from outside, as a reader sees them: the time from the start of the process
// to the first frame painted in its window, and the process's peak memory (resident set). It
// needs an X server with the DAMAGE extension and no other clients; startup_bench.sh starts one.
//
// Usage: startup_watch RUNS PROGRAM...
// Each run starts every PROGRAM once, the order turned round from one run to the next, waits for
// its first frame, lets it settle, closes its window as a window manager would and collects its
// resource use. Prints every launch, then the median of each program and its ratio to the last.

#include "harness/close_message.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long a program may take to show its first frame, and then to end once asked to.
constexpr milliseconds Patience{20000};
// The program's own start-up may go on painting after its first frame; memory is read at exit.
constexpr milliseconds Settle{500};

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct Launch {
    double firstFrameMs = 0;
    long peakKiB = 0;
    int status = -1;
};

class Watcher {
public:
    explicit Watcher(Display& display) : display_(display), root_(DefaultRootWindow(&display)) {
        int errorBase = 0;
        if (XDamageQueryExtension(&display_, &damageEventBase_, &errorBase) == 0) {
            throw std::runtime_error("the X server has no DAMAGE extension");
        }
        // Drawing anywhere on the screen, including into every top-level window, is damage to the
        // root window; mapping a top-level window is a structure change of the root.
        XSelectInput(&display_, root_, SubstructureNotifyMask);
        damage_ = XDamageCreate(&display_, root_, XDamageReportRawRectangles);
        XSync(&display_, False);
        Drain();
    }
    ~Watcher() { XDamageDestroy(&display_, damage_); }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    Launch Measure(const std::string& program) {
        const Clock::time_point start = Clock::now();
        const pid_t child = Start(program);
        const Window window = AwaitMap(child, start);
        Launch launch;
        launch.firstFrameMs =
            std::chrono::duration<double, std::milli>(AwaitFirstFrame(window, child, start) - start)
                .count();
        std::this_thread::sleep_for(Settle);
        Drain();
        AskToClose(window);
        Collect(child, launch);
        Drain();
        return launch;
    }

private:
    static pid_t Start(const std::string& program) {
        const pid_t child = fork();
        if (child == 0) {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            std::perror(program.c_str());
            _exit(127);
        }
        if (child < 0) {
            throw std::runtime_error("fork failed");
        }
        return child;
    }

    // The next event, or nothing if none came before the deadline.
    std::optional<XEvent> NextEvent(Clock::time_point deadline) {
        while (XPending(&display_) == 0) {
            const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return std::nullopt;
            }
            pollfd connection{ConnectionNumber(&display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(std::min<long>(left.count(), 100)));
        }
        XEvent event;
        XNextEvent(&display_, &event);
        return event;
    }

    void Drain() {
        while (XPending(&display_) > 0) {
            XEvent event;
            XNextEvent(&display_, &event);
        }
    }

    static void Fail(pid_t child, const std::string& why) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        throw std::runtime_error(why);
    }

    // The program's main window: the first ordinary top-level window mapped after its start.
    Window AwaitMap(pid_t child, Clock::time_point start) {
        while (const auto event = NextEvent(start + Patience)) {
            if (event->type == MapNotify && event->xmap.event == root_ &&
                event->xmap.override_redirect == False) {
                return event->xmap.window;
            }
        }
        Fail(child, "no window was mapped");
        return None;
    }

    // The first drawing inside the window after it was mapped: its first painted frame.
    Clock::time_point AwaitFirstFrame(Window window, pid_t child, Clock::time_point start) {
        XWindowAttributes where{};
        XGetWindowAttributes(&display_, window, &where);
        while (const auto event = NextEvent(start + Patience)) {
            if (event->type != damageEventBase_ + XDamageNotify) {
                continue;
            }
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(*event);
            const XRectangle& area = damage.area;
            if (area.x < where.x + where.width && area.x + area.width > where.x &&
                area.y < where.y + where.height && area.y + area.height > where.y) {
                return Clock::now();
            }
        }
        Fail(child, "the window was never painted");
        return {};
    }

    void AskToClose(Window window) { harness::SendCloseMessage(&display_, window); }

    static void Collect(pid_t child, Launch& launch) {
        const Clock::time_point deadline = Clock::now() + Patience;
        int status = 0;
        rusage usage{};
        while (wait4(child, &status, WNOHANG, &usage) == 0) {
            if (Clock::now() > deadline) {
                Fail(child, "the program did not end when its window was closed");
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        launch.peakKiB = usage.ru_maxrss;
        launch.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    Display& display_;
    Window root_;
    int damageEventBase_ = 0;
    Damage damage_ = None;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Name(const std::string& program) {
    return program.substr(program.find_last_of('/') + 1);
}

int Run(int runs, const std::vector<std::string>& programs) {
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        std::fputs("startup_watch: cannot open the display\n", stderr);
        return 1;
    }
    Watcher watcher(*display);
    std::vector<std::vector<double>> frames(programs.size()), peaks(programs.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t which = run % 2 == 0 ? turn : programs.size() - 1 - turn;
            const Launch launch = watcher.Measure(programs[which]);
            std::printf("run %2d  %-16s first frame %7.1f ms  peak RSS %7ld KiB  exit %d\n",
                        run + 1, Name(programs[which]).c_str(), launch.firstFrameMs, launch.peakKiB,
                        launch.status);
            if (launch.status != 0) {
                std::fprintf(stderr, "startup_watch: %s ended with status %d\n",
                             programs[which].c_str(), launch.status);
                return 1;
            }
            frames[which].push_back(launch.firstFrameMs);
            peaks[which].push_back(static_cast<double>(launch.peakKiB));
        }
    }
    const double baseFrame = Median(frames.back());
    const double basePeak = Median(peaks.back());
    std::printf("\nmedians of %d runs (ratio to %s)\n", runs, Name(programs.back()).c_str());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double frame = Median(frames[i]);
        const double peak = Median(peaks[i]);
        std::printf("%-16s first frame %7.1f ms (%.2f)  peak RSS %7.0f KiB (%.2f)\n",
                    Name(programs[i]).c_str(), frame, frame / baseFrame, peak, peak / basePeak);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc >= 3 ? std::atoi(argv[1]) : 0;
    if (runs <= 0) {
        std::fputs("usage: startup_watch RUNS PROGRAM...\n", stderr);
        return 2;
    }
    try {
        return Run(runs, std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_watch: %s\n", error.what());
        return 1;
    }
}
