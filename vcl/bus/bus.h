// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Between Qt's side of the desktop's accessibility bus (AT-SPI) and the bus
// itself: what the layer does where Qt's bridge falls short, each part where
// the Qt running has the fault it makes up for (vcl/platform/qt_faults.h).
// Without Qt's D-Bus module there is no bus to stand on, and these do
// nothing. The nodes above (vcl/access/) come in through this door only.
//
//   bus_guard    refuses the requests Qt's side would take on trust
//   bus_answers  answers those it leaves unanswered or warns of
//   key_relay    holds each key for a busy reader's answer (held_keys)
//   reader_cache tells the readers' caches of the windows' nodes
//   registry_watch  embeds the program in a registry that starts anew
//   qt_side      Qt's connection, its paths for nodes, and when it is there
//   screen_reader   whether the desktop says a screen reader runs
#include <functional>
#include <vector>

#include "vcl/bus/tree_place.h"

class QAccessibleInterface;
class QObject;

namespace vcl::bus {

// What the room needs to know of the nodes above it.
struct NodeFacts {
    // Whether a node's children change only with the tree the layer knows
    // of (not as announcements come and go): the readers' caches count them.
    std::function<bool(QAccessibleInterface* node)> childrenFixed;
};

// Starts the room's work for this start of Qt; it ends with the application.
void Install(NodeFacts facts);

// The tree of a window changed: its nodes are told anew to the readers'
// caches once the event is over.
void TreeChanged();

// Tells every reader that `node`'s STATE (an AT-SPI state's name) is now
// `on`, for a state Qt's side does not pass on.
void TellStateChanged(QAccessibleInterface* node, const char* state, bool on);

// Tells `told` whether the desktop says a screen reader runs, soon after
// the call and whenever that may have changed, as long as `context` lives.
void WatchScreenReader(QObject* context, std::function<void(bool running)> told);

// Whether the guard stands in front of Qt's side of the bus, and whether a
// reader listens for keys, so that each is relayed: for the tests.
bool AccessibilityBusGuarded();
bool RelayingKeys();

// The places of a window's node and of every node below it, parents first,
// as the readers' caches are told them.
std::vector<TreePlace> TreePlacesOf(QAccessibleInterface* window);

}  // namespace vcl::bus
