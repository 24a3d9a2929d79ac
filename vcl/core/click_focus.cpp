// SPDX-FileCopyrightText: 2026 Primzahlsuche contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/core/click_focus.h"

#include <QEvent>
#include <QWidget>

namespace vcl {

namespace {

// Keeps the keyboard focus in place when a marked widget is clicked. KeepFocusOnClick sets this
// dynamic property; a ClickFocusBlock that lives while a mouse press is delivered looks for it and
// takes the click focus from the widget and its ancestors up to the window. Its destructor puts
// the saved policies back.
constexpr char kKeepsFocus[] = "vclKeepsFocusOnClick";

}  // namespace

void KeepFocusOnClick(QWidget* widget) {
    widget->setProperty(kKeepsFocus, true);
}

ClickFocusBlock::ClickFocusBlock(QObject* receiver, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !widget->property(kKeepsFocus).toBool()) return;
    for (QWidget* ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        const Qt::FocusPolicy policy = ancestor->focusPolicy();
        if (policy & Qt::ClickFocus) {
            lowered_.emplace_back(ancestor, int(policy));
            // Only the click bit goes, so Tab still reaches the ancestor.
            ancestor->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::ClickFocus));
        }
        if (ancestor->isWindow()) break;
    }
}

ClickFocusBlock::~ClickFocusBlock() {
    for (auto& [widget, policy] : lowered_)
        if (widget) widget->setFocusPolicy(Qt::FocusPolicy(policy));
}

}  // namespace vcl
