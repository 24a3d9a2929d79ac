// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/range_nodes.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <optional>

#include "vcl/access/simple_nodes.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/up_down.h"
#include "vcl/core/handler.h"

namespace vcl::access {

namespace {

// A control with a position between a least and a greatest: the position
// is the node's value.
template <class Control>
class PositionNode : public WidgetNode<Control>, public QAccessibleValueInterface {
  public:
    using WidgetNode<Control>::WidgetNode;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return QString::number(this->control_->Position());
        return WidgetNode<Control>::text(type);
    }
    QVariant currentValue() const override { return this->control_->Position(); }
    QVariant maximumValue() const override { return this->control_->Max(); }
    QVariant minimumValue() const override { return this->control_->Min(); }

  protected:
    // A value a screen reader sets, held to the limits as the keyboard
    // holds the position; none for what is no number.
    std::optional<int> Clamped(const QVariant& value) const {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (!isNumber || std::isnan(number)) return std::nullopt;
        return int(
            std::clamp<double>(std::round(number), this->control_->Min(), this->control_->Max()));
    }
};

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

// An up-down: its position as the value, stepped as its arrows step it.
class SpinNode : public PositionNode<TUpDown> {
  public:
    using PositionNode::PositionNode;

    Snapshot Now() const override {
        Snapshot now = SnapshotOf(*control_);
        now.value = QString::number(control_->Position());
        return now;
    }
    void setCurrentValue(const QVariant& value) override {
        // Step by step, as the arrows do, so that the program hears of each.
        const auto clamped = Clamped(value);
        if (!clamped) return;
        RunHandler([this, target = *clamped] {
            for (int guard = 0; guard < 10000 && control_->Position() != target; ++guard) {
                const int before = control_->Position();
                control_->Click(target > before ? TUDBtnType::btNext : TUDBtnType::btPrev);
                if (control_->Position() == before) break;
            }
        });
    }
    QVariant minimumStepSize() const override { return control_->Increment(); }

    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == increaseAction())
            RunHandler([this] { control_->Click(TUDBtnType::btNext); });
        else if (action == decreaseAction())
            RunHandler([this] { control_->Click(TUDBtnType::btPrev); });
        else
            QAccessibleWidget::doAction(action);
    }
};

}  // namespace

QAccessibleInterface* RangeNodeOf(QWidget* widget, TControl* control) {
    if (QAccessibleInterface* node = MadeIfOfClass<ScrollBarNode, TScrollBar>(widget, control))
        return node;
    return MadeIfOfClass<SpinNode, TUpDown>(widget, control);
}

}  // namespace vcl::access
