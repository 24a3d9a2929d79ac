// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>

#include "run_control_fixture.h"
#include "vcl/platform/qt_faults.h"
#include "wait.h"

// The desktop's accessibility bus, as the tests that talk on it as a screen
// reader find it, and the fixture of those tests.
namespace gui_testing {

// Whether the session has an accessibility bus (the test command runs the
// bus tests in a session with one).
inline bool AccessibilityBusRunning() {
    QDBusConnectionInterface* session = QDBusConnection::sessionBus().interface();
    return session && session->isServiceRegistered(QStringLiteral("org.a11y.Bus"));
}

// Whether the layer stands between Qt's side and the bus, as it does where
// Qt takes requests on trust or leaves them unanswered; where Qt is left as
// it is, the tests ask Qt's side alone.
inline bool RequestsGuarded() {
    return vcl::QtHas(vcl::QtFault::RequestArgumentsTakenOnTrust) ||
           vcl::QtHas(vcl::QtFault::RequestsLeftUnanswered);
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

// The main window with a client of the test's own on the accessibility bus,
// which talks to the window as a screen reader does: skipped where the
// session has no bus. `program` is the window's name on the bus.
class BusClientTest : public RunControlTest {
  protected:
    void SetUp() override {
        RunControlTest::SetUp();
        if (!AccessibilityBusRunning())
            GTEST_SKIP()
                << "no accessibility bus (the test command runs this in a session with one)";
        // Qt's side joins the bus once accessibility is on.
        ASSERT_TRUE(
            WaitUntil([] { return QDBusConnection(QStringLiteral("a11y")).isConnected(); }, 10000));
        program = QDBusConnection(QStringLiteral("a11y")).baseService();
        client = ConnectToAccessibilityBus(QStringLiteral("client"));
        ASSERT_TRUE(client.isConnected());
    }
    void TearDown() override {
        client = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        RunControlTest::TearDown();
    }
    // The answer to `request`, sent from the client while the window's event
    // loop runs: an error where none came within `timeoutMs`.
    QDBusMessage Ask(const QDBusMessage& request, int timeoutMs = 5000) {
        QDBusPendingCall call = client.asyncCall(request, timeoutMs);
        WaitUntil([&] { return call.isFinished(); }, timeoutMs + 1000);
        return call.reply();
    }

    QDBusConnection client{QString()};
    QString program;
};

}  // namespace gui_testing
