// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "vcl/base/types.h"

namespace vcl {

class TObject {
  public:
    virtual ~TObject() = default;
};

// A handler as a window description wires it: by the event's signature.
using MethodRef = std::variant<TNotifyEvent, TUDClickEvent>;

// One event of a class that a window description may wire: its name and the
// member that holds its handler, of either signature.
template <class Component>
struct EventField {
    std::string_view name;
    std::variant<TNotifyEvent Component::*, TUDClickEvent Component::*> member;
};

// A named part of a window. Its owner destroys it, the last created first.
class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;

    // While a window description is being loaded no event reaches a handler.
    bool Loading() const { return loading_; }
    void SetLoading(bool loading) { loading_ = loading; }

    // One property or event of a window description, by name; an unknown one is an error.
    virtual void SetProperty(std::string_view name, std::string_view value);
    virtual void SetEvent(std::string_view name, const MethodRef& handler);
    // Runs once the whole description has been loaded.
    virtual void Loaded() {}

  protected:
    void DestroyComponents();
    // Wires a described event through the table of a class's events (see
    // EventField): true when the table names it, false when it does not.
    template <class Component, std::size_t N>
    bool SetEventFrom(const EventField<Component> (&events)[N], std::string_view name,
                      const MethodRef& handler);

  private:
    std::string name_;
    TComponent* owner_;
    std::vector<TComponent*> components_;
    bool loading_ = false;
};

template <class Component, std::size_t N>
bool TComponent::SetEventFrom(const EventField<Component> (&events)[N], std::string_view name,
                              const MethodRef& handler) {
    for (const EventField<Component>& event : events) {
        if (event.name != name) continue;
        std::visit(
            [&](auto member) {
                auto& slot = static_cast<Component&>(*this).*member;
                using Handler = std::remove_reference_t<decltype(slot)>;
                if (!std::holds_alternative<Handler>(handler))
                    throw EVclError(name_ + "." + std::string(name) +
                                    ": die Methode hat nicht die Parameter dieses Ereignisses");
                slot = std::get<Handler>(handler);
            },
            event.member);
        return true;
    }
    return false;
}

}  // namespace vcl
