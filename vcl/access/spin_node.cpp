// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/widget_node.h"
#include "vcl/controls/up_down.h"
#include "vcl/core/handler.h"

namespace vcl::access {

namespace {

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

const NodeKind<SpinNode, TUpDown> kUpDowns;

}  // namespace

}  // namespace vcl::access
