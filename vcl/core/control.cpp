// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/control.h"

#include <QPainter>
#include <algorithm>

#include "vcl/base/property_text.h"
#include "vcl/core/changes.h"
#include "vcl/paint/caption_text.h"
#include "vcl/paint/colors.h"

namespace vcl {

// Keeps the state of a control and brings it to the screen, either through a Qt widget of its own
// or by painting it on the client widget of the nearest container that has one. Setters store a
// value and pass change bits to Changed; at a flush ApplyPending takes the bits gathered in
// pending_ and hands them through Apply to ApplyToWidget or ApplyHosted. PaintHosted draws the
// widgetless descendants from a list in painting order, and ControlAt reads the same list
// backwards. Parent and label links are plain pointers held on both sides, so destruction and
// SetParent have to undo both ends.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
    // The watcher hears first, while the label and parent links still stand.
    if (detail::controlWatch.gone) detail::controlWatch.gone(*this);
    for (TControl* label : labels_)
        std::erase(label->labelled_, this);
    for (TControl* labelled : labelled_)
        std::erase(labelled->labels_, this);
    // A flush would otherwise call ApplyPending on a destroyed control.
    if (pending_) detail::ForgetPending(this);
    // A hosted control leaves its pixels on the surface, so the area it last covered is painted
    // anew. Surface() climbs through parent_, so this comes before the parent link is dropped.
    if (!widget_ && !shownRect_.isEmpty()) {
        if (QWidget* surface = Surface()) surface->update(shownRect_);
    }
    if (parent_) parent_->RemoveControl(this);
    delete widget_.data();  // Qt takes it out of its parent widget
}

// `widget` must not be null. The control owns it from here on: the destructor deletes it.
void TControl::SetWidget(QWidget* widget) {
    widget_ = widget;
    // How the form and the screen reader's side find the control of a widget.
    widget->setProperty(detail::kControlProperty, QVariant::fromValue<TControl*>(this));
}

// A widget without the property gives an invalid QVariant, whose value is a null pointer, so inner
// widgets such as a scroll bar answer null.
TControl* ControlOfWidget(const QObject* widget) {
    return widget ? widget->property(detail::kControlProperty).value<TControl*>() : nullptr;
}

TWinControl* HostOfWidget(const QObject* widget) {
    return widget ? widget->property(detail::kHostProperty).value<TWinControl*>() : nullptr;
}

// Depth first, each container before its children. The first false from `visit` ends the whole
// walk and is passed up through every level.
bool ForEachControl(const TWinControl& parent, const std::function<bool(TControl&)>& visit) {
    for (TControl* control : parent.Controls()) {
        if (!visit(*control)) return false;
        if (auto* container = dynamic_cast<TWinControl*>(control))
            if (!ForEachControl(*container, visit)) return false;
    }
    return true;
}

void TControl::MarkPending() {
    detail::MarkPending(this);
}

void TControl::ApplyPending() {
    const unsigned what = pending_;
    // Cleared before Apply, so that a change recorded while applying stays for a later flush
    // instead of being wiped out.
    pending_ = 0;
    if (!what) return;
    Apply(what);
    if (detail::controlWatch.changed) detail::controlWatch.changed(*this);
}

TextColors TControl::ShownColors(TColor background, bool ownBackground) const {
    const TFont& font = EffectiveFont();
    return LegibleColors(font.Color, background, RequiredContrast(font), ownBackground);
}

// Takes the nearest opaque ancestor, or the topmost one even if it is not opaque. A control
// without a parent answers with its own colour.
TColor TControl::ColorBehind() const {
    for (const TControl* parent = Parent(); parent; parent = parent->Parent())
        if (parent->Opaque() || !parent->Parent()) return parent->Color();
    return Color();
}

// SpokenName wins over everything. After it a static text speaks its caption even if it has
// labels, while another control takes its labels' names and falls back to its caption when it has
// none.
std::string TControl::AccessibleName() const {
    if (SpokenName) return SpokenName();
    // A text is its own words; what a text labels is named by it.
    const bool text = SpokenRole.value_or(AccessibleRole()) == QAccessible::StaticText;
    if (text || labels_.empty()) return SpokenCaption(Caption());
    // As a screen reader joins the texts of a control's labels.
    std::string name;
    for (const TControl* label : labels_) {
        const std::string text = label->AccessibleName();
        // Skipping empty names avoids double spaces: labels named "Von", "" and "Zahl" give "Von
        // Zahl".
        if (text.empty()) continue;
        if (!name.empty()) name += ' ';
        name += text;
    }
    return name;
}

