// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vcl/application.hpp"
#include "vcl/exception.hpp"

#include <QGuiApplication>
#include <QString>

namespace app {

inline constexpr int ExitClosed = 0;
inline constexpr int ExitFailed = 1;

// Tells the window system which desktop entry the program's windows belong to, so that a dock or
// task bar shows the entry's name and icon beside them.
inline void NameForTheDesktop() {
    QGuiApplication::setDesktopFileName(QStringLiteral(LOOMSONG_APP_ID));
}

// Brings the application up with MainForm as its main window and runs it until the window is
// closed. An exception that gets this far is shown, and the exit status says so.
template <class MainForm>
int RunApplication(MainForm*& mainForm) {
    try {
        vcl::Application->Initialize();
        vcl::Application->SetMainFormOnTaskBar(true);
        vcl::Application->CreateForm(mainForm);
        vcl::Application->Run();
        return ExitClosed;
    } catch (const vcl::Exception& error) {
        vcl::Application->ShowException(error);
    } catch (...) {
        vcl::Application->ShowException(vcl::Exception(QString()));
    }
    return ExitFailed;
}

} // namespace app
