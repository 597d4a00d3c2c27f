// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vcl/controls.hpp"
#include "vcl/exception.hpp"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

// The text of the error box for a message: a full stop is added unless the message is empty or
// already ends in "." or a character whose code lies below it (such as "!" or ")").
QString ErrorBoxText(const QString& message);

// The application title as the platform derives it from the program file: the name after the
// last "/", cut at the first ".", every character after the first in lower case.
QString TitleFromProgramFile(const QString& programFile);

// Where Qt opens its windows when neither the command line nor QT_QPA_PLATFORM names a platform:
// through a display server (X11 or Wayland), or through the system's own windowing, as on Windows
// and macOS, which needs neither DISPLAY nor WAYLAND_DISPLAY.
enum class DefaultPlatform { DisplayServer, Native };

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID) && !defined(Q_OS_QNX) && \
    !defined(Q_OS_WASM)
inline constexpr DefaultPlatform ThisDefaultPlatform = DefaultPlatform::DisplayServer;
#else
inline constexpr DefaultPlatform ThisDefaultPlatform = DefaultPlatform::Native;
#endif

// Why no window can be opened, or nothing when one can. Qt aborts the process when it finds no
// display, so the program asks this before it builds the application object. Only a display
// server's platform is asked about; one named by the caller is left to Qt, and so is -display.
std::optional<std::string> MissingDisplay(const std::vector<std::string>& arguments,
                                          const std::function<bool(const char*)>& isSet,
                                          DefaultPlatform platform = ThisDefaultPlatform);

// The program's application object: owns the forms, runs the message loop, shows the errors
// that reach it.
class TApplication {
public:
    // Shows an error box; tests put a recorder in its place, and an empty one puts the standard
    // box back.
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;

    // Qt keeps a reference to argc, so it must outlive this object. If the platform cannot be
    // started (no X server answering at DISPLAY, say), says why on one line of standard error and
    // ends the process with status 1.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    void SetMainFormOnTaskBar(bool onTaskBar);

    // Makes a form owned by this object and points reference at it; the first becomes the main
    // form. If the constructor throws, reference stays null and nothing is kept.
    template <class Form>
    void CreateForm(Form*& reference) {
        reference = nullptr;
        auto form = std::make_unique<Form>(nullptr);
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main form and handles events until it is closed.
    void Run();

    QString Title() const;
    void ShowException(const Exception& error) const;
    void SetErrorBox(ErrorBox errorBox);

    // Shows whatever an event handler raised, so that the message loop can go on.
    void HandleException() const noexcept;

private:
    void Adopt(std::unique_ptr<TForm> form);

    class EventLoop;
    // Declared before the forms: the forms go first, while Qt is still up.
    std::unique_ptr<EventLoop> qt_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    ErrorBox errorBox_;
};

// The one application object, while it exists.
extern TApplication* Application;

// Runs an event handler as the message loop does: an exception it raises is shown and the
// program goes on. The catch sits in our own frame, so the exception never unwinds through Qt's.
template <class Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (...) {
        // Without an application object there is nowhere to show it.
        if (Application == nullptr) {
            std::terminate();
        }
        Application->HandleException();
    }
}

} // namespace vcl