// Recorded on both sides, so that whichever of the two is destroyed first can take itself out of
// the other's list. The order of the calls is the order in which the names are spoken.
void TControl::AddAccessibleLabel(TControl* label) {
    labels_.push_back(label);
    label->labelled_.push_back(this);
}

// Null while neither the control nor a container above it has a widget; callers have to check.
QWidget* TControl::Surface() const {
    if (widget_) return widget_.data();
    for (const TWinControl* container = parent_; container; container = container->parent_) {
        if (container->widget_) return container->ClientWidget();
    }
    return nullptr;
}

QPoint TControl::ClientOrigin() const {
    return widget_ ? QPoint(0, 0) : SurfaceRect().topLeft();
}

// In the coordinates of the surface, adding up the offsets of the widgetless containers on the
// way. A control at (5, 5) in a widgetless panel at (10, 20) on a form with a widget lies at (15,
// 25). A control with a widget counts from its own corner.
QRect TControl::SurfaceRect() const {
    if (widget_) return QRect(QPoint(0, 0), widget_->size());
    const QPoint origin = parent_ ? parent_->ClientOrigin() : QPoint(0, 0);
    return QRect(origin.x() + left_, origin.y() + top_, width_, height_);
}

// Stops at the first container with a widget, since Qt itself hides the children of a hidden
// widget. The control's own visible_ is not asked.
bool TControl::ShownByParents() const {
    for (const TWinControl* container = parent_; container && !container->widget_;
         container = container->parent_) {
        if (!container->visible_) return false;
    }
    return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed(kGeometry);
}

// Raises no change, so the screen keeps the old size until a later Apply reads the new one.
void TControl::SetSizeSilently(int width, int height) {
    width_ = width;
    height_ = height;
}

// Marks the content as changed even when the text is the same. `caption` must not point into
// caption_, which is overwritten while `caption` is read.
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
    // An equal font still goes on while the parent's font is in use, because setting a font ends
    // that inheritance.
    if (font == font_ && !parentFont_) return;
    font_ = font;
    parentFont_ = false;
    Changed(kFont);
}

// Climbs as long as ParentFont is set and there is a parent; a control at the top uses its own
// font even with ParentFont set.
const TFont& TControl::EffectiveFont() const {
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
    // Done before parent_ changes, as Surface() must still find the old surface. Emptying
    // shownRect_ makes ApplyHosted see a new place even if the coordinates on the new surface
    // happen to be equal.
    if (!widget_ && !shownRect_.isEmpty()) {
        if (QWidget* surface = Surface()) surface->update(shownRect_);
        shownRect_ = QRect();
    }
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_)
        parent_->InsertControl(this);
    else if (widget_)
        widget_->setParent(nullptr);
    if (detail::controlWatch.placed) detail::controlWatch.placed(*this);
    Changed(kGeometry | kFont | kState | kContent);
    // Descendants of a widgetless container take their place, visibility and surface from it, so
    // they have to be applied again too.
    if (!widget_) ChildrenFollow(kGeometry | kState);
}

void TControl::ChildrenFollow(unsigned what) {
    auto* container = dynamic_cast<TWinControl*>(this);
    if (!container) return;
    for (TControl* child : container->Controls()) {
        // The container may now lie on another surface, and the child's widget has to move there
        // with it.
        if (child->widget_ && child->widget_->parentWidget() != container->ClientWidget()) {
            child->widget_->setParent(container->ClientWidget());
            what |= kState;  // a widget that changes parents is hidden
        }
        child->Changed(what);
        // A child with a widget ends the descent: what lies inside it is placed relative to that
        // widget.
        if (!child->widget_) child->ChildrenFollow(what);
    }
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
        // The control's own font_ stays stored, and is used again once ParentFont is switched off.
        parentFont_ = ParseBool(value);
        Changed(kFont);
    } else if (name.starts_with("Font.")) {
        // Starts from the font in effect, so that one described part changes and the rest stays as
        // inherited. "Font.Size" passes on "Size", and SetFont then ends the inheritance.
        TFont font = EffectiveFont();
        font.SetProperty(name.substr(5), value);
        SetFont(font);
    } else {
        TComponent::SetProperty(name, value);
    }
}

