// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vcl/core/form_description.h"

namespace ui {

// The main window's description: every control with its place, texts, fonts,
// settings and event wiring, in the order of creation.
extern const vcl::FormDescription Unit1Form;

}  // namespace ui
