#pragma once

#include "vcl/control.h"

namespace vcl {

// An etched frame with the caption set into its upper left edge.
class TGroupBox : public TWinControl {
  public:
    explicit TGroupBox(TComponent* AOwner);
    void Paint(QPainter& painter) override;
};

}  // namespace vcl
