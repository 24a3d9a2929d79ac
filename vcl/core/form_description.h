// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vcl {

struct PropertyEntry {
    std::string_view Name;
    std::string_view Value;
};

// One control of a window description. Left and Top are measured from the
// parent's client area; TabOrder -1 means no place in the tab order.
struct ControlEntry {
    std::string_view Class;
    std::string_view Name;
    std::string_view Parent;  // empty for a component that is no control
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int TabOrder = -1;
    std::vector<PropertyEntry> Props = {};
    std::vector<PropertyEntry> Events = {};  // event name, handler name
};

// A whole window: its own properties and events, its icon, and its controls
// in the order they are created.
struct FormDescription {
    std::string_view Class;
    std::string_view Name;
    std::vector<PropertyEntry> Props = {};
    std::vector<PropertyEntry> Events = {};
    std::span<const unsigned char> Icon = {};
    std::vector<ControlEntry> Controls = {};
};

}  // namespace vcl
