// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "vcl/core/component.h"

namespace vcl {

// A new component of the class a window description names ("TPanel",
// "TBitBtn", ...), owned by `owner`; an EVclError for a class the layer lacks.
TComponent* CreateComponent(std::string_view className, TComponent* owner);

}  // namespace vcl
