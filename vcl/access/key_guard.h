// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

// Qt's side of the accessibility bus holds each key back until the screen
// reader says whether it takes the key, but waits 100 ms only. When the
// reader is busy for longer (Orca builds its flat review of the window in a
// second or more), Qt gives up, warns "QSpiApplication::keyEventError" and
// passes every key it held on to the window; the reader still acts on them
// once it is free. A review key on the keypad then also moved the focused
// slider. The guard drops what Qt passes on then, where it is a screen
// reader's command key, and lets every other key through: what was typed
// still arrives.
namespace vcl::access {

// The keys that are a screen reader's own commands whatever the window:
// the keypad's navigation and operator keys (Orca's desktop layout: review,
// where-am-I, say-all, mouse buttons) and the keys that are its modifier
// (Insert, Caps Lock). Keypad digits are typed text.
bool IsScreenReaderCommandKey(int key, Qt::KeyboardModifiers modifiers);

// Watches Qt's messages for its giving up and filters the keys it passes
// on after it.
void InstallKeyGuard();

}  // namespace vcl::access
