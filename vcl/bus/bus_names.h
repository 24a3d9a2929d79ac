// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The names on the desktop's accessibility bus (AT-SPI) that the layer's own
// D-Bus parts use: the registry's, its paths, and the interfaces of a node.
// Each stands here once.
namespace vcl::bus::names {

inline constexpr char kRegistry[] = "org.a11y.atspi.Registry";
inline constexpr char kRegistryPath[] = "/org/a11y/atspi/registry";
inline constexpr char kRegistryInterface[] = "org.a11y.atspi.Registry";
inline constexpr char kControllerPath[] = "/org/a11y/atspi/registry/deviceeventcontroller";
inline constexpr char kController[] = "org.a11y.atspi.DeviceEventController";
inline constexpr char kListener[] = "org.a11y.atspi.DeviceEventListener";
inline constexpr char kSocket[] = "org.a11y.atspi.Socket";

// Where Qt's side registers the nodes, and the application's node among them.
inline constexpr char kNodesPath[] = "/org/a11y/atspi/accessible";
inline constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
inline constexpr char kNullPath[] = "/org/a11y/atspi/null";
inline constexpr char kCachePath[] = "/org/a11y/atspi/cache";
inline constexpr char kCache[] = "org.a11y.atspi.Cache";

inline constexpr char kEventObject[] = "org.a11y.atspi.Event.Object";
inline constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
inline constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
inline constexpr char kAction[] = "org.a11y.atspi.Action";
inline constexpr char kApplication[] = "org.a11y.atspi.Application";
inline constexpr char kComponent[] = "org.a11y.atspi.Component";
inline constexpr char kEditableText[] = "org.a11y.atspi.EditableText";
inline constexpr char kTable[] = "org.a11y.atspi.Table";
inline constexpr char kTableCell[] = "org.a11y.atspi.TableCell";
inline constexpr char kText[] = "org.a11y.atspi.Text";
inline constexpr char kValue[] = "org.a11y.atspi.Value";

}  // namespace vcl::bus::names
