// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QWidget>

#include "vcl/core/control.h"

// The nodes of the controls that are texts to read, as Qt's text widgets
// are read: the one-line edit, the prime list (a memo) and the status bar's
// fields, each with the text interface a reader reviews by character, word
// and line (text_items.h).
namespace vcl::access {

// The layer's node of a control's widget where the control is a text (an
// edit, a memo, a status bar); null for any other.
QAccessibleInterface* TextNodeOf(QWidget* widget, TControl* control);

}  // namespace vcl::access
