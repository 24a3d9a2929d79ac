// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/timer.h"

#include <QTimer>

#include "vcl/base/property_text.h"
#include "vcl/core/class_registry.h"
#include "vcl/core/handler.h"

namespace vcl {

// Runs a repeating QTimer behind the component's Enabled and Interval. The setters store a new
// value and go through Restart, the one place that starts or stops the QTimer; Loaded calls it
// again once the description is read. Each timeout reaches OnTimer through RunHandler.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(std::make_unique<QTimer>()) {
    timer_->setTimerType(Qt::PreciseTimer);
    // The defaults are enabled and 1000 ms, and loading_ is still false here, so a countdown
    // starts at once. That is why the tick below tests Loading as well.
    Restart();
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
        if (OnTimer && !Loading()) RunHandler([this] { OnTimer(this); });
    });
}

TTimer::~TTimer() = default;

void TTimer::Restart() {
    // No countdown runs while the description is loaded; Loaded starts it.
    if (enabled_ && interval_ > 0 && !Loading())
        timer_->start(interval_);
    else
        timer_->stop();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int interval) {
    if (interval == interval_) return;
    interval_ = interval;
    // A disabled timer is already stopped; the new interval waits in interval_ until
    // SetEnabled(true).
    if (enabled_) Restart();
}

int TTimer::RemainingTime() const {
    return timer_->isActive() ? timer_->remainingTime() : -1;
}

void TTimer::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Enabled")
        SetEnabled(ParseBool(value));
    else if (name == "Interval")
        SetInterval(ParseInt(value));
    else
        TComponent::SetProperty(name, value);
}

void TTimer::SetEvent(std::string_view name, const MethodRef& handler) {
    static constexpr EventField<TTimer> kEvents[] = {{"OnTimer", &TTimer::OnTimer}};
    if (!SetEventFrom(kEvents, name, handler)) TComponent::SetEvent(name, handler);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TTimer> kTTimer{"TTimer"};

}  // namespace

}  // namespace vcl
