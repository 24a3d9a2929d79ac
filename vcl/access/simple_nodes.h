// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QWidget>
#include <vector>

#include "vcl/access/announcements.h"
#include "vcl/access/node.h"
#include "vcl/access/state.h"
#include "vcl/access/tree.h"

// The nodes of the simple controls, as Qt's simple widgets are read: the
// node of a control's widget, which the other kinds build on; buttons
// (simple_nodes.cpp); the node of a control its host paints (a label, a
// swatch, a group); the form's window, and the widget that holds its
// controls.
namespace vcl::access {

// A widget of the layer's: its control's role, name, description and state.
template <class Control>
class WidgetNode : public QAccessibleWidget, public LayerNode {
  public:
    WidgetNode(QWidget* widget, Control* control)
        : QAccessibleWidget(widget, RoleOf(*control)), control_(control) {}
    ~WidgetNode() override {
        State* state = TheState();
        if (!state) return;
        auto found = state->nodes.find(control_);
        if (found != state->nodes.end() && found->second == this) state->nodes.erase(found);
    }

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override {
        Snapshot now = SnapshotOf(*control_);
        now.isDefault = state().defaultButton;
        return now;
    }
    QAccessible::Role role() const override { return RoleOf(*control_); }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name || type == QAccessible::Description)
            return TextOf(*control_, type);
        return QAccessibleWidget::text(type);
    }
    // Under its group, though its widget sits on the group's host.
    QAccessibleInterface* parent() const override { return ParentNodeOf(*control_); }
    Relations relations(QAccessible::Relation match) const override {
        return RelationsOf(*control_, match);
    }

  protected:
    Control* control_;
};

// A node of the layer's for a control's widget, remembered as what the
// reader heard first.
template <class Node, class Control>
QAccessibleInterface* Made(QWidget* widget, Control* control) {
    auto* node = new Node(widget, control);
    node->Remember();
    if (State* state = TheState()) state->nodes[control] = node;
    return node;
}

// The node of a control's widget of the kind `Node` reads, where the
// control is a `Control`; null where it is not.
template <class Node, class Control>
QAccessibleInterface* MadeIfOfClass(QWidget* widget, TControl* control) {
    auto* ofClass = dynamic_cast<Control*>(control);
    return ofClass ? Made<Node>(widget, ofClass) : nullptr;
}

// A control its host paints.
class PaintedNode : public QAccessibleInterface, public LayerNode {
  public:
    explicit PaintedNode(TControl* control) : control_(control) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return SnapshotOf(*control_); }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return WindowOf(*control_); }
    QAccessibleInterface* parent() const override { return ParentNodeOf(*control_); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<TControl*> children = Children();
        return index >= 0 && index < int(children.size()) ? ChildNode(children[index]) : nullptr;
    }
    int childCount() const override { return int(Children().size()); }
    int indexOfChild(const QAccessibleInterface* node) const override {
        return IndexIn(Children(), node);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = childCount() - 1; i >= 0; --i) {
            QAccessibleInterface* node = child(i);
            if (node->rect().contains(x, y)) return node;
        }
        return nullptr;
    }
    QString text(QAccessible::Text type) const override { return TextOf(*control_, type); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return ScreenRect(*control_); }
    QAccessible::Role role() const override { return RoleOf(*control_); }
    QAccessible::State state() const override { return StateOf(*control_); }
    Relations relations(QAccessible::Relation match) const override {
        return RelationsOf(*control_, match);
    }

  protected:
    TControl* control_;

  private:
    std::vector<TControl*> Children() const {
        auto* container = dynamic_cast<const TWinControl*>(control_);
        return container ? NodeChildren(*container) : std::vector<TControl*>{};
    }
};

// The widget that holds a form's controls for a screen reader (the scroll
// area round the form's client widget): its children are the form's
// controls, the painted ones at the top of the form among them, then the
// scroll bars the area shows, and last the form's announcements. The area's
// view and the client widget in it are no nodes on the way: a reader asks a
// dozen questions of each node it walks.
class HostNode : public QAccessibleWidget, public AnnouncementHost {
  public:
    HostNode(QWidget* widget, TWinControl* form)
        : QAccessibleWidget(widget, QAccessible::Client), form_(form), announcements_(widget) {}

    int childCount() const override {
        return int(NodeChildren(*form_).size() + ShownBars().size()) + announcements_.Count();
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        const std::vector<TControl*> controls = NodeChildren(*form_);
        if (index < int(controls.size())) return ChildNode(controls[std::size_t(index)]);
        index -= int(controls.size());
        const std::vector<QWidget*> bars = ShownBars();
        if (index < int(bars.size()))
            return QAccessible::queryAccessibleInterface(bars[std::size_t(index)]);
        return announcements_.At(index - int(bars.size()));
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        const std::vector<TControl*> controls = NodeChildren(*form_);
        const int index = IndexIn(controls, node);
        if (index >= 0) return index;
        const std::vector<QWidget*> bars = ShownBars();
        for (std::size_t i = 0; i < bars.size(); ++i)
            if (node && node->object() == bars[i]) return int(controls.size() + i);
        const int announcement = announcements_.IndexOf(node);
        return announcement < 0 ? -1 : int(controls.size() + bars.size()) + announcement;
    }
    Announcements& Spoken() override { return announcements_; }

  private:
    // The frames of the scroll bars the area shows, the widgets beside its view.
    std::vector<QWidget*> ShownBars() const {
        std::vector<QWidget*> bars;
        auto* area = qobject_cast<QAbstractScrollArea*>(widget());
        if (!area) return bars;
        for (QWidget* child : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != area->viewport() && child->isVisibleTo(area)) bars.push_back(child);
        return bars;
    }

    TWinControl* form_;
    Announcements announcements_;
};

// The layer's node of a control's widget where the control is a simple one
// (a button) or a form (its window, a frame); null for any other.
QAccessibleInterface* SimpleNodeOf(QWidget* widget, TControl* control);

}  // namespace vcl::access
