// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "vcl/base/property_text.h"
#include "vcl/controls/painted_widget.h"
#include "vcl/core/class_registry.h"
#include "vcl/core/handler.h"

namespace vcl {

namespace {

// The keys as a focused scroll bar takes them on the classic desktop: left
// and up towards Min, right and down towards Max.
class ScrollBarWidget : public QScrollBar {
  public:
    // The style paints every pixel of the bar, so nothing below it needs painting.
    explicit ScrollBarWidget(TScrollBar* owner) : QScrollBar(Qt::Horizontal), owner_(owner) {
        // Qt then skips filling the background behind the bar, so a style that left pixels
        // untouched would show stale ones there.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        // The base class paints first and ends its own painter on the widget. The focus frame then
        // goes on top, where the bar cannot cover it.
        QScrollBar::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        DrawFocusFrame(painter, rect(), palette());
    }
    void focusInEvent(QFocusEvent* event) override {
        QScrollBar::focusInEvent(event);
        // The frame depends on hasFocus(), so gaining or losing the focus needs a repaint even
        // though the value stays the same.
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QScrollBar::focusOutEvent(event);
        update();
    }
    // Maps the key to a slider action and lets Qt do the move. The mapping ignores the
    // orientation, so Up and Left both lower the value on either kind of bar.
    void keyPressEvent(QKeyEvent* event) override {
        SliderAction action = SliderNoAction;
        switch (event->key()) {
            case Qt::Key_Left:
            case Qt::Key_Up:
                action = SliderSingleStepSub;
                break;
            case Qt::Key_Right:
            case Qt::Key_Down:
                action = SliderSingleStepAdd;
                break;
            case Qt::Key_PageUp:
                action = SliderPageStepSub;
                break;
            case Qt::Key_PageDown:
                action = SliderPageStepAdd;
                break;
            case Qt::Key_Home:
                action = SliderToMinimum;
                break;
            case Qt::Key_End:
                action = SliderToMaximum;
                break;
            default:
                QScrollBar::keyPressEvent(event);
                return;
        }
        // Accepted even when nothing will move, so that a key pressed at a limit does not travel
        // on to the parent widget.
        event->accept();
        // triggerAction clamps to the range and emits valueChanged before it returns. With a range
        // of 0 to 10 and a page step of 5, Page Down at 8 moves to 10 and raises OnChange; pressed
        // again, it leaves 10 and reaches OnKeyAtLimit(true).
        const int before = value();
        triggerAction(action);
        if (value() != before || !owner_->OnKeyAtLimit) return;
        const bool towardsMax = action == SliderSingleStepAdd || action == SliderPageStepAdd ||
                                action == SliderToMaximum;
        RunHandler([owner = owner_, towardsMax] { owner->OnKeyAtLimit(towardsMax); });
    }

  private:
    TScrollBar* owner_;
};

}  // namespace

TScrollBar::TScrollBar(TComponent* AOwner) : TControl(AOwner) {
    auto* bar = new ScrollBarWidget(this);
    bar->setFocusPolicy(Qt::StrongFocus);
    // With tracking on, valueChanged comes during a drag and not just when the thumb is released.
    bar->setTracking(true);
    // Qt emits valueChanged for moves by program as well as by the user, but not when the value
    // stays equal. While Loading() is true, OnChange is held back.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] {
        if (OnChange && !Loading()) RunHandler([this] { OnChange(this); });
    });
    SetWidget(bar);
}

QScrollBar* TScrollBar::Bar() const {
    // The unchecked cast relies on the constructor having handed its scroll bar to SetWidget.
    return static_cast<QScrollBar*>(Widget());
}

int TScrollBar::Min() const {
    return Bar()->minimum();
}
int TScrollBar::Max() const {
    return Bar()->maximum();
}
int TScrollBar::Position() const {
    return Bar()->value();
}
int TScrollBar::SmallChange() const {
    return Bar()->singleStep();
}
int TScrollBar::LargeChange() const {
    return Bar()->pageStep();
}
void TScrollBar::SetMin(int value) {
    // Qt keeps the range ordered and the value inside it: a minimum above the maximum raises the
    // maximum too, and a position of 5 becomes 10 when the minimum does, which raises OnChange
    // like any move.
    Bar()->setMinimum(value);
}
void TScrollBar::SetMax(int value) {
    Bar()->setMaximum(value);
}
void TScrollBar::SetPosition(int value) {
    // Clamped to the range of this moment, so the range has to be set first: 300 set while Max is
    // 99 gives 99, and a later Max of 500 does not bring it back.
    Bar()->setValue(value);
}
void TScrollBar::SetSmallChange(int value) {
    Bar()->setSingleStep(value);
}
void TScrollBar::SetLargeChange(int value) {
    Bar()->setPageStep(value);
}

void TScrollBar::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Min")
        SetMin(ParseInt(value));
    else if (name == "Max")
        SetMax(ParseInt(value));
    else if (name == "Position")
        SetPosition(ParseInt(value));
    else if (name == "SmallChange")
        SetSmallChange(ParseInt(value));
    else if (name == "LargeChange")
        SetLargeChange(ParseInt(value));
    else if (name == "PageSize") {
        // The thumb keeps the style's own length; a page step is LargeChange.
        if (ParseInt(value) != 0) throw EVclError("Nur PageSize 0 wird unterstützt");
    } else if (name == "Kind") {
        // Any value other than sbVertical gives a horizontal bar.
        Bar()->setOrientation(value == "sbVertical" ? Qt::Vertical : Qt::Horizontal);
    } else {
        TControl::SetProperty(name, value);
    }
}

void TScrollBar::SetEvent(std::string_view name, const MethodRef& handler) {
    static constexpr EventField<TScrollBar> kEvents[] = {{"OnChange", &TScrollBar::OnChange}};
    // Names not in the table go on to the base class. OnKeyAtLimit is not in it.
    if (!SetEventFrom(kEvents, name, handler)) TControl::SetEvent(name, handler);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TScrollBar> kTScrollBar{"TScrollBar"};

}  // namespace

}  // namespace vcl
