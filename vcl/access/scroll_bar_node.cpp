// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QScrollBar>

#include "vcl/access/widget_node.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/core/handler.h"

namespace vcl::access {

namespace {

// A scroll bar: its position as the value, which the user may set.
class ScrollBarNode : public PositionNode<TScrollBar> {
  public:
    using PositionNode::PositionNode;

    void setCurrentValue(const QVariant& value) override {
        // As the user moves it: the program hears of the change.
        auto* bar = static_cast<QScrollBar*>(widget());
        if (const auto target = Clamped(value))
            RunHandler([bar, target = *target] { bar->setValue(target); });
    }
    QVariant minimumStepSize() const override { return control_->SmallChange(); }
};

const NodeKind<ScrollBarNode, TScrollBar> kScrollBars;

}  // namespace

}  // namespace vcl::access
