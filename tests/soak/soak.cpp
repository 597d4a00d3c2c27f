// SPDX-License-Identifier: GPL-3.0-or-later
// The soak test: the real form on Qt's offscreen platform, worked by a long run of random events
// (clicks of every button on every control, double clicks, drags, keys, timer ticks, pauses),
// with the window's invariants checked after each one. Built with the sanitizers, it ends with
// their verdict too.
//
// Usage: soak [--events N] [--seed S]     (defaults: 100000 events, seed 1)
// Exit status 0 when every check held; 1 at the first that did not, with the events before it.

#include "book/composer.hpp"
#include "book/sonnets.hpp"
#include "tests/support/panes.hpp"
#include "ui/Unit1.hpp"
#include "vcl/application.hpp"

#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

struct Options {
    long events = 100000;
    std::uint32_t seed = 1;
};

// A whole decimal number and nothing else; nothing for "abc", "12x" or one out of range.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<Options> ParseOptions(int argc, char* argv[]) {
    if (argc % 2 == 0) {
        return std::nullopt;
    }
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--events") {
            const auto events = ParseNumber<long>(argv[i + 1]);
            if (!events || *events < 0) {
                return std::nullopt;
            }
            options.events = *events;
        } else if (name == "--seed") {
            const auto seed = ParseNumber<std::uint32_t>(argv[i + 1]);
            if (!seed) {
                return std::nullopt;
            }
            options.seed = *seed;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// What the reader last asked for, as the buttons and the timer report it: the view the window
// must show now. It is kept apart from the panes, so that a pane showing one view while the
// buttons say another is caught.
enum class View { Uncut, Cut };

class Soak {
public:
    Soak(TForm1& form, std::uint32_t seed) : form_(form), random_(seed) {
        const auto uncut = [this] { view_ = View::Uncut; };
        const auto cut = [this] { view_ = View::Cut; };
        // Connected after the form's own handlers, so these run once a handler has rendered.
        QObject::connect(form.ButtonUncutSonnet, &vcl::TButton::OnClick, uncut);
        QObject::connect(form.ButtonNext, &vcl::TButton::OnClick, uncut);
        QObject::connect(form.ButtonBack, &vcl::TButton::OnClick, uncut);
        QObject::connect(form.ButtonRandomSonnet, &vcl::TButton::OnClick, cut);
        QObject::connect(form.Timer1, &vcl::TTimer::OnTimer, cut);
        vcl::Application->SetErrorBox([this](const QString&, const QString& text) {
            failure_ = "an error box was shown: " + text.toStdString();
        });
    }

    // Sends one random event and checks the window; false with the reason at the first fault.
    bool Step() {
        Remember(SendRandomEvent());
        QCoreApplication::processEvents();
        if (failure_.empty()) {
            Check();
        }
        return failure_.empty();
    }

    void Report(long event, std::uint32_t seed) const {
        std::fprintf(stderr, "soak: FAILED at event %ld (seed %u): %s\nsoak: the events before:\n",
                     event, seed, failure_.c_str());
        for (const std::string& last : recent_) {
            std::fprintf(stderr, "  %s\n", last.c_str());
        }
    }

private:
    struct Target {
        const char* name;
        QWidget* widget;
    };

    std::vector<Target> Targets() const {
        return {{"Uncut Sonnet", form_.ButtonUncutSonnet},
                {"Next Page", form_.ButtonNext},
                {"Previous Page", form_.ButtonBack},
                {"Random Cut Sonnet", form_.ButtonRandomSonnet},
                {"verse pane", form_.MemoSonnet},
                {"page pane", form_.MemoPage},
                {"timer label", form_.Label1},
                {"form", &form_}};
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // A point inside the target, in the window's coordinates; hidden controls are clicked where
    // they would be, so that the click falls on whatever lies beneath.
    QPoint PointIn(const Target& target) {
        const QRect area =
            target.widget == &form_ ? QRect(0, 0, 30, 30) : target.widget->geometry();
        return {area.left() + Pick(area.width()), area.top() + Pick(area.height())};
    }

    std::string SendRandomEvent() {
        const auto targets = Targets();
        const Target& target =
            targets[static_cast<std::size_t>(Pick(static_cast<int>(targets.size())))];
        const QPoint at = PointIn(target);
        QWindow* const window = form_.windowHandle();
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
            return std::string("left click on ") + target.name;
        case 3:
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
            return std::string("double click on ") + target.name;
        case 4: {
            const Qt::MouseButton button = Pick(2) == 0 ? Qt::RightButton : Qt::MiddleButton;
            QTest::mouseClick(window, button, {}, at);
            return std::string(button == Qt::RightButton ? "right" : "middle") + " click on " +
                   target.name;
        }
        case 5:
            return Drag(window, at, target);
        case 6:
        case 7:
            return SendRandomKey(window);
        case 8:
            return Tick();
        default:
            return Pause();
        }
    }

    // Pressed on one control and released on another, which is no click of either.
    std::string Drag(QWindow* window, QPoint from, const Target& start) {
        const auto targets = Targets();
        const Target& end =
            targets[static_cast<std::size_t>(Pick(static_cast<int>(targets.size())))];
        const QPoint to = PointIn(end);
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        return std::string("drag from ") + start.name + " to " + end.name;
    }

    std::string SendRandomKey(QWindow* window) {
        struct Key {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const std::array<Key, 12> keys{{{"Tab", Qt::Key_Tab, {}},
                                               {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                                               {"Space", Qt::Key_Space, {}},
                                               {"Return", Qt::Key_Return, {}},
                                               {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                                               {"Escape", Qt::Key_Escape, {}},
                                               {"Up", Qt::Key_Up, {}},
                                               {"Down", Qt::Key_Down, {}},
                                               {"Page Down", Qt::Key_PageDown, {}},
                                               {"Ctrl+A", Qt::Key_A, Qt::ControlModifier},
                                               {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
                                               {"x", Qt::Key_X, {}}}};
        const Key& key = keys[static_cast<std::size_t>(Pick(static_cast<int>(keys.size())))];
        QTest::keyClick(window, key.key, key.modifiers);
        return std::string("key ") + key.name;
    }

    // A tick of the automatic mode, as its timer delivers one; the 70-second interval is too long
    // to wait for here. With the mode off there is no tick to deliver.
    std::string Tick() {
        if (!form_.Timer1->Enabled()) {
            return "no tick (automatic mode off)";
        }
        emit form_.Timer1->OnTimer(form_.Timer1);
        return "timer tick";
    }

    // Now and then real time passes, so that what the toolkit defers (a key's animated button
    // press, repaints) happens in between other events.
    std::string Pause() {
        if (Pick(20) != 0) {
            return "no pause";
        }
        const int milliseconds = Pick(150);
        QTest::qWait(milliseconds);
        return "pause of " + std::to_string(milliseconds) + " ms";
    }

    void Remember(std::string event) {
        recent_.push_back(std::move(event));
        if (recent_.size() > 20) {
            recent_.pop_front();
        }
    }

    void Fail(const std::string& why) {
        if (failure_.empty()) {
            failure_ = why;
        }
    }

    void Check() {
        CheckPanes();
        CheckView();
        if (form_.Label1->Visible() != form_.Timer1->Enabled()) {
            Fail(std::string("the timer label is ") +
                 (form_.Label1->Visible() ? "shown" : "hidden") + " while the timer is " +
                 (form_.Timer1->Enabled() ? "on" : "off"));
        }
    }

    void CheckPanes() {
        if (const auto fault = panes::SonnetFault(*form_.MemoSonnet, *form_.MemoPage)) {
            Fail(*fault);
        }
    }

    // The page buttons are shown exactly in the uncut view, which shows the current page.
    void CheckView() {
        const bool next = form_.ButtonNext->Visible();
        const bool back = form_.ButtonBack->Visible();
        const bool uncut = view_ == View::Uncut;
        if (next != uncut || back != uncut) {
            Fail(std::string("in the ") + (uncut ? "uncut" : "cut") + " view \"Next Page\" is " +
                 (next ? "shown" : "hidden") + " and \"Previous Page\" " +
                 (back ? "shown" : "hidden"));
            return;
        }
        const QString page = QString::number(book::CurrentPage + 1);
        if (uncut && panes::Lines(*form_.MemoPage) != QStringList(book::LinesPerSonnet, page)) {
            Fail("the uncut view does not show page " + page.toStdString() + " throughout");
        }
    }

    TForm1& form_;
    std::mt19937 random_;
    View view_ = View::Uncut;
    std::string failure_;
    std::deque<std::string> recent_;
};

QtMessageHandler standardMessageHandler = nullptr;

// The offscreen platform can neither raise a window nor grab the keyboard, and says so each time
// a pane's context menu opens; the soak opens thousands. Everything else is passed on.
void SkipOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    standardMessageHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs("usage: soak [--events N] [--seed S]\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardMessageHandler = qInstallMessageHandler(SkipOffscreenNotes);
    int qtArgc = 1;
    vcl::TApplication application(qtArgc, argv);
    vcl::Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) {
        std::fputs("soak: the window was never shown\n", stderr);
        return 1;
    }
    Soak soak(*Form1, options->seed);
    for (long event = 1; event <= options->events; ++event) {
        if (!soak.Step()) {
            soak.Report(event, options->seed);
            return 1;
        }
    }
    std::printf("soak: %ld events (seed %u), every check held\n", options->events, options->seed);
    return 0;
}
