// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/form_loader.h"

#include <algorithm>
#include <memory>

#include "vcl/core/class_registry.h"
#include "vcl/core/form.h"

namespace vcl {

namespace {

// Builds a window from its description in passes over one list. The first pass creates the
// components in described order, gives each its name, place and properties, and offers it to a
// field of the form class; a check then compares fields and components in both directions. Only
// after that are events wired and accessible labels attached, since both may refer to components
// anywhere in the list. The loading state spans all of this and ends before the Loaded calls; an
// error on the way leaves by exception, so those calls are not reached.
void WireEvents(TComponent& component, const std::vector<PropertyEntry>& events,
                const FormBinding& binding) {
    for (const auto& event : events)
        component.SetEvent(event.Name, binding.FindMethod(event.Value));
}

// A field whose component the description lacks would stay empty, and the
// first handler to use it would crash: a misspelt name is reported instead,
// with the described component that no field took.
void CheckFields(const FormDescription& description, const FormBinding& binding,
                 const std::vector<std::string_view>& unbound) {
    std::vector<std::string_view> missing;
    for (std::string_view field : binding.FieldNames) {
        const bool described =
            std::any_of(description.Controls.begin(), description.Controls.end(),
                        [field](const ControlEntry& entry) { return entry.Name == field; });
        if (!described) missing.push_back(field);
    }
    // Both directions are gathered before raising, so one message names every mismatch: with
    // fields A and B and described components B and C, it lists A as missing and C as unbound.
    if (missing.empty() && unbound.empty()) return;
    const auto list = [](const std::vector<std::string_view>& names) {
        std::string text;
        for (std::string_view name : names)
            text += (text.empty() ? "" : ", ") + std::string(name);
        return text;
    };
    std::string message = "Formular " + std::string(description.Name) + ": ";
    if (!missing.empty())
        message += "Felder ohne Element der Fensterbeschreibung: " + list(missing);
    if (!missing.empty() && !unbound.empty()) message += "; ";
    if (!unbound.empty()) message += "Elemente der Fensterbeschreibung ohne Feld: " + list(unbound);
    throw EVclError(message);
}

}  // namespace

void LoadForm(TForm& form, const FormDescription& description, const FormBinding& binding) {
    form.SetLoading(true);
    form.SetName(std::string(description.Name));
    for (const auto& property : description.Props)
        form.SetProperty(property.Name, property.Value);
    if (!description.Icon.empty()) form.SetIconData(description.Icon);

    // Gets one entry per described control, in the same order; the event wiring below relies on
    // that when it pairs both lists by index.
    std::vector<TComponent*> created;
    std::vector<std::string_view> unbound;
    for (const ControlEntry& entry : description.Controls) {
        TComponent* component = CreateComponent(entry.Class, &form);
        component->SetLoading(true);
        component->SetName(std::string(entry.Name));
        created.push_back(component);
        if (auto* control = dynamic_cast<TControl*>(component)) {
            // The form is matched by its described name; any other parent is looked up among the
            // components created so far, so it must stand earlier in the list. A parent that is no
            // TWinControl ends in the same error as an absent one.
            auto* parent = entry.Parent == description.Name
                               ? &form
                               : dynamic_cast<TWinControl*>(form.FindComponent(entry.Parent));
            if (!parent)
                throw EVclError(std::string(entry.Name) +
                                ": übergeordnetes Element fehlt: " + std::string(entry.Parent));
            control->SetParent(parent);
            control->SetBounds(entry.Left, entry.Top, entry.Width, entry.Height);
            control->SetTabOrder(entry.TabOrder);
        }
        for (const auto& property : entry.Props)
            component->SetProperty(property.Name, property.Value);
        // A component no field takes is only noted here, but one of the wrong class for its field
        // raises at once from the binding.
        if (!binding.BindField(entry.Name, *component)) unbound.push_back(entry.Name);
    }
    CheckFields(description, binding, unbound);

    WireEvents(form, description.Events, binding);
    for (std::size_t i = 0; i < created.size(); ++i)
        WireEvents(*created[i], description.Controls[i].Events, binding);

    for (const LabelEntry& entry : binding.Labels) {
        auto* control = dynamic_cast<TControl*>(form.FindComponent(entry.Control));
        auto* label = dynamic_cast<TControl*>(form.FindComponent(entry.Label));
        if (!control || !label)
            throw EVclError("Beschriftung " + std::string(entry.Label) + " für " +
                            std::string(entry.Control) + " nicht gefunden");
        control->AddAccessibleLabel(label);
    }

    // Loading ends for every component and the form before the first Loaded runs, so none of them
    // meets a neighbour still marked as loading. The form's own Loaded comes last, after those of
    // its components.
    for (TComponent* component : created)
        component->SetLoading(false);
    form.SetLoading(false);
    for (TComponent* component : created)
        component->Loaded();
    form.Loaded();
}

}  // namespace vcl
