// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vcl/core/changes.h"
#include "vcl/core/component.h"
#include "vcl/paint/font.h"
#include "vcl/paint/legible_colors.h"

class QPainter;

namespace vcl {

class TWinControl;
class TControl;
class TForm;

enum class TAlign { alNone, alBottom };

namespace detail {
// What the screen reader's side of the layer hears of every control: each
// one's shown changes, and its end.
struct ControlWatch {
    void (*changed)(TControl& control) = nullptr;
    void (*gone)(const TControl& control) = nullptr;
    void (*placed)(const TControl& control) = nullptr;  // a new parent, or none
};
inline ControlWatch controlWatch;
// The property of a control's widget that points back to the control, and
// that of the widget whose node holds a form's controls (its NodeWidget)
// that points to the form.
inline constexpr char kControlProperty[] = "vclControl";
inline constexpr char kHostProperty[] = "vclHost";
}  // namespace detail

// The control whose own widget `widget` is, read from the widget; null for
// any other object.
TControl* ControlOfWidget(const QObject* widget);
// The container whose controls `widget` paints as the client area of its
// window; null for any other object.
TWinControl* HostOfWidget(const QObject* widget);
// Visits every control below `parent`, each before its children, in the order
// they were inserted, until `visit` answers false; answers whether it visited all.
bool ForEachControl(const TWinControl& parent, const std::function<bool(TControl&)>& visit);

// The keys a form answers before any control sees them: Enter, Esc, Alt
// with an underlined letter, and Ctrl with plus or minus, which step the
// form's up-down: without them its arrows were for the mouse alone.
// NextPane is F6, which moves between the parts of a window; Help is F1.
enum class TDialogKey { Enter, Escape, Accelerator, StepUp, StepDown, NextPane, Help };

// A visible part of a window. A control that takes input is shown through a Qt
// widget of its own; one that only shows something (a panel, a label, a frame)
// has none and is painted by the nearest container that has one, its host.
// Setting a property to its current value does nothing; a changed value is
// only recorded and reaches the screen when the changes are flushed after the
// handler.
class TControl : public TComponent, private detail::Changeable {
  public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    void SetBounds(int left, int top, int width, int height);

