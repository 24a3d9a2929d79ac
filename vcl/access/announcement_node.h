// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "vcl/access/node.h"

namespace vcl::access {

// What the program says of its own accord, such as a run's progress: a
// notification that shows with each new text. Screen readers speak such a
// node from wherever the focus is, and one inside a status bar without
// calling it a notification.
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

// The announcements of one widget's node, its last children. Each is a node
// of its own: a screen reader reads the node's text when it comes to the
// event, and by then the next announcement may have said something new. A
// few are kept, then reused in turn.
class Announcements {
  public:
    explicit Announcements(QWidget* host) : host_(host) {}
    ~Announcements() {
        for (AnnouncementNode* node : nodes_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    }
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    int Count() const { return int(nodes_.size()); }
    AnnouncementNode* At(int index) const {
        return index >= 0 && index < Count() ? nodes_[std::size_t(index)] : nullptr;
    }
    int IndexOf(const QAccessibleInterface* node) const {
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i] == node) return int(i);
        return -1;
    }
    AnnouncementNode* Next() {
        if (nodes_.size() < kKept) {
            nodes_.push_back(new AnnouncementNode(host_));
            QAccessible::registerAccessibleInterface(nodes_.back());
            return nodes_.back();
        }
        next_ = (next_ + 1) % kKept;
        return nodes_[next_];
    }

  private:
    static constexpr std::size_t kKept = 8;
    QWidget* host_;
    std::vector<AnnouncementNode*> nodes_;
    std::size_t next_ = kKept - 1;  // the first reused is the oldest
};

// A node that can speak announcements.
class AnnouncementHost {
  public:
    virtual ~AnnouncementHost() = default;
    virtual Announcements& Spoken() = 0;
};

}  // namespace vcl::access
