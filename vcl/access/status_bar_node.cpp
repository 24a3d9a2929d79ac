// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <unordered_map>
#include <vector>

#include "vcl/access/announcement_node.h"
#include "vcl/access/widget_node.h"
#include "vcl/controls/status_bar.h"

namespace vcl::access {

namespace {

// One field of a status bar.
class StatusPanelNode : public LeafNode, public LayerNode {
  public:
    StatusPanelNode(TStatusBar* bar, int index) : bar_(bar), index_(index) {}

    QAccessibleInterface* Interface() override { return this; }
    Snapshot Now() const override { return {text(QAccessible::Name), {}, {}, true}; }

    bool isValid() const override { return index_ < bar_->PanelCount(); }
    QWindow* window() const override { return bar_->Widget()->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_->Widget());
    }
    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !isValid()) return {};
        return FromStd(bar_->Panel(index_).Text());
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect place = bar_->PanelRect(index_);
        return QRect(bar_->Widget()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override { return {}; }

  private:
    TStatusBar* bar_;
    int index_;
};

// A status bar's fields, and last the program's announcements: a screen
// reader speaks a notification inside a status bar as just its text.
class StatusBarNode : public WidgetNode<TStatusBar>, public AnnouncementHost {
  public:
    StatusBarNode(QWidget* widget, TStatusBar* bar)
        : WidgetNode(widget, bar), announcements_(widget) {}
    ~StatusBarNode() override {
        for (auto& [index, id] : panels_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return control_->PanelCount() + announcements_.Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        if (index < control_->PanelCount()) return Panel(index);
        return announcements_.At(index - control_->PanelCount());
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        for (int i = 0; i < control_->PanelCount(); ++i)
            if (Panel(i) == node) return i;
        const int announcement = announcements_.IndexOf(node);
        return announcement < 0 ? -1 : control_->PanelCount() + announcement;
    }
    std::vector<LayerNode*> Parts() override {
        std::vector<LayerNode*> parts;
        for (auto& [index, id] : panels_)
            parts.push_back(static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(id)));
        return parts;
    }
    Announcements& Spoken() override { return announcements_; }

  private:
    StatusPanelNode* Panel(int index) const {
        auto found = panels_.find(index);
        if (found != panels_.end())
            return static_cast<StatusPanelNode*>(QAccessible::accessibleInterface(found->second));
        auto* node = new StatusPanelNode(control_, index);
        node->Remember();
        panels_[index] = QAccessible::registerAccessibleInterface(node);
        return node;
    }

    mutable std::unordered_map<int, QAccessible::Id> panels_;
    Announcements announcements_;
};

const NodeKind<StatusBarNode, TStatusBar> kStatusBars;

}  // namespace

}  // namespace vcl::access
