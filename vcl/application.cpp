// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/application.hpp"

#include <QByteArray>
#include <QMessageBox>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vcl {

TApplication* Application = nullptr;

namespace {

void ShowErrorBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

// The name a person knows a platform plugin by.
QString PlatformName(const QString& plugin) {
    if (plugin.startsWith(QStringLiteral("wayland"))) {
        return QStringLiteral("Wayland");
    }
    return plugin == QStringLiteral("xcb") ? QStringLiteral("X11") : plugin;
}

// Why one platform could not be started, from what was said while Qt tried it. The two that a
// desktop uses get their cause in plain words, with Qt's own beside it.
QString PlatformCause(const QString& plugin, const QStringList& said, bool installed) {
    if (said.isEmpty()) {
        return installed ? QStringLiteral("it could not be started")
                         : QStringLiteral("Qt's plugin for it is not installed");
    }
    const QString cause = said.join(QStringLiteral(", "));
    if (plugin.startsWith(QStringLiteral("wayland")) && cause.contains("wl_display")) {
        const QByteArray socket = qgetenv("WAYLAND_DISPLAY");
        return "no compositor answers at " +
               (socket.isEmpty() ? QStringLiteral("wayland-0") : QString::fromLocal8Bit(socket)) +
               " (" + cause + ")";
    }
    const QString noConnection = QStringLiteral("could not connect to display");
    if (plugin == QStringLiteral("xcb") && cause.startsWith(noConnection)) {
        const QString display = cause.mid(noConnection.size()).trimmed();
        return display.isEmpty() ? QStringLiteral("no X server: DISPLAY is not set")
                                 : "no X server answers at " + display;
    }
    return cause;
}

// Qt reports a platform that cannot be started (no X server answering at DISPLAY, say) in several
// lines and then aborts. While the application object is being built its messages are held back;
// at a fatal one the causes are written as one line and the process ends with status 1, as when
// no display is named at all. Once the object stands, the messages held go out as usual.
class PlatformStartGuard {
public:
    explicit PlatformStartGuard(const char* programFile) {
        program_ = QString::fromLocal8Bit(programFile).section('/', -1).toStdString();
        standard_ = qInstallMessageHandler(Hold);
    }
    ~PlatformStartGuard() {
        qInstallMessageHandler(standard_);
        for (const Held& message : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
            qt_message_output(message.type, context, message.text);
        }
        held_.clear();
    }
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const std::string category = context.category != nullptr ? context.category : "default";
        if (type != QtFatalMsg) {
            held_.push_back({type, category, text});
            return;
        }
        std::fprintf(stderr, "%s: %s\n", program_.c_str(), Reason(text).toLocal8Bit().constData());
        std::_Exit(EXIT_FAILURE);
    }

    // Qt tries one platform after another. For each it first says what went wrong, in the
    // platform's own words, and then only that its plugin could not be loaded (or found), which
    // reads as a broken installation; the line keeps the first and names the platform from the
    // second.
    static QString Reason(const QString& fatal) {
        QStringList platforms;
        QStringList said;
        for (const Held& message : held_) {
            const bool aside = message.type == QtDebugMsg || message.type == QtInfoMsg;
            const QString plugin = message.text.section('"', 1, 1);
            if (message.category == "qt.qpa.plugin" && message.text.startsWith("Could not") &&
                !plugin.isEmpty()) {
                const bool installed = !message.text.startsWith("Could not find");
                platforms << PlatformName(plugin) + ": " + PlatformCause(plugin, said, installed);
                said.clear();
            } else if (!aside) {
                said << message.text.simplified(); // one line, whatever Qt wrote
            }
        }
        if (!platforms.isEmpty()) {
            return "no window can be opened: " + platforms.join(QStringLiteral("; "));
        }
        return said.isEmpty() ? fatal.section('\n', 0, 0) : said.join(QStringLiteral("; "));
    }

    static inline std::string program_;
    static inline QtMessageHandler standard_ = nullptr;
    static inline std::vector<Held> held_;
};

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
                                          const std::function<bool(const char*)>& isSet,
                                          DefaultPlatform platform) {
    if (platform == DefaultPlatform::Native) {
        return std::nullopt;
    }
    for (const std::string& argument : arguments) {
        // Qt takes either; with one the window may still open where the environment names none.
        if (argument == "-platform" || argument == "--platform" || argument == "-display" ||
            argument == "--display") {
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

TApplication::TApplication(int& argc, char** argv) : errorBox_(ShowErrorBox) {
    {
        const PlatformStartGuard guard(argc > 0 ? argv[0] : "");
        qt_ = std::make_unique<EventLoop>(argc, argv);
    }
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
