#pragma once

#include <QFont>

#include "vcl/control.h"

namespace vcl {

// A one-line text that sizes itself to its caption and keeps its left edge.
class TLabel : public TControl {
  public:
    explicit TLabel(TComponent* AOwner);
    void Paint(QPainter& painter) override;
    void Loaded() override;

  protected:
    bool AutoSizeToContent() override;
    // A label shows its parent through; a static text fills its own background.
    virtual bool Opaque() const { return false; }

  private:
    QFont ShownFont() const;

    // The caption and width the description gave. While the caption is still
    // that one, a substitute face that runs a little wider than the original is
    // narrowed to the described width, so the layout's neighbours stay clear.
    std::string designCaption_;
    int designWidth_ = 0;
    int stretch_ = 100;
};

// A label that is a window of its own: it has a place in the tab order (it
// never takes the focus) and paints its background in its colour.
class TStaticText : public TLabel {
  public:
    using TLabel::TLabel;

  protected:
    bool Opaque() const override { return true; }
};

}  // namespace vcl
