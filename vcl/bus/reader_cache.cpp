// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/bus/reader_cache.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "vcl/bus/bus_names.h"
#include "vcl/bus/qt_side.h"
#include "vcl/core/control.h"
#include "vcl/core/form.h"

namespace vcl::bus {

namespace {

// Walks each visible form's accessibility tree, asks Qt's side for the facts of every node, and
// broadcasts one AddAccessible signal per node. Two single-shot timers lead to Tell: soon_ after a
// change of the tree, later_ a second after a window is activated, a reader registers or the
// connection comes up. Tell first takes the places of a whole window, then fetches the facts by
// path. Nothing is kept between rounds, so each one sends the full state again.
const QString kAccessible = QLatin1String(names::kAccessible);
const QString kRegistry = QLatin1String(names::kRegistry);
const QString kRegistryPath = QLatin1String(names::kRegistryPath);
// A reader that comes back to a window first drops what it cached of it;
// the window's nodes are told anew after that.
constexpr int kAfterActivationMs = 1000;

// Depth first, with a node stored before its children, so a parent always precedes them in the
// list. A window with children A and B, where A holds C, gives window, A, C, B.
void CollectPlaces(QAccessibleInterface* node, const QString& parent, int index,
                   const ChildrenFixed& childrenFixed, std::vector<TreePlace>& places) {
    const QString path = PathOfNode(node);
    const int count = node->childCount();
    // The count is withheld as -1 for nodes whose children may change unannounced, yet the walk
    // below still visits those children.
    places.push_back({path, parent, index, childrenFixed(node) ? count : -1});
    // The index is the child's position at its parent, not a running number: if child 1 of three
    // is invalid, the others keep 0 and 2, and the count stays 3.
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child && child->isValid()) CollectPlaces(child, path, i, childrenFixed, places);
    }
}

// What the cache keeps of a node besides its place, as Qt's side answers
// for it: asked of Qt's side itself, on the same connection, so that the
// cache holds exactly what a reader would be told.
struct NodeFacts {
    QStringList interfaces;
    QString name, description;
    uint role = 0;
    QList<uint> states;
};

QDBusMessage AskQtSide(const QDBusConnection& bus, const QString& path, const QString& interface,
                       const QString& member, const QVariantList& arguments = {}) {
    // The call is addressed to the connection's own unique name, so the program answers itself. It
    // waits for the reply, and FactsOf makes five such calls for each node.
    QDBusMessage call = QDBusMessage::createMethodCall(bus.baseService(), path, interface, member);
    call.setArguments(arguments);
    return bus.call(call);
}

template <class T>
std::optional<T> AnswerOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // Properties.Get wraps its result in a D-Bus variant, while the other methods answer with the
    // bare value. Unwrapping here lets both kinds of reply share one function.
    QVariant value = reply.arguments().constFirst();
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return qdbus_cast<T>(value);
}

std::optional<NodeFacts> FactsOf(const QDBusConnection& bus, const QString& path) {
    const auto property = [&](const QString& name) {
        return AnswerOf<QString>(AskQtSide(bus, path, QLatin1String(names::kProperties),
                                           QStringLiteral("Get"), {kAccessible, name}));
    };
    const auto interfaces =
        AnswerOf<QStringList>(AskQtSide(bus, path, kAccessible, QStringLiteral("GetInterfaces")));
    const auto role = AnswerOf<uint>(AskQtSide(bus, path, kAccessible, QStringLiteral("GetRole")));
    const auto states =
        AnswerOf<QList<uint>>(AskQtSide(bus, path, kAccessible, QStringLiteral("GetState")));
    const auto name = property(QStringLiteral("Name"));
    const auto description = property(QStringLiteral("Description"));
    // All or nothing: one failed answer drops the node's facts, so that no half-filled record
    // reaches a cache. An empty name is still an answer and passes.
    if (!interfaces || !role || !states || !name || !description) return std::nullopt;
    return NodeFacts{*interfaces, *name, *description, *role, *states};
}

void MarshalReference(QDBusArgument& argument, const QString& service, const QString& path) {
    argument.beginStructure();
    argument << service << QDBusObjectPath(path);
    argument.endStructure();
}