void TControl::Loaded() {
    // Qt's own accessible nodes read the name from the widget.
    if (widget_ && !labels_.empty())
        widget_->setAccessibleName(QString::fromStdString(AccessibleName()));
    Changed(kGeometry | kFont | kContent | kState);
}

// Draws nothing unless overridden. PaintHosted calls it with the painter's origin at the control's
// top left corner.
void TControl::Paint(QPainter&) {}

void TControl::Apply(unsigned what) {
    if (what & kFont) shownFont_ = ToQFont(EffectiveFont());
    // The geometry bit joins the same round, so a control that fitted itself to its text is also
    // placed at its new size now.
    if ((what & (kFont | kContent)) && AutoSizeToContent()) what |= kGeometry;
    if (widget_)
        ApplyToWidget(what);
    else
        ApplyHosted(what);
}

void TControl::ApplyToWidget(unsigned what) {
    if (what & kFont) widget_->setFont(shownFont_);
    if (what & kGeometry) {
        // With an alignment only the height is handed to Qt; left_, top_ and width_ are not
        // applied to the widget.
        if (align_ == TAlign::alNone)
            widget_->setGeometry(
                QRect(parent_ ? parent_->ClientOrigin() : QPoint(0, 0), QSize(width_, height_))
                    .translated(left_, top_));
        else
            widget_->setFixedHeight(height_);
    }
    // The focus is moved before setEnabled and setVisible, because those calls are what make Qt
    // pass it on. `shown` includes the widgetless containers above, whose hidden state Qt does not
    // know.
    if (what & kState) {
        const bool shown = visible_ && parent_ && ShownByParents();
        if (!enabled_ || !shown) {
            // Qt would pass the focus on to the next control, where Enter would
            // click another button: it stays with the window, so that Enter and
            // Esc still reach the default and cancel buttons.
            QWidget* window = widget_->window();
            QWidget* focus = window->focusWidget();
            if (window != widget_ && focus && (focus == widget_ || widget_->isAncestorOf(focus))) {
                window->setFocus(Qt::OtherFocusReason);
                GaveFocusToWindow();
            }
        }
        widget_->setEnabled(enabled_);
        widget_->setVisible(shown);
    }
    if ((what & (kContent | kFont)) && !WidgetRepaintsItself()) widget_->update();
}

void TControl::ApplyHosted(unsigned what) {
    QWidget* surface = Surface();
    if (!surface) return;
    // An empty rectangle stands for hidden, so hiding and showing run through the same comparison
    // as moving.
    const QRect rect = visible_ && ShownByParents() ? SurfaceRect() : QRect();
    if (rect != shownRect_) {
        // Both areas are needed: the old one to bring back what lay beneath, the new one to draw
        // the control. An unchanged place is painted anew only for new content or a new font.
        detail::Invalidate(surface, parent_, shownRect_);
        detail::Invalidate(surface, parent_, rect);
        shownRect_ = rect;
    } else if (what & (kContent | kFont)) {
        detail::Invalidate(surface, parent_, rect);
    }
    if (what & (kGeometry | kState)) ChildrenFollow(what & (kGeometry | kState));
}

// The children are not destroyed here, as that is their owner's task. Without a parent pointer
// their destructors do not call RemoveControl on a container that is gone.
TWinControl::~TWinControl() {
    for (TControl* control : controls_)
        control->parent_ = nullptr;
}

// Appending puts the control above its earlier siblings, since painting follows this order. Only
// the list and the Qt parent are set here; parent_ is set by SetParent.
void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    if (control->Widget()) control->Widget()->setParent(ClientWidget());
}

void TWinControl::RemoveControl(TControl* control) {
    std::erase(controls_, control);
}

