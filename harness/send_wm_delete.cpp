// Asks a top-level window to close the way a window manager does when its close button is
// pressed: a WM_DELETE_WINDOW client message. The end-to-end test runs without a window manager,
// so it sends the message itself.
//
// Usage: send_wm_delete WINDOW_ID   (decimal, or hexadecimal with 0x)
// Fails when the window does not take part in the WM_DELETE_WINDOW protocol, since a window
// manager would then have to kill its client instead of asking it to close.

#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

bool SupportsDelete(Display* display, Window window, Atom deleteWindow) {
    Atom* protocols = nullptr;
    int count = 0;
    if (XGetWMProtocols(display, window, &protocols, &count) == 0) {
        return false;
    }
    bool found = false;
    for (int i = 0; i < count; ++i) {
        found = found || protocols[i] == deleteWindow;
    }
    XFree(protocols);
    return found;
}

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
    const Atom protocolsAtom = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteAtom = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    if (!SupportsDelete(display.get(), window, deleteAtom)) {
        std::fprintf(stderr, "send_wm_delete: window 0x%lx does not list WM_DELETE_WINDOW\n",
                     window);
        return 1;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteAtom);
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display.get(), window, False, NoEventMask, &event) == 0) {
        std::fprintf(stderr, "send_wm_delete: sending to window 0x%lx failed\n", window);
        return 1;
    }
    XSync(display.get(), False);
    return 0;
}
