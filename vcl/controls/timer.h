// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "vcl/core/component.h"

class QTimer;

namespace vcl {

// Counts Interval milliseconds while Enabled, then ticks on the GUI thread and
// counts again. Enabling starts a fresh countdown and disabling stops it; a new
// interval restarts a running countdown. Setting either to the value it
// already has leaves a countdown under way alone.
class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int interval);
    // Milliseconds until the next tick; -1 while no countdown runs.
    int RemainingTime() const;

    TNotifyEvent OnTimer;

    void SetProperty(std::string_view name, std::string_view value) override;
    void SetEvent(std::string_view name, const MethodRef& handler) override;
    void Loaded() override { Restart(); }

  private:
    void Restart();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};

}  // namespace vcl
