#pragma once

#include "vcl/control.h"

namespace vcl {

// A multi-line text the user may edit; lines wrap at its width and a vertical
// scroll bar stands at its right. It keeps Enter and Esc for itself.
class TMemo : public TControl {
  public:
    explicit TMemo(TComponent* AOwner);
    const std::string& Text() const { return Caption(); }
    void SetText(std::string text) { SetCaption(std::move(text)); }
    bool TabStop() const override { return true; }
    void SetProperty(std::string_view name, std::string_view value) override;

  protected:
    void Apply(unsigned what) override;

  private:
    bool showing_ = false;
};

}  // namespace vcl
