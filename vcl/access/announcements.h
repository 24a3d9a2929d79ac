// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>

namespace vcl::access {

class AnnouncementNode;

// What the program says of its own accord, such as a run's progress, heard
// from wherever the focus is.
//
// Qt 6.8 and later tell an announcement as what it is: AT-SPI's
// object:announcement, with its text in the event itself, which Orca 48
// speaks as it is, with no role word and nothing to read back. Qt 6.4 has no
// such event (it came with Qt 6.8: QAccessibleAnnouncementEvent; the version
// check below keeps the rest out where Qt has it). There an announcement is
// a notification node that shows: a reader reads its text when it comes to
// the event. Readers keep what they read of a node (Orca 48 keeps a node's
// first name; a caching client keeps whatever it read), so every
// announcement is a node of its own, never one read before with another
// text: the last few are kept for a reader that is behind, then dropped.
class Announcements {
  public:
    explicit Announcements(QWidget* host) : host_(host) {}
    ~Announcements();
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    void Say(const QString& text);

    // The notification nodes, the host node's last children (none with Qt
    // 6.8's announcements).
    int Count() const { return int(nodes_.size()); }
    QAccessibleInterface* At(int index) const;
    int IndexOf(const QAccessibleInterface* node) const;

  private:
    static constexpr std::size_t kKept = 8;
    QPointer<QWidget> host_;
    std::deque<AnnouncementNode*> nodes_;
};

// A node that can speak announcements.
class AnnouncementHost {
  public:
    virtual ~AnnouncementHost() = default;
    virtual Announcements& Spoken() = 0;
};

}  // namespace vcl::access
