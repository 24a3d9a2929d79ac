// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/controls/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "vcl/base/property_text.h"
#include "vcl/core/class_registry.h"
#include "vcl/core/guard.h"
#include "vcl/core/handler.h"

namespace vcl {

namespace {

// Shows a widget with an up and a down button and turns their clicks and the step keys into moves
// of one integer position. Both routes end in Click, which works out the target from the limits
// and wrapping, stores it through SetPosition and then runs OnClick. A window description sets the
// same fields through SetProperty, where the order of entries counts because Position is clamped
// as soon as it is read.
QToolButton* ArrowButton(Qt::ArrowType arrow) {
    auto* button = new QToolButton;
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

}  // namespace

TUpDown::TUpDown(TComponent* AOwner) : TControl(AOwner) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* up = ArrowButton(Qt::UpArrow);
    QToolButton* down = ArrowButton(Qt::DownArrow);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    up->setAccessibleName(QStringLiteral("Erhöhen"));
    down->setAccessibleName(QStringLiteral("Verringern"));
    layout->addWidget(up);
    layout->addWidget(down);
    // With `widget` as the context object the connection ends when the widget is destroyed, and
    // the lambda that holds `this` goes with it.
    QObject::connect(up, &QToolButton::clicked, widget,
                     [this] { Guarded([this] { Click(TUDBtnType::btNext); }); });
    QObject::connect(down, &QToolButton::clicked, widget,
                     [this] { Guarded([this] { Click(TUDBtnType::btPrev); }); });
    SetWidget(widget);
    // The keys take no focus from the Tab order; a screen reader names them.
    AccessibleDescription = [] { return std::string("Strg+Plus erhöht, Strg+Minus verringert"); };
}

void TUpDown::SetPosition(int position) {
    // Clamping comes before the comparison: with limits 0 to 100 and the position at 100, a call
    // with 150 becomes 100 and reports no change.
    position = std::clamp(position, min_, max_);
    if (position == position_) return;
    position_ = position;
    // Its arrows show no position; a screen reader hears of the new value
    // once the changes are shown.
    Changed(kContent);
}

void TUpDown::Click(TUDBtnType button) {
    int next = button == TUDBtnType::btNext ? position_ + increment_ : position_ - increment_;
    // With limits 0 to 100, position 98 and increment 5, an up click gives 103: with Wrap it
    // becomes 0, without it 100. A result equal to the old position leaves before OnClick.
    if (next > max_) next = wrap_ ? min_ : max_;
    if (next < min_) next = wrap_ ? max_ : min_;
    if (next == position_) return;
    SetPosition(next);
    if (OnClick && !Loading()) RunHandler([this, button] { OnClick(this, button); });
}

bool TUpDown::AnswersDialogKey(TDialogKey key, QChar, bool) const {
    return key == TDialogKey::StepUp || key == TDialogKey::StepDown;
}

void TUpDown::PressDialogKey(TDialogKey key) {
    const TUDBtnType button = key == TDialogKey::StepUp ? TUDBtnType::btNext : TUDBtnType::btPrev;
    // Click returns nothing, so comparing the position before and after tells whether the key
    // moved anything.
    const int before = position_;
    Click(button);
    if (position_ == before && OnKeyAtLimit && !Loading())
        RunHandler([this, button] { OnKeyAtLimit(button); });
}

// Position is clamped against the limits read so far, so Min and Max have to come before it: with
// the default Max of 100, a Position of 500 read ahead of a Max of 1000 ends as 100.
void TUpDown::SetProperty(std::string_view name, std::string_view value) {
    if (name == "Min")
        min_ = ParseInt(value);
    else if (name == "Max")
        max_ = ParseInt(value);
    else if (name == "Increment")
        increment_ = ParseInt(value);
    else if (name == "Position")
        SetPosition(ParseInt(value));
    else if (name == "Wrap")
        wrap_ = ParseBool(value);
    else if (name == "Orientation") {
        if (value != "udVertical")
            throw EVclError("Nur ein senkrechtes Auf-Ab-Element wird unterstützt");
    } else {
        TControl::SetProperty(name, value);
    }
}

void TUpDown::SetEvent(std::string_view name, const MethodRef& handler) {
    static constexpr EventField<TUpDown> kEvents[] = {{"OnClick", &TUpDown::OnClick}};
    if (!SetEventFrom(kEvents, name, handler)) TControl::SetEvent(name, handler);
}

namespace {

// The name a window description gives the class.
const RegisteredClass<TUpDown> kTUpDown{"TUpDown"};

}  // namespace

}  // namespace vcl
