// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>
#include <QWidget>

#include "vcl/core/control.h"
#include "vcl/core/guard.h"
#include "vcl/paint/drawing.h"

namespace vcl {

// The widget of a control that draws itself from its own properties.
class PaintedWidget : public QWidget {
  public:
    explicit PaintedWidget(TControl* control) : control_(control) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        Guarded([this] {
            QPainter painter(this);
            control_->Paint(painter);
        });
    }

  private:
    TControl* control_;
};

}  // namespace vcl
