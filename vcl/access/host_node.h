// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QWidget>
#include <vector>

#include "vcl/access/announcements.h"
#include "vcl/access/tree.h"

namespace vcl::access {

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

}  // namespace vcl::access
