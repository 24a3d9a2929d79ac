// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop's accessibility registry lists the applications a screen
// reader finds. Qt's side embeds the program in it once, when it connects
// (Qt 6.4.2 and 6.8.2 alike); a registry started anew after its first one
// ended (D-Bus starts one as soon as it is asked for) lists only who embeds
// itself again, as GTK's side does. The layer watches the registry's name and
// embeds the program in each new registry that does not list it yet.
#include <QObject>

#include "vcl/bus/qt_side.h"

namespace vcl::bus {

// Watches the registry from when Qt's connection is there until `room` is gone.
void WatchRegistry(QObject* room, QtSide& side);

}  // namespace vcl::bus
