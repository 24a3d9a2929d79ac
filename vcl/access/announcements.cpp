// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/access/announcements.h"

#include <QAccessibleInterface>
#include <QWindow>

#include "vcl/access/node.h"

namespace vcl::access {

// One announcement as a node: a notification holding its words as its one
// child, a text. Orca 43 speaks a notification's name and then the texts
// inside it that relate to nothing, and flashes those texts on a braille
// display, not the name: with the words in the name the braille line stood
// empty for as long as a flash lasts. So the notification has no name of
// its own and its words stand once, in the text. A screen reader speaks a
// notification inside a status bar without calling it one.
class AnnouncementNode : public LeafNode {
  public:
    AnnouncementNode(QWidget* host, const QString& text);
    ~AnnouncementNode() override;
    AnnouncementNode(const AnnouncementNode&) = delete;
    AnnouncementNode& operator=(const AnnouncementNode&) = delete;

    // The words, as said.
    QString Words() const;

    bool isValid() const override { return !host_.isNull(); }
    QWindow* window() const override { return host_ ? host_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return host_ ? QAccessible::queryAccessibleInterface(host_.data()) : nullptr;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

  private:
    QPointer<QWidget> host_;
    QAccessibleInterface* words_;
};

namespace {

// An announcement's words, the one child of its notification.
class AnnouncementWords : public LeafNode {
  public:
    AnnouncementWords(const AnnouncementNode* notification, const QString& text)
        : notification_(notification), text_(text) {}

    bool isValid() const override { return notification_->isValid(); }
    QWindow* window() const override { return notification_->window(); }
    QAccessibleInterface* parent() const override {
        return const_cast<AnnouncementNode*>(notification_);
    }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name ? text_ : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

  private:
    const AnnouncementNode* notification_;
    const QString text_;
};

}  // namespace

AnnouncementNode::AnnouncementNode(QWidget* host, const QString& text)
    : host_(host), words_(new AnnouncementWords(this, text)) {
    QAccessible::registerAccessibleInterface(words_);
}

AnnouncementNode::~AnnouncementNode() {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(words_));
}

QString AnnouncementNode::Words() const {
    return words_->text(QAccessible::Name);
}

QAccessibleInterface* AnnouncementNode::child(int index) const {
    return index == 0 ? words_ : nullptr;
}

int AnnouncementNode::indexOfChild(const QAccessibleInterface* child) const {
    return child == words_ ? 0 : -1;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

void Tell(QAccessibleInterface* node, QAccessible::Event type) {
    QAccessibleEvent event(node, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace
#endif

Announcements::~Announcements() {
    for (AnnouncementNode* node : nodes_)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
}

void Announcements::Say(const QString& text) {
    if (!host_) return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(host_.data(), text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#else
    if (nodes_.size() == kKept) {
        // Told while still a child, so that a reader learns its place.
        AnnouncementNode* oldest = nodes_.front();
        Tell(oldest, QAccessible::ObjectDestroyed);
        nodes_.pop_front();
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(oldest));
    }
    auto* node = new AnnouncementNode(host_.data(), text);
    QAccessible::registerAccessibleInterface(node);
    nodes_.push_back(node);
    Tell(node, QAccessible::ObjectCreated);
    Tell(node, QAccessible::ObjectShow);
#endif
}

QAccessibleInterface* Announcements::At(int index) const {
    return index >= 0 && index < Count() ? nodes_[std::size_t(index)] : nullptr;
}

int Announcements::IndexOf(const QAccessibleInterface* node) const {
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i] == node) return int(i);
    return -1;
}

}  // namespace vcl::access
