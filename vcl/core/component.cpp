// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/component.h"

#include <algorithm>

namespace vcl {

// Keeps the ownership tree: a component enters its owner's list when made, and on destruction
// deletes what it owns before it leaves that list. SetProperty and SetEvent here end the chain of
// overrides, so a name that reaches them raises an EVclError.
TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (owner_) std::erase(owner_->components_, this);
}

void TComponent::DestroyComponents() {
    // Each destructor erases its component from this list, which is what ends the loop.
    while (!components_.empty())
        delete components_.back();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    auto found = std::find_if(components_.begin(), components_.end(),
                              [name](const TComponent* c) { return c->Name() == name; });
    return found == components_.end() ? nullptr : *found;
}

void TComponent::SetProperty(std::string_view name, std::string_view) {
    throw EVclError(name_ + " hat keine Eigenschaft " + std::string(name));
}

void TComponent::SetEvent(std::string_view name, const MethodRef&) {
    throw EVclError(name_ + " hat kein Ereignis " + std::string(name));
}

}  // namespace vcl