    const std::string& Caption() const { return caption_; }
    // Inline: the sieve's tick sets one caption for every number it examines.
    void SetCaption(std::string_view caption) {
        if (caption == std::string_view(caption_)) return;
        ReplaceCaption(caption);
    }
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }
    // The font the control shows: its own, or its parent's while ParentFont holds.
    const TFont& EffectiveFont() const;
    // The colours its text is shown in on `background`: the font's colour, in
    // the desktop's scheme made readable where it would not be.
    TextColors ShownColors(TColor background, bool ownBackground = true) const;
    // What its parents show behind it where it paints no background.
    TColor ColorBehind() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }
    TAlign Align() const { return align_; }

    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);
    // Tells the form that this control, which had the focus, gave it to the window.
    void GaveFocusToWindow();
    TForm* ParentForm() const;
    // The control's own widget; null for a control its host paints.
    QWidget* Widget() const { return widget_.data(); }
    // Whether the keyboard focus is on the control's widget.
    bool Focused() const { return widget_ && widget_->hasFocus(); }
    // The widget the control appears on: its own, or its host's; null while
    // it sits in no window.
    QWidget* Surface() const;
    // Where the control lies on that widget.
    QRect SurfaceRect() const;
    // The Qt font the control is shown in, once the changes are flushed.
    const QFont& ShownFont() const { return shownFont_; }
    // Whether Paint fills the whole of its rectangle, so that nothing below shows.
    virtual bool Opaque() const { return false; }

    // Whether Tab and the first focus may choose it.
    virtual bool TabStop() const { return false; }

    // What a screen reader calls the control: its kind; its name, which is
    // the texts of the controls that label it, else (and for a text, always)
    // its caption as heard, without the dots that lead into it or the colon
    // that leads on; and what it says beyond the name, where the program
    // tells.
    virtual QAccessible::Role AccessibleRole() const { return QAccessible::Client; }
    // The role a screen reader reads it in, where its own does not fit
    // (a panel that is one cell of many).
    std::optional<QAccessible::Role> SpokenRole;
    virtual std::string AccessibleName() const;
    // What a screen reader names it by, where its caption does not say enough.
    std::function<std::string()> SpokenName;
    // What it says as one of many read in one line (a cell in its row), where
    // that is shorter than its name.
    std::function<std::string()> SpokenBrief;
    std::function<std::string()> AccessibleDescription;
    // The controls that label this one, in the order they are read, and the
    // ones it labels: a screen reader hears a label with what it labels, and
    // not again as a text of its own.
    void AddAccessibleLabel(TControl* label);
    const std::vector<TControl*>& AccessibleLabels() const { return labels_; }
    const std::vector<TControl*>& LabelledControls() const { return labelled_; }

    // With the keyboard focus: whether the control uses the key itself, as a
    // memo makes a new line of Enter, so that no button answers it.
    virtual bool KeepsDialogKey(TDialogKey) const { return false; }
    // Whether the key would click this control: with `focused`, as the control
    // that has the focus; otherwise as the form's default or cancel control or
    // the one whose caption underlines `letter`.
    virtual bool AnswersDialogKey(TDialogKey, QChar /*letter*/, bool /*focused*/) const {
        return false;
    }
    // Does what the key asks of it, as a click would.
    virtual void PressDialogKey(TDialogKey) {}
    // The form tells each control, when it may have changed, whether Enter
    // clicks it now; a control that shows it keeps it for its paint.
    virtual void ShowTakesEnter(bool /*takes*/) {}

    void SetProperty(std::string_view name, std::string_view value) override;
    void Loaded() override;

    // Draws the control, its origin at the painter's; a control without a
    // widget of its own is clipped to its rectangle and its parents'.
    virtual void Paint(QPainter& painter);
    // Shows the recorded changes; called by FlushChanges.
    void ApplyPending() override;
    // The desktop's colours changed: shown anew in the system colours.
    void SystemColorsChanged() { Changed(kContent); }

  protected:
    enum Change : unsigned {
        kGeometry = 1,
        kContent = 2,  // caption, colour, text: a repaint
        kFont = 4,
        kState = 8,  // enabled and visible
    };

    void SetWidget(QWidget* widget);
    void SetAlign(TAlign align) { align_ = align; }
    void Changed(unsigned what) {
        if (pending_ == 0) MarkPending();
        pending_ |= what;
    }
    virtual void Apply(unsigned what);
    // Whether the widget repaints itself when what it shows changes, as Qt's
    // text fields do; other widgets are repainted by the layer.
    virtual bool WidgetRepaintsItself() const { return false; }
    // Labels and static texts size themselves to their caption; true when the size changed.
    virtual bool AutoSizeToContent() { return false; }
    void SetSizeSilently(int width, int height);
    // Shows the control in `font` instead of the one its font property gives.
    void SetShownFont(const QFont& font) { shownFont_ = font; }
    // Takes over text the user typed into the widget, which needs no showing.
    void SetCaptionSilently(std::string caption) { caption_ = std::move(caption); }

  private:
    friend class TWinControl;
    void ReplaceCaption(std::string_view caption);
    void MarkPending();
    void ApplyToWidget(unsigned what);
    void ApplyHosted(unsigned what);
    // Where a child's rectangle starts on the surface, and whether every
    // container up to the one with a widget is visible.
    QPoint ClientOrigin() const;
    bool ShownByParents() const;
    // After a container without a widget moved, was hidden or changed hosts:
    // its children follow.
    void ChildrenFollow(unsigned what);

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    TColor color_ = clBtnFace;
    TFont font_;
    bool parentFont_ = true;
    bool enabled_ = true;
    bool visible_ = true;
    int tabOrder_ = -1;
    TAlign align_ = TAlign::alNone;
    TWinControl* parent_ = nullptr;
    std::vector<TControl*> labels_, labelled_;
    QPointer<QWidget> widget_;
    QFont shownFont_;
    QRect shownRect_;  // where a hosted control was last painted
    unsigned pending_ = 0;
};

// A control that holds other controls.
class TWinControl : public TControl {
  public:
    using TControl::TControl;
    ~TWinControl() override;

    const std::vector<TControl*>& Controls() const { return controls_; }
    // Where children's widgets live: its own, or the host's.
    virtual QWidget* ClientWidget() const { return Widget() ? Widget() : Surface(); }
    // The widget whose accessibility node holds the nodes of the controls
    // on it: the client widget, unless that sits in a frame of its own.
    virtual QWidget* NodeWidget() const { return ClientWidget(); }
    // Paints the controls without a widget that this control hosts, where
    // they meet `region`; what none of them covers gets `background`.
    void PaintHosted(QPainter& painter, const QRegion& region, const QColor& background) const;
    // The topmost control at `point` of the client widget, among those it shows.
    TControl* ControlAt(const QPoint& point) const;

  protected:
    friend class TControl;
    virtual void InsertControl(TControl* control);
    virtual void RemoveControl(TControl* control);

  private:
    std::vector<TControl*> controls_;
};

}  // namespace vcl
