#pragma once

#include "vcl/control.h"

namespace vcl {

// A raised one-pixel bevel around a face of its colour, the caption centred.
class TPanel : public TWinControl {
  public:
    explicit TPanel(TComponent* AOwner);
    void Paint(QPainter& painter) override;
};

}  // namespace vcl
