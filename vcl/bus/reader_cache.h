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
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "vcl/bus/qt_side.h"
#include "vcl/bus/tree_place.h"

class QAccessibleInterface;

namespace vcl::bus {

// Whether a node's children change only with the tree, as the layer knows
// (not as announcements come and go): only those are counted.
using ChildrenFixed = std::function<bool(QAccessibleInterface* node)>;

// Tells the readers' caches of the windows' nodes, from when Qt's connection
// is there until `room` is gone.
class ReaderCache final : public QObject {
  public:
    ReaderCache(QObject* room, QtSide& side, ChildrenFixed childrenFixed);

    // The tree of a window changed: its nodes are told anew once the event
    // is over.
    void TellSoon();
    // The places of a window's node and of every node below it, parents first.
    std::vector<TreePlace> PlacesOf(QAccessibleInterface* window) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Watch();
    void Tell();

    ChildrenFixed childrenFixed_;
    QTimer* soon_;
    QTimer* later_;
    bool watching_ = false;
};

}  // namespace vcl::bus
