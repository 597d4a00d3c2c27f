// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <X11/Xlib.h>

// The close request a window manager sends when a window's close button is pressed: a
// WM_DELETE_WINDOW client message. The tests and benchmarks run without a window manager, so
// they send it themselves.
namespace harness {

// Whether the window takes part in the WM_DELETE_WINDOW protocol; a window manager would have to
// kill a client whose window does not, instead of asking it to close.
inline bool TakesCloseMessage(Display* display, Window window) {
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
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

// Sends the close request and waits until the server has it; false when it could not be sent.
inline bool SendCloseMessage(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0) {
        return false;
    }
    XSync(display, False);
    return true;
}

} // namespace harness
