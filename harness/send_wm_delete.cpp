// SPDX-License-Identifier: GPL-3.0-or-later
// Asks a top-level window to close the way a window manager does when its close button is
// pressed, for the scripts that work the real window without a window manager.
//
// Usage: send_wm_delete WINDOW_ID   (decimal, or hexadecimal with 0x)
// Fails when the window does not take part in the WM_DELETE_WINDOW protocol, since a window
// manager would then have to kill its client instead of asking it to close.

#include "harness/close_message.hpp"

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "send_wm_delete: not a window id: %s\n", argv[1]);
        return 2;
    }

    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "send_wm_delete: cannot open the display\n");
        return 1;
    }
    if (!harness::TakesCloseMessage(display.get(), window)) {
        std::fprintf(stderr, "send_wm_delete: window 0x%lx does not list WM_DELETE_WINDOW\n",
                     window);
        return 1;
    }
    if (!harness::SendCloseMessage(display.get(), window)) {
        std::fprintf(stderr, "send_wm_delete: sending to window 0x%lx failed\n", window);
        return 1;
    }
    return 0;
}
