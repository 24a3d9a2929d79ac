// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "vcl/core/component.h"
#include "vcl/core/form_description.h"

namespace vcl {

class TForm;

// How a form class takes its components and names its handlers.
// A control that a text of the form labels for screen readers: a slider is
// read by the name of the text beside it.
struct LabelEntry {
    std::string_view Control;
    std::string_view Label;
};

struct FormBinding {
    // Whether a field of the class took the component of that name.
    std::function<bool(std::string_view name, TComponent& component)> BindField;
    // The names of all the class's fields: each needs its described component.
    std::vector<std::string_view> FieldNames;
    std::function<MethodRef(std::string_view name)> FindMethod;
    std::vector<LabelEntry> Labels;
};

// Creates the described controls on `form` in the listed order, gives them
// their properties and wires their events. No event reaches a handler while
// it loads. Raises EVclError for anything it cannot take, and where the
// described components and the class's fields do not match one to one.
void LoadForm(TForm& form, const FormDescription& description, const FormBinding& binding);

}  // namespace vcl
