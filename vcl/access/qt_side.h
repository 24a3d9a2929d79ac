// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Qt's side of the accessibility bus as the layer's own D-Bus parts meet it:
// its connection, the paths it gives nodes, and when it is there.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

class QAccessibleInterface;

namespace vcl::access {

// The connection Qt's side opens to the accessibility bus; not connected
// before it has.
QDBusConnection QtSideConnection();

// The path Qt's side gives `node`, and the node at `path` (null for none).
QString PathOfNode(QAccessibleInterface* node);
QAccessibleInterface* NodeAtPath(const QString& path);

// Tells every reader that `node`'s STATE (an AT-SPI state's name) is now
// `on`, as Qt's side tells the states it passes on.
void TellStateChanged(QAccessibleInterface* node, const char* state, bool on);

// Calls `then` once Qt's connection is there: now, and each time
// accessibility turns on, within the five seconds Qt may take to connect.
// Nothing is called once `context` is gone.
void WhenQtSideConnected(QObject* context, std::function<void()> then);

}  // namespace vcl::access
