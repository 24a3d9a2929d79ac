// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/simple_nodes.h"

#include "vcl/controls/bit_btn.h"
#include "vcl/core/form.h"
#include "vcl/core/handler.h"

namespace vcl::access {

namespace {

// A button: pressed as a click, Alt and its underlined letter as its key.
class ButtonNode : public WidgetNode<TBitBtn> {
  public:
    using WidgetNode::WidgetNode;

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A disabled default is none: a paused run has one, Weiter. Not
        // the focused button, which Enter clicks too: Qt's bridge passes on
        // no change of this state, and a screen reader keeps what it read.
        state.defaultButton = control_->EnabledDefault();
        return state;
    }
    // A disabled button offers nothing to do: pressing it would do nothing.
    QStringList actionNames() const override {
        if (!control_->Enabled()) return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        // As a mouse click: the button's click, as one handler.
        if (control_->Enabled()) RunHandler([button = control_] { button->Click(); });
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action != pressAction() || control_->Accelerator().isNull()) return {};
        return {QStringLiteral("Alt+") + control_->Accelerator()};
    }
};

// The form's window is a frame: screen readers look for one to read its
// title, status bar and default button. While the window itself holds the
// focus (for a moment, until the button that leads on takes it), it says
// that it can take it: a client holds a focused node that cannot be
// focused for a fault.
class FrameNode : public QAccessibleWidget {
  public:
    explicit FrameNode(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (state.focused) state.focusable = true;
        return state;
    }
};

}  // namespace

QAccessibleInterface* SimpleNodeOf(QWidget* widget, TControl* control) {
    if (QAccessibleInterface* node = MadeIfOfClass<ButtonNode, TBitBtn>(widget, control))
        return node;
    if (dynamic_cast<TForm*>(control)) return new FrameNode(widget);
    return nullptr;
}

}  // namespace vcl::access
