// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/timer.hpp"

#include "vcl/application.hpp"
#include "vcl/exception.hpp"

namespace vcl {

TTimer::TTimer(QObject* owner) : QObject(owner) {
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { RunHandler([this] { emit OnTimer(this); }); });
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    Restart();
}

void TTimer::Restart() {
    timer_.stop();
    if (!enabled_ || interval_ <= 0) {
        return;
    }
    timer_.start(interval_);
    // Qt refuses a timer only with a warning and timer id 0; the caller is owed an error.
    if (timer_.timerId() <= 0) {
        throw Exception("Not enough timers available");
    }
}

} // namespace vcl
