// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeyEvent>
#include <optional>

#include "vcl/core/control.h"

namespace vcl {

// The dialog key a key press is, if any.
std::optional<TDialogKey> DialogKeyOf(const QKeyEvent& event);

}  // namespace vcl
