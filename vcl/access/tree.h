// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleInterface>
#include <QRect>
#include <QWindow>
#include <vector>

#include "vcl/access/state.h"
#include "vcl/core/control.h"

// Where a control's node stands in the tree a screen reader walks: its
// parent, its children, its place on the screen, and, for a control read as
// a cell, its table.
namespace vcl::access {

// Where a control read as a cell lies; null for a control that is none.
const CellPlace* PlaceOf(const TControl& control);

// The children of a container's node: its controls, painted or with a widget
// of their own, so that a screen reader entering a group hears its caption.
// The cells of a table are one child, the table, in the place of its first cell.
std::vector<TControl*> NodeChildren(const TWinControl& parent);
// The node of a container's child, as NodeChildren lists them.
QAccessibleInterface* ChildNode(TControl* child);
// The node a control's node hangs under: its table's, its container's, or
// for a widget laid out elsewhere, its widget's parent's.
QAccessibleInterface* ParentNodeOf(const TControl& control);
// The node of a control's container, or for a widget laid out elsewhere, of
// its widget's parent.
QAccessibleInterface* ContainerNodeOf(const TControl& control);
int IndexIn(const std::vector<TControl*>& children, const QAccessibleInterface* node);
// Where a control its host paints lies on the screen, and in which window.
QRect ScreenRect(const TControl& control);
QWindow* WindowOf(const TControl& control);

}  // namespace vcl::access
