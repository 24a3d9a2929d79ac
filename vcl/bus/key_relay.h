// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one place for a limit of Qt's side of the accessibility bus: it holds
// each key back for a screen reader's answer, but 100 ms only. A reader
// that is busy for longer (Orca takes a quarter of a second and more to
// build its review of a window, and more than 100 ms to present a slider's
// new value while it keeps its debug record) gets no say: Qt warns
// "QSpiApplication::keyEventError", passes every key it held on to the
// window, though the reader still acts on them (a review key on the keypad
// moved the focused slider), and takes the late answers for the keys that
// came after, so that a key the reader took can swallow the next one typed.
// Measured on Qt 6.4.2 and 6.8.2 alike: tests/key_relay_test.cpp fails on
// both without the relay, with a reader that answers each key after 300 ms.
//
// So while a screen reader listens for keys, the layer itself tells it of
// each key, as Qt's side would, before Qt sees it, and holds the key back
// (HeldKeys) as long as the registry waits for the reader (three seconds;
// then the registry answers itself), matching every answer to its own key.
// Without a reader registered for keys, the registry answers at once and
// Qt's side keeps nothing back long.
#include <QDBusMessage>
#include <QObject>
#include <QTimer>

#include "vcl/bus/held_keys.h"
#include "vcl/bus/qt_side.h"

namespace vcl::bus {

// What a reader's answer to a key says of it.
Verdict VerdictOf(const QDBusMessage& answer);

// Relays the keys of the program's windows while a reader listens for them,
// from when Qt's connection is there until `room` is gone.
class KeyRelay final : public QObject {
  public:
    KeyRelay(QObject* room, QtSide& side);
    ~KeyRelay() override;

    // Whether a screen reader listens for keys now: each key is relayed.
    bool Relaying() const;

  private:
    bool Take(QObject* receiver, QKeyEvent* key);
    void Watch();
    void AskForListeners();

    QTimer* ask_;
    bool watching_ = false;
    int listeners_ = 0;
    HeldKeys held_;
};

}  // namespace vcl::bus
