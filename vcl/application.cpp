#include "application.hpp"

#include <QMessageBox>
#include <cstdlib>

namespace vcl {

TApplication* Application = nullptr;

namespace {

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

QString ErrorBoxText(const QString& message) {
    if (message.isEmpty() || message.back() <= QChar('.')) {
        return message;
    }
    return message + '.';
}

QString TitleFromProgramFile(const QString& programFile) {
    const QString name = programFile.section('/', -1).section('.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

std::optional<std::string> MissingDisplay(const std::vector<std::string>& arguments,
                                          const std::function<bool(const char*)>& isSet) {
    for (const std::string& argument : arguments) {
        if (argument == "-platform" || argument == "--platform") {
            return std::nullopt;
        }
    }
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (isSet(variable)) {
            return std::nullopt;
        }
    }
    return "no display to open the window on: DISPLAY and WAYLAND_DISPLAY are not set";
}

// Qt's own message loop, with the catch-all that keeps the program running when an event
// handler raises an exception.
class TApplication::EventLoop : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (Application != nullptr) {
                Application->HandleException();
            }
            return false;
        }
    }
};

TApplication::TApplication(int& argc, char** argv)
    : qt_(std::make_unique<EventLoop>(argc, argv)), errorBox_(ShowErrorBox) {
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

void TApplication::Initialize() {
    // Nothing to prepare on this platform: Qt is ready once the object exists.
}

void TApplication::SetMainFormOnTaskBar(bool /*onTaskBar*/) {
    // On X11 and Wayland the main form, a top-level window, owns its taskbar entry already; no
    // hidden window could take it instead.
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form.get();
    }
    forms_.push_back(std::move(form));
}

void TApplication::Run() {
    if (mainForm_ == nullptr) {
        return;
    }
    mainForm_->show();
    QApplication::exec();
}

QString TApplication::Title() const {
    return TitleFromProgramFile(QCoreApplication::applicationFilePath());
}

void TApplication::ShowException(const Exception& error) const {
    errorBox_(Title(), ErrorBoxText(error.Message()));
}

void TApplication::SetErrorBox(ErrorBox errorBox) {
    errorBox_ = errorBox ? std::move(errorBox) : ShowErrorBox;
}

void TApplication::HandleException() const noexcept {
    try {
        throw;
    } catch (const Exception& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Exception(QString()));
    }
}

} // namespace vcl
