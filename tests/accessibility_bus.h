// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

// The desktop's accessibility bus, as the tests that talk on it as a screen
// reader find it.
namespace gui_testing {

// Whether the session has an accessibility bus (the test command runs the
// bus tests in a session with one).
inline bool AccessibilityBusRunning() {
    QDBusConnectionInterface* session = QDBusConnection::sessionBus().interface();
    return session && session->isServiceRegistered(QStringLiteral("org.a11y.Bus"));
}

// A connection of the test's own to the accessibility bus, named `name`;
// not connected when there is none.
inline QDBusConnection ConnectToAccessibilityBus(const QString& name) {
    const QDBusReply<QString> address =
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) return QDBusConnection(QString());
    return QDBusConnection::connectToBus(address.value(), name);
}

}  // namespace gui_testing
