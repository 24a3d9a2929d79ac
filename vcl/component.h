// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vcl/types.h"

namespace vcl {

class TObject {
  public:
    virtual ~TObject() = default;
};

// A handler as a window description wires it: by the event's signature.
using MethodRef = std::variant<TNotifyEvent, TUDClickEvent>;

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

  private:
    std::string name_;
    TComponent* owner_;
    std::vector<TComponent*> components_;
    bool loading_ = false;
};

}  // namespace vcl
