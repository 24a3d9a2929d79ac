// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/classes.h"

#include <array>
#include <string>

#include "vcl/controls/bit_btn.h"
#include "vcl/controls/edit.h"
#include "vcl/controls/group_box.h"
#include "vcl/controls/label.h"
#include "vcl/controls/memo.h"
#include "vcl/controls/panel.h"
#include "vcl/controls/scroll_bar.h"
#include "vcl/controls/shape.h"
#include "vcl/controls/status_bar.h"
#include "vcl/controls/timer.h"
#include "vcl/controls/up_down.h"

namespace vcl {

namespace {

// Makes a component from a class name: CreateComponent walks the table kClasses in order and calls
// the function stored beside the matching name. Each of these functions is an instance of the
// Create template, so they share one signature and fit one array. A class without an entry in the
// table cannot be made here.
struct ClassEntry {
    std::string_view name;
    TComponent* (*create)(TComponent* owner);
};

// A constructor has no address to store, so this wraps it in a plain function; T must be
// constructible from its owner alone.
template <class T>
TComponent* Create(TComponent* owner) {
    return new T(owner);
}

constexpr std::array kClasses{
    ClassEntry{"TPanel", Create<TPanel>},   ClassEntry{"TGroupBox", Create<TGroupBox>},
    ClassEntry{"TLabel", Create<TLabel>},   ClassEntry{"TStaticText", Create<TStaticText>},
    ClassEntry{"TShape", Create<TShape>},   ClassEntry{"TEdit", Create<TEdit>},
    ClassEntry{"TMemo", Create<TMemo>},     ClassEntry{"TScrollBar", Create<TScrollBar>},
    ClassEntry{"TUpDown", Create<TUpDown>}, ClassEntry{"TStatusBar", Create<TStatusBar>},
    ClassEntry{"TBitBtn", Create<TBitBtn>}, ClassEntry{"TTimer", Create<TTimer>},
};

}  // namespace

// Names must match exactly, case included: "tpanel" ends in the exception, not in a TPanel.
TComponent* CreateComponent(std::string_view className, TComponent* owner) {
    for (const auto& entry : kClasses) {
        if (entry.name == className) return entry.create(owner);
    }
    throw EVclError("Klasse " + std::string(className) + " nicht gefunden");
}

}  // namespace vcl
