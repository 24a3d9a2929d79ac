/*
 * Keeps the state of a control apart from the Qt widget that shows it. Setters store a value and
 * report the kind of change as bits; the next flush calls ApplyPending, which hands the collected
 * bits to Apply, and that brings the widget up to date. Parent and child know each other by plain
 * pointers, so SetParent and both destructors keep the two sides in step.
 */
#include "vcl/control.h"

#include <QPainter>
#include <algorithm>

#include "vcl/changes.h"
#include "vcl/colors.h"
#include "vcl/form.h"

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
    // The queue holds plain pointers, so a control that is still marked must leave it before it is
    // gone.
    if (pending_) detail::ForgetPending(this);
    if (parent_) parent_->RemoveControl(this);
    delete widget_.data();  // Qt takes it out of its parent widget
}

void TControl::SetWidget(QWidget* widget) {
    widget_ = widget;
}

void TControl::MarkPending() {
    detail::MarkPending(this);
}

void TControl::ApplyPending() {
    const unsigned what = pending_;
    // Cleared before Apply, so that a change made while applying is recorded anew and not wiped
    // out. Without a widget the bits are dropped.
    pending_ = 0;
    if (what && widget_) Apply(what);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(kGeometry);
}

// Reports no change, so the widget keeps its geometry until something else causes a geometry step.
void TControl::SetSizeSilently(int width, int height) {
    width_ = width;
    height_ = height;
}

void TControl::ReplaceCaption(std::string_view caption) {
    // Within the capacity a plain copy does, without assign's general path.
    if (caption.size() <= caption_.capacity()) {
        if (caption.size() != caption_.size()) caption_.resize(caption.size());
        caption.copy(caption_.data(), caption.size());
    } else {
        caption_.assign(caption);
    }
    Changed(kContent);
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed(kContent);
}

void TControl::SetFont(const TFont& font) {
    // An equal font still counts while the parent's is in use, because setting it ends the
    // inheritance.
    if (font == font_ && !parentFont_) return;
    font_ = font;
    parentFont_ = false;
    Changed(kFont);
}

const TFont& TControl::EffectiveFont() const {
    // Climbs until a control has a font of its own or no parent; that one's font_ is used.
    if (parentFont_ && parent_) return parent_->EffectiveFont();
    return font_;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed(kState);
}

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed(kState);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_)
        parent_->InsertControl(this);
    else if (widget_)
        widget_->setParent(nullptr);
    // The inherited font and the visibility depend on the parent, so everything is applied again.
    Changed(kGeometry | kFont | kState | kContent);
}

TForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->parent_)
        control = control->parent_;
    // The topmost control need not be a form; then the result is null.
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Caption") {
        SetCaption(value);
    } else if (name == "Left") {
        SetLeft(ParseInt(value));
    } else if (name == "Top") {
        SetTop(ParseInt(value));
    } else if (name == "Width") {
        SetWidth(ParseInt(value));
    } else if (name == "Height") {
        SetHeight(ParseInt(value));
    } else if (name == "Color") {
        SetColor(ColorFromText(value));
    } else if (name == "Enabled") {
        SetEnabled(ParseBool(value));
    } else if (name == "Visible") {
        SetVisible(ParseBool(value));
    } else if (name == "ParentFont") {
        parentFont_ = ParseBool(value);
        Changed(kFont);
    } else if (name.starts_with("Font.")) {
        // Starts from the font in effect: setting one attribute keeps the parent's others, but
        // from then on the control has its own font. "Font.Size" passes on "Size".
        TFont font = EffectiveFont();
        font.SetProperty(name.substr(5), value);
        SetFont(font);
    } else {
        TComponent::SetProperty(name, value);
    }
}

void TControl::Loaded() {
    Changed(kGeometry | kFont | kContent | kState);
}

void TControl::Paint(QPainter&) {}

void TControl::Apply(unsigned what) {
    if (what & kFont) widget_->setFont(ToQFont(EffectiveFont()));
    // New text or a new font can change the size, so this is asked before the geometry step, which
    // then runs in the same pass.
    if ((what & (kFont | kContent)) && AutoSizeToContent()) what |= kGeometry;
    if (what & kGeometry) {
        // An aligned control gets only its height from here; left_, top_ and width_ are not
        // applied.
        if (align_ == TAlign::alNone)
            widget_->setGeometry(left_, top_, width_, height_);
        else
            widget_->setFixedHeight(height_);
    }
    if (what & kState) {
        widget_->setEnabled(enabled_);
        // Without a parent the widget stays hidden, as Qt would show it as a window of its own.
        widget_->setVisible(visible_ && parent_);
    }
    if (what & (kContent | kFont)) widget_->update();
}

TWinControl::~TWinControl() {
    // Children are not deleted here. Clearing their parent_ keeps their destructors from calling
    // RemoveControl on a parent that is gone.
    for (TControl* control : controls_)
        control->parent_ = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    if (control->Widget()) control->Widget()->setParent(ClientWidget());
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(controls_, control);
}

}  // namespace vcl
