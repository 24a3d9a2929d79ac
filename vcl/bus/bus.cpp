// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The room's state: its parts for one start of Qt, held by one object that
// goes with the application object.

#include "vcl/bus/bus.h"

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS
#include <QCoreApplication>
#include <QPointer>
#include <utility>

#include "vcl/bus/bus_guard.h"
#include "vcl/bus/key_relay.h"
#include "vcl/bus/qt_side.h"
#include "vcl/bus/reader_cache.h"
#include "vcl/bus/registry_watch.h"
#include "vcl/platform/qt_faults.h"
#endif

namespace vcl::bus {

#ifdef PRIMZAHLSUCHE_HAVE_QTDBUS

namespace {

// Each part where the running Qt has the fault it makes up for.
class Room final : public QObject {
  public:
    explicit Room(NodeFacts facts) : QObject(QCoreApplication::instance()) {
        if (QtHas(QtFault::RequestArgumentsTakenOnTrust) || QtHas(QtFault::RequestsLeftUnanswered))
            guard_ = std::make_unique<GuardPlacement>();
        if (QtHas(QtFault::KeysGivenUpAfter100ms)) keys_ = new KeyRelay(this, side_);
        if (QtHas(QtFault::ReadersCacheLeftEmpty))
            cache_ = new ReaderCache(this, side_, std::move(facts.childrenFixed));
        if (QtHas(QtFault::EmbeddedInTheFirstRegistryOnly)) WatchRegistry(this, side_);
    }

    QtSide side_;
    std::unique_ptr<GuardPlacement> guard_;
    QPointer<KeyRelay> keys_;
    QPointer<ReaderCache> cache_;
};

// The room of the Qt that runs; none before Qt starts or once it has ended.
QPointer<Room> room;

}  // namespace

void Install(NodeFacts facts) {
    room = new Room(std::move(facts));
}

void TreeChanged() {
    if (room && room->cache_) room->cache_->TellSoon();
}

void TellStateChanged(QAccessibleInterface* node, const char* state, bool on) {
    TellStateOnTheBus(node, state, on);
}

bool AccessibilityBusGuarded() {
    return GuardStands();
}

bool RelayingKeys() {
    return room && room->keys_ && room->keys_->Relaying();
}

std::vector<TreePlace> TreePlacesOf(QAccessibleInterface* window) {
    return room && room->cache_ ? room->cache_->PlacesOf(window) : std::vector<TreePlace>{};
}

#else

void Install(NodeFacts) {}
void TreeChanged() {}
void TellStateChanged(QAccessibleInterface*, const char*, bool) {}
bool AccessibilityBusGuarded() {
    return false;
}
bool RelayingKeys() {
    return false;
}
std::vector<TreePlace> TreePlacesOf(QAccessibleInterface*) {
    return {};
}

#endif

}  // namespace vcl::bus
