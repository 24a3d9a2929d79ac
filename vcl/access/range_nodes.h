// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QWidget>

#include "vcl/core/control.h"

// The nodes of the controls with a position between a least and a greatest,
// as Qt's range controls are read: scroll bars and up-downs.
namespace vcl::access {

// The layer's node of a control's widget where the control is a range
// (a scroll bar, an up-down); null for any other.
QAccessibleInterface* RangeNodeOf(QWidget* widget, TControl* control);

}  // namespace vcl::access
