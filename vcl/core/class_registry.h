// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "vcl/core/component.h"

namespace vcl {

// The classes a window description can name ("TPanel", "TBitBtn", ...). Each
// class registers itself in its own file, with a RegisteredClass object:
//
//   const RegisteredClass<TPanel> kPanel{"TPanel"};
//
// The layer links the files of its classes whole, so none is left out.
using ComponentFactory = TComponent* (*)(TComponent* owner);
void RegisterClass(std::string_view className, ComponentFactory create);

// A new component of the class named, owned by `owner`; an EVclError for a
// class that no file registered.
TComponent* CreateComponent(std::string_view className, TComponent* owner);

template <class T>
struct RegisteredClass {
    explicit RegisteredClass(std::string_view className) {
        RegisterClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
    }
};

}  // namespace vcl
