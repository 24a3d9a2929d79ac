// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "vcl/access/node.h"
#include "vcl/access/tree.h"

namespace vcl::access {

// What the program says of its own accord, such as a run's progress: a
// notification that shows with each new text. Screen readers speak such a
// node from wherever the focus is.
class AnnouncementNode : public LeafNode {
  public:
    explicit AnnouncementNode(QWidget* host) : host_(host) {}

    void Say(const QString& text) {
        text_ = text;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

    bool isValid() const override { return !host_.isNull(); }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return host_ ? QAccessible::queryAccessibleInterface(host_.data()) : nullptr;
    }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? text_ : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = text_.isEmpty();
        return state;
    }

  private:
    QPointer<QWidget> host_;
    QString text_;
};

// The widget on which a form paints its controls: the painted ones at the
// top of the form are its children besides its widgets, and last its
// announcements.
class HostNode : public QAccessibleWidget {
  public:
    HostNode(QWidget* widget, TWinControl* form)
        : QAccessibleWidget(widget, QAccessible::Client), form_(form) {}
    ~HostNode() override {
        for (AnnouncementNode* node : announcements_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    }

    int childCount() const override {
        return int(NodeChildren(*form_).size()) + int(announcements_.size());
    }
    QAccessibleInterface* child(int index) const override {
        const std::vector<TControl*> controls = NodeChildren(*form_);
        if (index < 0) return nullptr;
        if (index < int(controls.size())) return ChildNode(controls[std::size_t(index)]);
        const auto announcement = std::size_t(index) - controls.size();
        return announcement < announcements_.size() ? announcements_[announcement] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* node) const override {
        const std::vector<TControl*> controls = NodeChildren(*form_);
        const int index = IndexIn(controls, node);
        if (index >= 0) return index;
        for (std::size_t i = 0; i < announcements_.size(); ++i)
            if (announcements_[i] == node) return int(controls.size() + i);
        return -1;
    }
    // Each announcement is a node of its own: a screen reader reads the
    // node's text when it comes to the event, and by then the next tick may
    // have said something new. A few are kept, then reused in turn.
    AnnouncementNode* NextAnnouncement() {
        if (announcements_.size() < kKept) {
            announcements_.push_back(new AnnouncementNode(widget()));
            QAccessible::registerAccessibleInterface(announcements_.back());
            return announcements_.back();
        }
        next_ = (next_ + 1) % kKept;
        return announcements_[next_];
    }

  private:
    static constexpr std::size_t kKept = 8;
    TWinControl* form_;
    std::vector<AnnouncementNode*> announcements_;
    std::size_t next_ = kKept - 1;  // the first reused is the oldest
};

}  // namespace vcl::access
