// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcl/core/form_description.h"
#include "vcl/core/form_loader.h"

namespace vcl {

// What a form class shows its window description: the fields that take the
// described components and the handlers that its events name.
template <class F>
struct FieldEntry {
    std::string_view Name;
    std::function<void(F& form, TComponent& component)> Bind;
};

template <class F>
struct MethodEntry {
    std::string_view Name;
    std::function<MethodRef(F& form)> Make;
};

// A form's member that holds a pointer to a component of class C.
template <class F, class C>
using ComponentMember = C* F::*;

template <class F, class C>
FieldEntry<F> Field(std::string_view name, ComponentMember<F, C> member) {
    return {name, [member, name](F& form, TComponent& component) {
                auto* typed = dynamic_cast<C*>(&component);
                if (!typed) throw EVclError(std::string(name) + " ist von einer anderen Klasse");
                form.*member = typed;
            }};
}

template <class F>
MethodEntry<F> Method(std::string_view name, void (F::*method)(TObject*)) {
    return {name, [method](F& form) -> MethodRef {
                return TNotifyEvent([&form, method](TObject* sender) { (form.*method)(sender); });
            }};
}

template <class F>
MethodEntry<F> Method(std::string_view name, void (F::*method)(TObject*, TUDBtnType)) {
    return {name, [method](F& form) -> MethodRef {
                return TUDClickEvent([&form, method](TObject* sender, TUDBtnType button) {
                    (form.*method)(sender, button);
                });
            }};
}

// A form's components named once, in a list macro of (class, name) pairs
// from which both its fields and their bindings come:
//   #define TFORM1_COMPONENTS(X) X(TPanel, Panel1) X(TLabel, Label1)
//   class TForm1 : public vcl::TForm { TFORM1_COMPONENTS(VCL_FIELD) ... };
//   using BoundForm = TForm1;  // in TForm1::Class()
//   .Fields = {TFORM1_COMPONENTS(VCL_BINDING)},
#define VCL_FIELD(Class, Name) vcl::Class* Name = nullptr;
#define VCL_BINDING(Class, Name) vcl::Field(#Name, &BoundForm::Name),

template <class F>
struct FormClass {
    const FormDescription& Description;
    std::vector<FieldEntry<F>> Fields;
    std::vector<MethodEntry<F>> Methods;
    std::vector<LabelEntry> Labels = {};

    FormBinding Bind(F& form) const {
        std::vector<std::string_view> names;
        names.reserve(Fields.size());
        for (const auto& field : Fields)
            names.push_back(field.Name);
        return {[this, &form](std::string_view name, TComponent& component) {
                    for (const auto& field : Fields) {
                        if (field.Name != name) continue;
                        field.Bind(form, component);
                        return true;
                    }
                    return false;
                },
                names,
                [this, &form](std::string_view name) -> MethodRef {
                    for (const auto& method : Methods) {
                        if (method.Name == name) return method.Make(form);
                    }
                    throw EVclError("Methode " + std::string(name) + " nicht gefunden");
                },
                Labels};
    }
};

}  // namespace vcl