namespace {

// A control without a widget as its host paints it: where, and what of it shows.
struct HostedPlace {
    TControl* control;
    QRect clip;       // its rectangle within its parents', on the host
    QPoint origin;    // its top left corner on the host
    std::size_t end;  // one past the last of its descendants in the list
};

// `parentClip` by value: the list it would point into grows below.
void CollectHosted(const TWinControl& parent, const QRect parentClip,
                   std::vector<HostedPlace>& places) {
    for (TControl* control : parent.Controls()) {
        // Leaving out a control leaves out its whole subtree: an invisible one hides its children,
        // and one with a widget has them on that widget.
        if (control->Widget() || !control->Visible()) continue;
        const QRect rect = control->SurfaceRect();
        const std::size_t index = places.size();
        // `end` is filled in below, after the descendants have been added. A panel at index 0 with
        // two labels gets end 3, and the labels at 1 and 2 get ends 2 and 3.
        places.push_back({control, rect & parentClip, rect.topLeft(), 0});
        if (auto* container = dynamic_cast<TWinControl*>(control))
            CollectHosted(*container, places[index].clip, places);
        // Reached by index, as the recursion may have moved the list's storage.
        places[index].end = places.size();
    }
}

// The control among `parent`'s whose own widget is `widget`, looking into the
// containers that have none.
TControl* ControlWithWidget(const TWinControl& parent, const QWidget* widget) {
    // Climbs from the control through widgetless containers only. Another container with a widget
    // in between ends the search with null, since the control then belongs to that container.
    TControl* control = ControlOfWidget(widget);
    for (const TControl* above = control ? control->Parent() : nullptr; above;
         above = above->Widget() ? nullptr : above->Parent())
        if (above == &parent) return control;
    return nullptr;
}

std::vector<HostedPlace> HostedPlaces(const TWinControl& host) {
    std::vector<HostedPlace> places;
    places.reserve(64);
    // The client widget's rectangle is the outermost clip, so the host needs a client widget here.
    CollectHosted(host, QRect(QPoint(0, 0), host.ClientWidget()->size()), places);
    return places;
}

}  // namespace

void TWinControl::PaintHosted(QPainter& painter, const QRegion& region,
                              const QColor& background) const {
    const std::vector<HostedPlace> places = HostedPlaces(*this);
    const QTransform base = painter.worldTransform();
    for (const QRect& dirty : region) {
        // Painting starts at the topmost control that covers the whole dirty
        // rectangle with its own ground; what lies below it cannot show.
        std::size_t first = 0;
        bool covered = false;
        // Searched from the top down. If entries 0 and 2 of four are both opaque and cover the
        // rectangle, the search stops at 2, and only entries 2 and 3 are considered for painting.
        for (std::size_t i = places.size(); i-- > 0;) {
            const HostedPlace& place = places[i];
            if (place.control->Opaque() && place.clip.contains(dirty)) {
                first = i;
                covered = true;
                break;
            }
        }
        // Without a covering control the ground could show through, so the background is laid
        // first.
        if (!covered) {
            painter.setWorldTransform(base);
            painter.setClipRect(dirty);
            painter.fillRect(dirty, background);
        }
        for (std::size_t i = first; i < places.size();) {
            const HostedPlace& place = places[i];
            const QRect clip = place.clip & dirty;
            if (clip.isEmpty()) {
                i = place.end;  // nor do its descendants meet the dirty rectangle
                continue;
            }
            painter.setWorldTransform(base);
            // Qt reads a clip rectangle in the transform current at the call, and this one is in
            // host coordinates, so it is set before the origin moves to the control.
            painter.setClipRect(clip);
            painter.setWorldTransform(
                QTransform::fromTranslate(place.origin.x(), place.origin.y()) * base);
            place.control->Paint(painter);
            ++i;
        }
    }
    painter.setWorldTransform(base);
}

TControl* TWinControl::ControlAt(const QPoint& point) const {
    // Widgets stand above every control their host paints.
    const QWidget* client = ClientWidget();
    // childAt gives the innermost widget, which may be only a part of a control, such as an arrow
    // button. The climb goes on until a widget belongs to a control of this container.
    for (const QWidget* widget = client ? client->childAt(point) : nullptr;
         widget && widget != client; widget = widget->parentWidget()) {
        if (TControl* control = ControlWithWidget(*this, widget)) return control;
    }
    const std::vector<HostedPlace> places = HostedPlaces(*this);
    // What is painted last lies on top, so the first hit from the end is the control seen at the
    // point. Bare ground gives null.
    for (std::size_t i = places.size(); i-- > 0;) {
        if (places[i].clip.contains(point)) return places[i].control;
    }
    return nullptr;
}

}  // namespace vcl
