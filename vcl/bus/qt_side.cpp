// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's side of the accessibility bus as the layer meets it: its connection,
// its paths for nodes and the wait until it is there.

#include "vcl/bus/qt_side.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#include "vcl/bus/bus_names.h"

namespace vcl::bus {

namespace {

// Finds by name the D-Bus connection that Qt opens for accessibility, and polls for it, since a
// change of accessibility can come before the connection does. A waiter stays registered after its
// callback has run, so each activation starts a new round of tries for it. After the first try
// come up to 50 more, 100 ms apart; then the round ends silently. PathOfNode and NodeAtPath
// translate between nodes and bus paths in both directions.
constexpr int kTries = 50;
constexpr int kTryEveryMs = 100;

// The context is also the timer's receiver, so a pending try dies with it. A callback may run more
// than once and must bear that.
void TryConnected(const QPointer<QObject>& context, std::function<void()> then, int triesLeft) {
    if (!context) return;
    if (QtSideConnection().isConnected()) return then();
    if (triesLeft > 0)
        QTimer::singleShot(kTryEveryMs, context, [context, then = std::move(then), triesLeft] {
            TryConnected(context, then, triesLeft - 1);
        });
}

}  // namespace

QDBusConnection QtSideConnection() {
    return QDBusConnection(QStringLiteral("a11y"));
}

QString PathOfNode(QAccessibleInterface* node) {
    if (!node || !node->isValid()) return QLatin1String(names::kNullPath);
    if (node->role() == QAccessible::Application) return QLatin1String(names::kRootPath);
    return QLatin1String(names::kNodesPath) + u'/' + QString::number(QAccessible::uniqueId(node));
}

QAccessibleInterface* NodeAtPath(const QString& path) {
    const QString nodes = QLatin1String(names::kNodesPath);
    if (path == QLatin1String(names::kRootPath))
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    if (!path.startsWith(nodes + u'/')) return nullptr;
    bool number = false;
    // The rest after the slash must be a whole number: "42" gives id 42, while "4x" or nothing
    // gives null.
    const QAccessible::Id id = path.mid(nodes.size() + 1).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

void TellStateOnTheBus(QAccessibleInterface* node, const char* state, bool on) {
    QDBusConnection bus = QtSideConnection();
    if (!bus.isConnected()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        PathOfNode(node), QLatin1String(names::kEventObject), QStringLiteral("StateChanged"));
    // The cast sends 1 or 0 as a D-Bus integer; a bare bool would change the signal's signature.
    signal << QString::fromLatin1(state) << int(on) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariantMap();
    bus.send(signal);
}

QtSide::QtSide() {
    QAccessible::installActivationObserver(this);
}

QtSide::~QtSide() {
    QAccessible::removeActivationObserver(this);
}

void QtSide::WhenConnected(QObject* context, std::function<void()> then) {
    waiters_.push_back({context, std::move(then)});
    // An observer hears only of changes, so accessibility that is already on needs its first round
    // started here.
    if (QAccessible::isActive()) TryConnected(context, waiters_.back().then, kTries);
}

void QtSide::accessibilityActiveChanged(bool active) {
    std::erase_if(waiters_, [](const Waiter& waiter) { return !waiter.context; });
    if (active)
        for (const Waiter& waiter : waiters_)
            TryConnected(waiter.context, waiter.then, kTries);
}

}  // namespace vcl::bus