// The cache's record of a node: ((so)(so)(so)iiassusau), the node, its
// application, its parent, its index there, its number of children, then
// its interfaces, name, role, description and states.
QDBusArgument CacheItem(const QString& service, const TreePlace& place, const NodeFacts& facts) {
    QDBusArgument item;
    item.beginStructure();
    MarshalReference(item, service, place.path);
    MarshalReference(item, service, PathOfNode(QAccessible::queryAccessibleInterface(qApp)));
    MarshalReference(item, service, place.parent);
    // The order and types of these values are the wire format: index and children give "ii", then
    // follow "as", "s", "u", "s" and "au". Swapping two or changing an integer's type breaks the
    // record's signature.
    item << place.index << place.children << facts.interfaces << facts.name << facts.role
         << facts.description << facts.states;
    item.endStructure();
    return item;
}

// The windows of the program's forms, as shown.
std::vector<QWidget*> FormWindows() {
    // Hidden forms and top-level widgets that belong to no TForm, such as menus or tooltips, are
    // left out.
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && dynamic_cast<TForm*>(ControlOfWidget(widget)))
            windows.push_back(widget);
    return windows;
}

}  // namespace

ReaderCache::ReaderCache(QObject* room, QtSide& side, ChildrenFixed childrenFixed)
    : QObject(room),
      childrenFixed_(std::move(childrenFixed)),
      soon_(new QTimer(this)),
      later_(new QTimer(this)) {
    // With an interval of 0 the timer fires once control is back in the event loop. Starting a
    // running timer restarts it, so several changes within one event lead to a single Tell.
    soon_->setSingleShot(true);
    soon_->setInterval(0);
    later_->setSingleShot(true);
    // Each start begins the second anew: activations at 0 ms and 600 ms lead to one Tell at about
    // 1600 ms.
    later_->setInterval(kAfterActivationMs);
    connect(soon_, &QTimer::timeout, this, &ReaderCache::Tell);
    connect(later_, &QTimer::timeout, this, &ReaderCache::Tell);
    // Installed on the application, the filter sees the events of all windows, also of those
    // created later.
    qApp->installEventFilter(this);
    side.WhenConnected(this, [this] { Watch(); });
}

// Follows the readers that start on Qt's connection.
void ReaderCache::Watch() {
    // WhenConnected calls this on every activation; without the flag the registry's signal would
    // be connected again each time.
    if (watching_) return;
    watching_ = true;
    // QtDBus hands a bus's signals only to a slot named as text.
    QtSideConnection().connect(kRegistry, kRegistryPath, kRegistry,
                               QStringLiteral("EventListenerRegistered"), later_, SLOT(start()));
    // A reader that registered before this connection was made sends no further signal, so one
    // round is started regardless.
    later_->start();
}

void ReaderCache::TellSoon() {
    soon_->start();
}

std::vector<TreePlace> ReaderCache::PlacesOf(QAccessibleInterface* window) const {
    std::vector<TreePlace> places;
    // The window's parent is the application, whose path becomes the parent reference; the window
    // itself gets index -1.
    if (window && window->isValid())
        CollectPlaces(window, PathOfNode(window->parent()), -1, childrenFixed_, places);
    return places;
}

bool ReaderCache::eventFilter(QObject* watched, QEvent* event) {
    // Qt passes WindowActivate on to child widgets too; the isWindow test keeps only the window's
    // own event.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
        later_->start();
    return false;
}

void ReaderCache::Tell() {
    const QDBusConnection bus = QtSideConnection();
    // Accessibility or the connection may have gone while a timer ran. The round is then dropped,
    // not queued.
    if (!QAccessible::isActive() || !bus.isConnected()) return;
    for (QWidget* window : FormWindows()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
        if (!node) continue;
        for (const TreePlace& place : PlacesOf(node)) {
            const std::optional<NodeFacts> facts = FactsOf(bus, place.path);
            // Only this node is skipped; its children stand in the list on their own and are still
            // told.
            if (!facts) continue;
            QDBusMessage added = QDBusMessage::createSignal(QLatin1String(names::kCachePath),
                                                            QLatin1String(names::kCache),
                                                            QStringLiteral("AddAccessible"));
            added << QVariant::fromValue(CacheItem(bus.baseService(), place, *facts));
            bus.send(added);
        }
    }
}

}  // namespace vcl::bus
