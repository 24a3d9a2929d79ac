#pragma once

#include "vcl/control.h"

namespace vcl {

// A one-line text field; a disabled one is greyed and takes no focus.
class TEdit : public TControl {
  public:
    explicit TEdit(TComponent* AOwner);
    const std::string& Text() const { return Caption(); }
    void SetText(std::string text) { SetCaption(std::move(text)); }
    bool TabStop() const override { return true; }
    void SetProperty(std::string_view name, std::string_view value) override;

  protected:
    void Apply(unsigned what) override;
};

}  // namespace vcl
