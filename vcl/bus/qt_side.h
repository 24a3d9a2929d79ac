// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt's side of the accessibility bus as the layer's own D-Bus parts meet it:
// its connection, the paths it gives nodes, and when it is there.
#include <QAccessible>
#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QAccessibleInterface;

namespace vcl::bus {

// The connection Qt's side opens to the accessibility bus; not connected
// before it has.
QDBusConnection QtSideConnection();

// The path Qt's side gives `node`, and the node at `path` (null for none).
QString PathOfNode(QAccessibleInterface* node);
QAccessibleInterface* NodeAtPath(const QString& path);

// Tells every reader that `node`'s STATE (an AT-SPI state's name) is now
// `on`, as Qt's side tells the states it passes on.
void TellStateOnTheBus(QAccessibleInterface* node, const char* state, bool on);

// When Qt's connection is there, for the room's parts that act on it.
class QtSide final : public QAccessible::ActivationObserver {
  public:
    QtSide();
    ~QtSide() override;
    QtSide(const QtSide&) = delete;
    QtSide& operator=(const QtSide&) = delete;

    // Calls `then` once Qt's connection is there: now, and each time
    // accessibility turns on, within the five seconds Qt may take to
    // connect. Nothing is called once `context` is gone.
    void WhenConnected(QObject* context, std::function<void()> then);

  private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void()> then;
    };
    void accessibilityActiveChanged(bool active) override;

    std::vector<Waiter> waiters_;
};

}  // namespace vcl::bus
