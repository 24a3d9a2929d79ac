// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// The faults of Qt that the layer makes up for, each with the Qt versions
// measured to have it (6.4.2 on Debian 12, 6.8.2 on Debian 13): a
// workaround acts only where the Qt running has its fault. A fault seen on
// the newest Qt measured is taken to stay in later ones until one is
// measured without it. PRIMZAHLSUCHE_QT_AS_IS in the environment leaves Qt
// as it is, workarounds off, to show which faults a Qt still has (the tests
// labelled qt-as-is run each fault's demonstration so).
namespace vcl {

enum class QtFault {
    // AtSpiAdaptor::handleMessage reads a request's arguments by position
    // (message.arguments().at(n)) without counting them, and takes a
    // table's cell at any row and column and each character of a range as
    // there: a Properties.GetAll, too few arguments, a cell outside the
    // table or a range of two billion characters crash or hang the program.
    // Qt 6.4.2 and 6.8.2. Made up for in vcl/bus/bus_guard.cpp.
    RequestArgumentsTakenOnTrust,
    // AtSpiAdaptor leaves requests unanswered (Text.GetBoundedRanges on
    // 6.4.2: "QDBusMarshaller: type QList<QSpiTextRange> ... not
    // registered"; Properties.Set of Application.Id on both), or answers
    // with a warning on stderr that it does not implement them, or of an
    // argument out of range ("Unknown value 7 for AT-SPI text granularity
    // type"; 6.8.2). Made up for in vcl/bus/bus_answers.cpp.
    RequestsLeftUnanswered,
    // QSpiApplicationAdaptor::eventFilter waits 100 ms for a reader's
    // answer to NotifyListenersSync ("int timeout = 100"), then
    // notifyKeyboardListenerError warns "QSpiApplication::keyEventError"
    // and passes on keys the reader took. Qt 6.4.2 and 6.8.2. Made up for
    // in vcl/bus/key_relay.cpp.
    KeysGivenUpAfter100ms,
    // QSpiDBusCache::GetItems answers an empty array and the cache is told
    // of no node: a reader asks for every node's children at each walk.
    // Qt 6.4.2 and 6.8.2. Made up for in vcl/bus/reader_cache.cpp.
    ReadersCacheLeftEmpty,
    // QSpiAccessibleBridge embeds the program in the registry once, when it
    // connects: a registry started anew lists it no more. Qt 6.4.2 and
    // 6.8.2. Made up for in vcl/bus/registry_watch.cpp.
    EmbeddedInTheFirstRegistryOnly,
    // AtSpiAdaptor::notify passes on no change of the default-button state
    // and none of a node's invisible state as AT-SPI's showing and visible.
    // Qt 6.4.2 and 6.8.2. Made up for in vcl/access/node.cpp.
    StatesNotPassedOn,
};

// Whether the Qt running has `fault`, as measured, and the workaround is to
// act: its version lies where the fault was seen, and the fault is not to be
// left as it is.
bool QtHas(QtFault fault);

// Whether the Qt running lies where `fault` was seen, left as it is or not:
// where a demonstration of the fault has something to show.
bool QtVersionHas(QtFault fault);

// Whether PRIMZAHLSUCHE_QT_AS_IS leaves `fault` as it is: "1" leaves every
// fault so, else it names the faults, parted by commas
// ("KeysGivenUpAfter100ms,StatesNotPassedOn"); and the faults it leaves.
bool QtLeftAsIs(QtFault fault);
std::vector<QtFault> QtFaultsLeftAsIs();

}  // namespace vcl
