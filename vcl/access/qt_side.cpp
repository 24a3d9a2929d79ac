// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's side of the accessibility bus as the layer meets it: its connection,
// its paths for nodes and the wait until it is there.

#include "vcl/access/qt_side.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPointer>
#include <QTimer>
#include <utility>
#include <vector>

#include "vcl/access/bus_names.h"

namespace vcl::access {

namespace {

// The first check is made at once and up to 50 follow, 100 ms apart, so a waiter is given about
// five seconds for each activation.
constexpr int kTries = 50;
constexpr int kTryEveryMs = 100;

struct Waiter {
    // Turns null when the object is destroyed, after which `then` is no longer run.
    QPointer<QObject> context;
    std::function<void()> then;
};

std::vector<Waiter>& Waiters() {
    static std::vector<Waiter> waiters;
    return waiters;
}

// The timer's lambda holds a copy of the waiter, so a pending try does not depend on the list,
// which may grow or be pruned meanwhile. When no tries are left it stops quietly until
// accessibility is next activated.
void TryConnected(const Waiter& waiter, int triesLeft) {
    if (!waiter.context) return;
    if (QtSideConnection().isConnected()) return waiter.then();
    if (triesLeft > 0)
        QTimer::singleShot(kTryEveryMs, waiter.context,
                           [waiter, triesLeft] { TryConnected(waiter, triesLeft - 1); });
}

class ActivationWatch final : public QAccessible::ActivationObserver {
    void accessibilityActiveChanged(bool active) override {
        std::erase_if(Waiters(), [](const Waiter& waiter) { return !waiter.context; });
        // Waiters stay listed after they have been served, so each activation runs `then` again.
        // It has to bear being called repeatedly, as KeyRelay::Watch does.
        if (active)
            for (const Waiter& waiter : Waiters())
                TryConnected(waiter, kTries);
    }
};

}  // namespace

// This looks up an existing connection by name and opens none. Asked too early it gives an
// unconnected one, so callers fetch it afresh instead of keeping it.
QDBusConnection QtSideConnection() {
    return QDBusConnection(QStringLiteral("a11y"));
}

// NodeAtPath reverses this for the application and for numbered nodes: a node with id 42 gets the
// nodes path followed by /42.
QString PathOfNode(QAccessibleInterface* node) {
    if (!node || !node->isValid()) return QLatin1String(bus::kNullPath);
    if (node->role() == QAccessible::Application) return QLatin1String(bus::kRootPath);
    return QLatin1String(bus::kNodesPath) + u'/' + QString::number(QAccessible::uniqueId(node));
}

QAccessibleInterface* NodeAtPath(const QString& path) {
    const QString nodes = QLatin1String(bus::kNodesPath);
    if (path == QLatin1String(bus::kRootPath))
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    if (!path.startsWith(nodes + u'/')) return nullptr;
    bool number = false;
    // The 1 skips the slash. An empty or non-numeric rest leaves `number` false and gives null
    // instead of node 0.
    const QAccessible::Id id = path.mid(nodes.size() + 1).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
}

void TellStateChanged(QAccessibleInterface* node, const char* state, bool on) {
    QDBusConnection bus = QtSideConnection();
    if (!bus.isConnected()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        PathOfNode(node), QLatin1String(bus::kEventObject), QStringLiteral("StateChanged"));
    // The five arguments keep the order and types of an AT-SPI event: the state's name, 1 or 0 for
    // on or off, an unused number, a variant and a map of properties.
    signal << QString::fromLatin1(state) << int(on) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariantMap();
    bus.send(signal);
}

void WhenQtSideConnected(QObject* context, std::function<void()> then) {
    static ActivationWatch watch;
    static const bool observing = [] {
        QAccessible::installActivationObserver(&watch);
        return true;
    }();
    static_cast<void>(observing);
    Waiters().push_back({context, std::move(then)});
    // The observer hears only changes, so when accessibility is already active the new waiter has
    // to be tried here.
    if (QAccessible::isActive()) TryConnected(Waiters().back(), kTries);
}

}  // namespace vcl::access
