// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace vcl::bus {

// Where a node stands in the tree a reader walks: its path on the bus, its
// parent's, its index there (-1 for a window, which the application holds),
// and its number of children, -1 where they may change unannounced.
struct TreePlace {
    QString path, parent;
    int index = -1, children = -1;
};

}  // namespace vcl::bus
