// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vcl/controls.hpp"

#include <QObject>
#include <QTimer>

namespace vcl {

// A repeating timer that ticks on the GUI thread. Switching it on starts a full interval;
// switching it off cancels the pending tick. Off until switched on.
class TTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)

public:
    explicit TTimer(QObject* owner = nullptr);

    bool Enabled() const { return enabled_; }
    // Throws "Not enough timers available" when the platform refuses a timer; the timer then
    // counts as on but never ticks.
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

signals:
    void OnTimer(vcl::TObject* Sender);

private:
    void Restart();

    QTimer timer_;
    bool enabled_ = false;
    int interval_ = 1000;
};

} // namespace vcl
