// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/bus/registry_watch.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

#include "vcl/bus/bus_names.h"
#include "vcl/bus/qt_side.h"

namespace vcl::bus {

namespace {

// Keeps the program listed when the accessibility registry is replaced. A service watcher reports
// each new owner of the registry's name; the program then asks that registry for its children and
// sends Embed if its own bus name is not among them. The question is asynchronous, so the event
// loop runs on meanwhile. Everything hangs on one context object below the room, whose end also
// ends the watcher and pending answers.
QDBusMessage CallOnRoot(const char* interface, const char* member) {
    return QDBusMessage::createMethodCall(QLatin1String(names::kRegistry),
                                          QLatin1String(names::kRootPath), QLatin1String(interface),
                                          QLatin1String(member));
}

// Whether the registry's children, each a (bus name, path), hold `service`.
bool Lists(const QDBusMessage& children, const QString& service) {
    // An error or an empty reply counts as not listed, so the program embeds itself in that case
    // too.
    if (children.type() != QDBusMessage::ReplyMessage || children.arguments().isEmpty())
        return false;
    const auto list = children.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    bool found = false;
    while (!list.atEnd()) {
        QString name;
        QDBusObjectPath path;
        list.beginStructure();
        list >> name >> path;
        list.endStructure();
        // The loop reads on after a match, so that the array is consumed to its end before
        // endArray.
        found = found || name == service;
    }
    list.endArray();
    return found;
}

void Embed(const QDBusConnection& bus) {
    QDBusMessage embed = CallOnRoot(names::kSocket, "Embed");
    QDBusArgument self;
    self.beginStructure();
    self << bus.baseService() << QDBusObjectPath(QLatin1String(names::kRootPath));
    self.endStructure();
    embed << QVariant::fromValue(self);
    bus.send(embed);
}

// Asks the registry whether it lists the program, and embeds it if not.
void EmbedUnlessListed(QObject* context) {
    QDBusConnection bus = QtSideConnection();
    if (!bus.isConnected()) return;
    auto* asked = new QDBusPendingCallWatcher(
        bus.asyncCall(CallOnRoot(names::kAccessible, "GetChildren")), context);
    QObject::connect(asked, &QDBusPendingCallWatcher::finished, context,
                     [](QDBusPendingCallWatcher* answer) {
                         answer->deleteLater();
                         // The connection is looked up again, as it may have closed between
                         // question and answer.
                         QDBusConnection bus = QtSideConnection();
                         if (bus.isConnected() && !Lists(answer->reply(), bus.baseService()))
                             Embed(bus);
                     });
}

// Once, however often accessibility turns on (Qt 6.8 tells it more than once).
void Watch(QObject* context) {
    // The watcher, being a child of the context, is itself the mark that watching has begun.
    if (context->findChild<QDBusServiceWatcher*>()) return;
    auto* watcher = new QDBusServiceWatcher(QLatin1String(names::kRegistry), QtSideConnection(),
                                            QDBusServiceWatcher::WatchForOwnerChange, context);
    QObject::connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, context,
                     [context](const QString&, const QString&, const QString& owner) {
                         // An empty owner means the registry has left the bus; there is nothing to
                         // embed in until the next change names a new one.
                         if (!owner.isEmpty()) EmbedUnlessListed(context);
                     });
}

}  // namespace

void WatchRegistry(QObject* room, QtSide& side) {
    // A context of its own keeps the findChild test in Watch from meeting a service watcher that
    // belongs to another part of the room.
    auto* context = new QObject(room);
    side.WhenConnected(context, [context] { Watch(context); });
}

}  // namespace vcl::bus
