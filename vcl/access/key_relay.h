// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// While a screen reader listens for keys, the layer itself tells it of each
// key, as Qt's side of the accessibility bus would, and holds the key back
// until the reader has answered.
//
// Qt waits 100 ms for that answer. A reader that is busy for longer (Orca
// takes a quarter of a second and more to build its review of a window, and
// more than 100 ms to present a slider's new value while it keeps its debug
// record) gets no say: Qt warns
// "QSpiApplication::keyEventError", passes every key it held on to the
// window, and takes the late answers for the keys that came after, so that
// a key the reader took can swallow the next one typed. The relay waits as
// long as the registry does for the reader (three seconds; then the registry
// answers itself) and matches every answer to its own key.
#include <QDBusMessage>

#include "vcl/access/held_keys.h"

namespace vcl::access {

// What the registry's answer for a key says: taken or not by the reader; no
// answer in time (the reader may still act on the key); or no registry to
// ask, where no reader has the key.
Verdict VerdictOf(const QDBusMessage& answer);

// Takes the keyboard's keys from the start of each Qt, whenever a screen
// reader has registered for them on the accessibility bus.
void InstallKeyRelay();

// Whether the relay holds back the keyboard's keys now.
bool RelayingKeys();

}  // namespace vcl::access
