// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace vcl {

// Runs an event handler: an error it raises ends only the handler and is
// shown in the error box at once; what the handler changed is shown once the
// outermost handler has returned.
void RunHandler(const std::function<void()>& handler);

}  // namespace vcl
