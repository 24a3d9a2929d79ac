// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A screen reader's client library keeps a cache of each application's
// nodes: role, states, interfaces, parent, and how many children a node has
// and which. Qt's side of the accessibility bus fills none of it, so a reader
// asks the program over the bus for a node's number of children and for each
// child at every walk of the window; in Orca's flat review that is a quarter
// of all it asks. The layer tells the cache of its windows' nodes itself, as
// Qt's side describes them, a node's children counted only where they never
// change without the layer knowing (not where announcements come and go).
//
// Readers drop what they cached of a window when they come back to it, so
// the nodes are told anew a while after a window becomes active, when a
// reader starts, and at once when the tree of a window changes.
#include <QString>
#include <vector>

class QAccessibleInterface;

namespace vcl::access {

// Where a node stands in the tree a reader walks: its path on the bus, its
// parent's, its index there (-1 for a window, which the application holds),
// and its number of children, -1 where they may change unannounced.
struct TreePlace {
    QString path, parent;
    int index = -1, children = -1;
};

// The places of a window's node and of every node below it, parents first.
std::vector<TreePlace> TreePlacesOf(QAccessibleInterface* window);

// Tells the readers' caches of the windows' nodes from the start of each Qt.
void InstallReaderCache();

// The tree of a window changed: its nodes are told anew once the event is
// over.
void TreeChanged();

}  // namespace vcl::access
