// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <string_view>

#include "vcl/base/types.h"

namespace vcl {

// A system colour follows the application's palette; any other is taken as BGR.
QColor ToQColor(TColor color);
// The same with the system colours of `palette`.
QColor ToQColor(TColor color, const QPalette& palette);

// "clNavy", "clBtnFace", or "$00F0CAA6" as a window description writes them.
TColor ColorFromText(std::string_view text);

}  // namespace vcl
