// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <QWidget>
#include <vector>

#include "vcl/access/announcement_node.h"
#include "vcl/access/tree.h"

namespace vcl::access {

// The widget on which a form paints its controls: the painted ones at the
// top of the form are its children besides its widgets, and last its
// announcements.
class HostNode : public QAccessibleWidget, public AnnouncementHost {
  public:
    HostNode(QWidget* widget, TWinControl* form)
        : QAccessibleWidget(widget, QAccessible::Client), form_(form), announcements_(widget) {}

    int childCount() const override {
        return int(NodeChildren(*form_).size()) + announcements_.Count();
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<TControl*> controls = NodeChildren(*form_);
        if (index < 0) return nullptr;
        if (index < int(controls.size())) return ChildNode(controls[std::size_t(index)]);
        return announcements_.At(index - int(controls.size()));
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        const std::vector<TControl*> controls = NodeChildren(*form_);
        const int index = IndexIn(controls, node);
        if (index >= 0) return index;
        const int announcement = announcements_.IndexOf(node);
        return announcement < 0 ? -1 : int(controls.size()) + announcement;
    }
    Announcements& Spoken() override { return announcements_; }

  private:
    TWinControl* form_;
    Announcements announcements_;
};

}  // namespace vcl::access
