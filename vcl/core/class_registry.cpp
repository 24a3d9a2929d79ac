// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/class_registry.h"

#include <map>
#include <string>

#include "vcl/base/types.h"

namespace vcl {

namespace {

// Filled while the program's static objects are made, before main: a
// function's own static, so that it exists before the first registration.
std::map<std::string, ComponentFactory, std::less<>>& Classes() {
    static std::map<std::string, ComponentFactory, std::less<>> classes;
    return classes;
}

}  // namespace

void RegisterClass(std::string_view className, ComponentFactory create) {
    Classes().emplace(className, create);
}

TComponent* CreateComponent(std::string_view className, TComponent* owner) {
    const auto found = Classes().find(className);
    if (found == Classes().end())
        throw EVclError("Klasse " + std::string(className) + " nicht gefunden");
    return found->second(owner);
}

}  // namespace vcl
